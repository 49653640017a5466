#pragma once

#include <array>
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Enum.h"
#include "engine/core/SceneObject.h"
#include "engine/di/Scope.h"
#include "engine/scene/CopyMap.h"
#include "engine/scene/FieldsFwd.h"
#include "engine/scene/ReadContext.h"
#include "engine/scene/Record.h"
#include "engine/scene/TypeInfo.h"

// How scene data is read into C++ fields. A type describes its fields in a static
// Describe(FieldsOf<T>&): authored fields with Field, received references with Receive and
// ReceiveList. Value types with a Describe are read from JSON objects; records by id; components,
// objects and transforms by object path; templates by name; enumerations by name.
namespace engine::scene {

// Only a reference to FieldsOf is needed here, so the forward declaration is enough. Describe must
// be static and accessible, otherwise the type counts as having no fields.
template <class T>
concept Describable = requires(FieldsOf<T>& f) {
    T::Describe(f);
};

// Declared without a general definition, so a field of an unsupported type fails to compile
// instead of failing at load.
template <class T>
struct Codec;

// The fields a type describes (none for a type without a Describe).
template <class T>
std::vector<FieldInfo> DescribeFields();

// Reads the members of a JSON object into fields; unknown members and received fields are errors.
void ReadFields(const Json& j, void* object, const std::vector<FieldInfo>& fields,
                std::string_view typeName, ReadContext& ctx,
                std::initializer_list<std::string_view> reserved = {});

template <class T>
void ReadValue(const Json& j, T& out, ReadContext& ctx) {
    Codec<T>::Read(j, out, ctx);
}

template <>
struct Codec<bool> {
    static void Read(const Json& j, bool& out, ReadContext& ctx) {
        if (!j.is_boolean()) {
            ctx.Error("expected true or false, got " + DescribeJson(j));
            return;
        }
        out = j.get<bool>();
    }
};

template <>
struct Codec<std::int32_t> {
    static void Read(const Json& j, std::int32_t& out, ReadContext& ctx) {
        // The JSON type decides: 3 is accepted, 3.0 is a floating-point value and is refused.
        if (!j.is_number_integer()) {
            ctx.Error("expected an integer, got " + DescribeJson(j));
            return;
        }
        const auto wide = j.is_number_unsigned() ? static_cast<std::int64_t>(j.get<std::uint64_t>())
                                                 : j.get<std::int64_t>();
        if (wide < std::numeric_limits<std::int32_t>::min() ||
            wide > std::numeric_limits<std::int32_t>::max()) {
            ctx.Error("expected a 32-bit integer, got " + DescribeJson(j));
            return;
        }
        out = static_cast<std::int32_t>(wide);
    }
};

// A JSON number as a float; one beyond the float range (1e308) is refused rather than made
// infinite. Returns false after reporting why.
bool ReadFloat(const Json& j, float& out, ReadContext& ctx);

template <>
struct Codec<float> {
    static void Read(const Json& j, float& out, ReadContext& ctx) { ReadFloat(j, out, ctx); }
};

template <>
struct Codec<std::string> {
    static void Read(const Json& j, std::string& out, ReadContext& ctx) {
        if (!j.is_string()) {
            ctx.Error("expected a string, got " + DescribeJson(j));
            return;
        }
        out = j.get<std::string>();
    }
};

// Accepts names only; a number is refused even if it equals an enumerator's value. The list of
// names is put together only when an error has to be reported.
template <NamedEnum E>
struct Codec<E> {
    static void Read(const Json& j, E& out, ReadContext& ctx) {
        if (j.is_string()) {
            if (auto value = EnumFromName<E>(j.get<std::string>())) {
                out = *value;
                return;
            }
        }
        std::string names;
        for (auto name : EnumNames<E>()) {
            names += names.empty() ? "" : ", ";
            names += '"';
            names += name;
            names += '"';
        }
        ctx.Error("expected one of " + names + ", got " + DescribeJson(j));
    }
};

template <int N>
void ReadFloats(const Json& j, float* out, ReadContext& ctx) {
    if (!j.is_array() || j.size() != N) {
        ctx.Error("expected an array of " + std::to_string(N) + " numbers, got " + DescribeJson(j));
        return;
    }
    for (int i = 0; i < N; ++i) {
        auto guard = ctx.Element(static_cast<std::size_t>(i));
        if (!ReadFloat(j[i], out[i], ctx)) {
            return;
        }
    }
}

template <>
struct Codec<glm::vec2> {
    static void Read(const Json& j, glm::vec2& out, ReadContext& ctx) {
        ReadFloats<2>(j, &out.x, ctx);
    }
};
template <>
struct Codec<glm::vec3> {
    static void Read(const Json& j, glm::vec3& out, ReadContext& ctx) {
        ReadFloats<3>(j, &out.x, ctx);
    }
};
template <>
struct Codec<glm::vec4> {
    static void Read(const Json& j, glm::vec4& out, ReadContext& ctx) {
        ReadFloats<4>(j, &out.x, ctx);
    }
};

template <class T>
struct Codec<std::vector<T>> {
    static void Read(const Json& j, std::vector<T>& out, ReadContext& ctx) {
        if (!j.is_array()) {
            ctx.Error("expected an array, got " + DescribeJson(j));
            return;
        }
        // Sized before reading so that deferred references point at stable elements.
        out.clear();
        // After the clear, every element starts from its default, so old contents never show
        // through: reading [7, "x"] into a list of integers gives 7 and 0 plus one error. An
        // override therefore replaces a whole list and does not merge with it.
        out.resize(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            auto guard = ctx.Element(i);
            ReadValue(j[i], out[i], ctx);
        }
    }
};

// A record, by id.
template <class R>
requires std::is_base_of_v<Record, R>
struct Codec<R*> {
    // Looked up immediately, unlike object paths, so the record must already be known to the
    // context. An unknown id leaves the output untouched, whereas a record of another type sets it
    // to null.
    static void Read(const Json& j, R*& out, ReadContext& ctx) {
        if (!j.is_string()) {
            ctx.Error("expected the id of a " + TypeName<R>() + " record, got " + DescribeJson(j));
            return;
        }
        Record* record = ctx.FindRecord(j.get<std::string>());
        if (record == nullptr) {
            ctx.Error("no record with id \"" + Shortened(j.get<std::string>()) + "\"");
            return;
        }
        out = dynamic_cast<R*>(record);
        if (out == nullptr) {
            ctx.Error("record \"" + Shortened(j.get<std::string>()) + "\" is not a " +
                      TypeName<R>());
        }
    }
};

// Reads an object path and queues the reference.
void ReadObjectPath(const Json& j, ReadContext& ctx, std::string_view expected,
                    std::function<std::string(SceneObject&)> assign);

template <>
struct Codec<SceneObject*> {
    // The lambda keeps a reference to the output and runs when the path is resolved; until then
    // the pointer is null. Whatever holds the pointer must not move or be destroyed in between.
    // The empty string it returns means success.
    static void Read(const Json& j, SceneObject*& out, ReadContext& ctx) {
        out = nullptr;
        ReadObjectPath(j, ctx, "an object path", [&out](SceneObject& o) {
            out = &o;
            return std::string();
        });
    }
};

template <>
struct Codec<Transform*> {
    static void Read(const Json& j, Transform*& out, ReadContext& ctx) {
        out = nullptr;
        ReadObjectPath(j, ctx, "an object path", [&out](SceneObject& o) {
            out = &o.transform();
            return std::string();
        });
    }
};

// A component, by the path of the object that carries it (its first component of the type).
template <class C>
requires(std::is_polymorphic_v<C> && !std::is_base_of_v<Record, C>) struct Codec<C*> {
    // The type test waits until the path is resolved, when the lambda searches the object's
    // components in order. The dynamic_cast also lets C be an interface that a component
    // implements. If none matches, the returned text is the error and the pointer stays null.
    static void Read(const Json& j, C*& out, ReadContext& ctx) {
        out = nullptr;
        ReadObjectPath(j, ctx, "the path of an object with a " + TypeName<C>(),
                       [&out](SceneObject& o) -> std::string {
                           for (const auto& c : o.components()) {
                               if (auto* found = dynamic_cast<C*>(c.get())) {
                                   out = found;
                                   return {};
                               }
                           }
                           return "object '" + o.Path() + "' has no " + TypeName<C>();
                       });
    }
};

template <>
struct Codec<const Template*> {
    static void Read(const Json& j, const Template*& out, ReadContext& ctx);
};

// For value types nested in a field. The field list is built once per type, on the first read, and
// members missing from the JSON keep the values they had.
template <Describable T>
struct Codec<T> {
    static void Read(const Json& j, T& out, ReadContext& ctx) {
        static const std::vector<FieldInfo> fields = DescribeFields<T>();
        if (!j.is_object()) {
            ctx.Error("expected an object of " + TypeName<T>() + " fields, got " + DescribeJson(j));
            return;
        }
        ReadFields(j, &out, fields, TypeName<T>(), ctx);
    }
};

// How an authored value is copied from a template's prototype into a copy: by assignment, except
// that references to objects, transforms and components of the template's tree follow the copy.
// Value types that hold such references specialise it.
template <class T>
struct Copier {
    // Also used for record pointers, so a copy shares its prototype's records.
    static void Copy(const T& from, T& to, const CopyMap&) { to = from; }
};

template <class T>
void CopyValue(const T& from, T& to, const CopyMap& map) {
    Copier<T>::Copy(from, to, map);
}

template <>
struct Copier<SceneObject*> {
    static void Copy(SceneObject* from, SceneObject*& to, const CopyMap& map) {
        to = map.Map(from);
    }
};

template <>
struct Copier<Transform*> {
    static void Copy(Transform* from, Transform*& to, const CopyMap& map) { to = map.Map(from); }
};

// A template is named, not part of any tree.
template <>
struct Copier<const Template*> {
    static void Copy(const Template* from, const Template*& to, const CopyMap&) { to = from; }
};

// A component (or an interface a component has) by pointer.
template <class C>
requires(std::is_polymorphic_v<C> &&
         !std::is_base_of_v<Record, std::remove_const_t<C>>) struct Copier<C*> {
    // The plain assignment covers null and pointers to something that is not a component.
    // Otherwise the pointer is cast across to Component, mapped to the component in the same place
    // in the copy, and cast back to C. The const_cast is needed because Map takes a non-const
    // pointer; nothing is modified through it.
    static void Copy(C* from, C*& to, const CopyMap& map) {
        to = from;
        if (auto* component = dynamic_cast<Component*>(const_cast<std::remove_const_t<C>*>(from))) {
            to = dynamic_cast<C*>(map.Map(component));
        }
    }
};

template <class T>
struct Copier<std::vector<T>> {
    static void Copy(const std::vector<T>& from, std::vector<T>& to, const CopyMap& map) {
        // Resizing is enough without a clear, since every element is overwritten. Elements are
        // copied one at a time because each may hold a reference that has to follow the copy.
        to.resize(from.size());
        for (std::size_t i = 0; i < from.size(); ++i) {
            CopyValue(from[i], to[i], map);
        }
    }
};

template <Describable T>
struct Copier<T> {
    static void Copy(const T& from, T& to, const CopyMap& map) {
        static const std::vector<FieldInfo> fields = DescribeFields<T>();
        // Assigns the whole value first so that members not named in Describe are carried over
        // too. The loop then copies the described fields again, replacing references into the
        // prototype with their counterparts.
        to = from;
        for (const FieldInfo& field : fields) {
            field.copy(&to, &from, map);
        }
    }
};

template <class C>
class FieldsOf {
public:
    explicit FieldsOf(std::vector<FieldInfo>& fields) : fields_(fields) {}

