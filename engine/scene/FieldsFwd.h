#pragma once

// The table of a type's scene fields, declared for the headers whose types describe themselves in
// a static Describe(FieldsOf<T>&); the definition and the ways to fill it are in Fields.h.
namespace engine::scene {
template <class T>
class FieldsOf;
}
