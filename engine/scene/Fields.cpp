/*
 * Turns JSON values into C++ fields by means of a type's field table and reports mismatches
 * through the ReadContext at the JSON path being read. ReadFields matches members to fields by
 * name and calls the field's read function, which goes through ReadValue to a codec and, for
 * nested described types, back into ReadFields. Scalars are written at once, while object paths
 * are queued on the context and filled in later by ResolveDeferred.
 */
#include "engine/scene/Fields.h"

#include <cmath>
#include <limits>

#include "engine/scene/SceneDocument.h"

namespace engine::scene {

// Walks the JSON members rather than the field table, so a field the data leaves out keeps the
// value it already had. The object must be of the type that fields describes, because the read
// functions cast the void pointer back without a check.
void ReadFields(const Json& j, void* object, const std::vector<FieldInfo>& fields,
                std::string_view typeName, ReadContext& ctx,
                std::initializer_list<std::string_view> reserved) {
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        bool isReserved = false;
        for (auto r : reserved) {
            isReserved = isReserved || r == key;
        }
        if (isReserved) {
            continue;
        }
        // Entered before the lookup so that the errors below, and those from nested reads, carry
        // this member in their path.
        auto guard = ctx.Member(key);
        const FieldInfo* field = nullptr;
        for (const auto& f : fields) {
            if (f.name == key) {
                field = &f;
                break;
            }
        }
        if (field == nullptr) {
            std::string known;
            for (const auto& f : fields) {
                if (f.kind == FieldInfo::Kind::Authored) {
                    known += known.empty() ? "" : ", ";
                    known += f.name;
                }
            }
            ctx.Error(
                "unknown field \"" + Shortened(key) + "\" of " + std::string(typeName) +
                (known.empty() ? " (it has no authored fields)" : " (fields: " + known + ")"));
            continue;
        }
        // Received fields have no read function, so they must be turned away before the call
        // below.
        if (field->kind != FieldInfo::Kind::Authored) {
            ctx.Error("\"" + Shortened(key) + "\" of " + std::string(typeName) +
                      " is received from the composition and cannot be set in scene data");
            continue;
        }
        field->read(object, it.value(), ctx);
    }
}

bool ReadFloat(const Json& j, float& out, ReadContext& ctx) {
    if (!j.is_number()) {
        ctx.Error("expected a number, got " + DescribeJson(j));
        return false;
    }
    const double wide = j.get<double>();
    // Written as a negated comparison so that NaN fails it too. 1e39 is finite as a double but
    // above the float maximum of about 3.4e38; converting it would be undefined behaviour.
    if (!(std::abs(wide) <= static_cast<double>(std::numeric_limits<float>::max()))) {
        ctx.Error("expected a number within the float range (about 3.4e38 either side of 0), got " +
                  DescribeJson(j));
        return false;
    }
    out = static_cast<float>(wide);
    return true;
}

void ReadObjectPath(const Json& j, ReadContext& ctx, std::string_view expected,
                    std::function<std::string(SceneObject&)> assign) {
    if (!j.is_string() || j.get<std::string>().empty()) {
        ctx.Error("expected " + std::string(expected) + ", got " + DescribeJson(j));
        return;
    }
    // The path is not looked up yet, since its object may still be unbuilt. Whatever assign
    // captures by reference must stay at the same address until the queue is resolved.
    ctx.DeferObjectRef(j.get<std::string>(), std::move(assign));
}

void Codec<const Template*>::Read(const Json& j, const Template*& out, ReadContext& ctx) {
    if (!j.is_string()) {
        ctx.Error("expected the name of a template, got " + DescribeJson(j));
        return;
    }
    out = ctx.FindTemplate(j.get<std::string>());
    if (out == nullptr) {
        ctx.Error("no template named \"" + Shortened(j.get<std::string>()) + "\"");
    } else if (out->abstract()) {
        // An abstract template is found but refused, and the pointer goes back to null so that the
        // field does not keep it.
        ctx.Error("template \"" + Shortened(out->name()) +
                  "\" is abstract: it is only a base that templates derive from");
        out = nullptr;
    }
}

}  // namespace engine::scene