    // A field set in the scene data.
    template <class T>
    FieldsOf& Field(std::string name, T C::*member) {
        FieldInfo info;
        info.name = std::move(name);
        info.kind = FieldInfo::Kind::Authored;
        // The member pointer is captured by value, so the function outlives this call. The cast
        // from void* adjusts nothing, so callers must pass an address that is valid as a C*.
        info.read = [member](void* object, const Json& j, ReadContext& ctx) {
            ReadValue(j, static_cast<C*>(object)->*member, ctx);
        };
        info.copy = [member](void* to, const void* from, const CopyMap& map) {
            CopyValue(static_cast<const C*>(from)->*member, static_cast<C*>(to)->*member, map);
        };
        // Fields are kept in the order Describe names them, which is also the order error messages
        // list them in.
        fields_.push_back(std::move(info));
        return *this;
    }

    // A reference received from the composition, nearest scope first.
    template <class T>
    FieldsOf& Receive(std::string name, T* C::*member) {
        FieldInfo info;
        info.name = std::move(name);
        info.kind = FieldInfo::Kind::Received;
        info.typeName = TypeName<T>();
        // Resolution happens when this function is called with a scope, not while describing. The
        // member is a raw pointer, so the component does not own what it receives.
        info.receive = [member](void* object, di::Scope& scope, const std::string& asker) {
            static_cast<C*>(object)->*member = scope.Resolve<T>(asker);
        };
        fields_.push_back(std::move(info));
        return *this;
    }

    // Every registered instance of a type, from the component's scope outwards.
    template <class T>
    FieldsOf& ReceiveList(std::string name, std::vector<T*> C::*member) {
        FieldInfo info;
        info.name = std::move(name);
        info.kind = FieldInfo::Kind::ReceivedList;
        info.typeName = TypeName<T>();
        // Replaces the whole list with what ResolveAll returns, so a repeated delivery does not
        // add duplicates to the old contents.
        info.receive = [member](void* object, di::Scope& scope, const std::string&) {
            static_cast<C*>(object)->*member = scope.ResolveAll<T>();
        };
        fields_.push_back(std::move(info));
        return *this;
    }

private:
    // Held by reference: the vector must outlive this object, as it does in DescribeFields.
    std::vector<FieldInfo>& fields_;
};

// A type without Describe gives an empty list, so any field set on it in scene data is reported as
// unknown instead of breaking the build.
template <class T>
std::vector<FieldInfo> DescribeFields() {
    std::vector<FieldInfo> fields;
    if constexpr (Describable<T>) {
        FieldsOf<T> f(fields);
        T::Describe(f);
    }
    return fields;
}

}  // namespace engine::scene
