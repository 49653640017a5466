#pragma once

#include <string>

#include "engine/di/CompositionError.h"
#include "engine/di/Initializable.h"
#include "engine/di/Scope.h"

// Registers the instance an installer field names; an empty field is invalid scene data, reported
// with the field's name.
template <class T>
void BindGiven(engine::di::Scope& container, const char* field, T* instance) {
    if (instance == nullptr) {
        throw engine::di::CompositionError({"installer field " + std::string(field) +
                                            " is empty; it must name the " + engine::TypeName<T>() +
                                            " to register"});
    }
    container.BindInstance<T>(instance);
}

// The same, also under the scope's initialisation interface: the scope calls its Initialize()
// once every reference is delivered.
template <class T>
void BindGivenInitializable(engine::di::Scope& container, const char* field, T* instance) {
    if (instance == nullptr) {
        BindGiven(container, field, instance);
    }
    container.BindInstanceWithInterfaces<T, engine::di::IInitializable>(instance);
}
