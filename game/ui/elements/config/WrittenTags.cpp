/*
 * Checks at load that the tags a component writes lead to a widget in its scene. CheckWrittenTags
 * gathers the scene's collections once, then looks up each tag with FirstTagged, which compares
 * through SameTag. The repository that does the writes uses SameTag as well, so the check and the
 * writes agree on what matches.
 */
#include "game/ui/elements/config/WrittenTags.h"

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/DataCheck.h"
#include "game/ui/elements/config/UIElementControllerCollection.h"

namespace Tessel::uielementcontroller::config {
namespace {

// The entry a write of `tag` finds, or null.
template <class Entry>
const Entry* FirstTagged(const std::vector<const UIElementControllerCollection*>& collections,
                         std::string_view tag,
                         const std::vector<Entry>& (UIElementControllerCollection::*table)()
                             const) {
    // Collections are searched in the order of the scene walk and entries in table order. The
    // first match ends the search even if its widget is null, so a later duplicate with a widget
    // does not hide the error.
    for (const UIElementControllerCollection* c : collections) {
        for (const Entry& e : (c->*table)()) {
            if (SameTag(e.Tag, tag)) {
                return &e;
            }
        }
    }
    return nullptr;
}

}  // namespace

bool SameTag(std::string_view a, std::string_view b) {
    // Equal lengths also keep b[i] in range in the loop below.
    if (a.size() != b.size()) {
        return false;
    }
    // Folds by byte value and not by locale: "magnetcost" matches "MagnetCost", while bytes
    // outside a-z, such as those of accented UTF-8 letters, must be identical.
    auto fold = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (fold(a[i]) != fold(b[i])) {
            return false;
        }
    }
    return true;
}

void CheckWrittenTags(engine::scene::DataCheck& check, const engine::Component& writer,
                      std::span<const std::string_view> texts,
                      std::span<const std::string_view> images) {
    std::vector<const UIElementControllerCollection*> collections;
    writer.gameObject().scene().ForEachObject([&](const engine::SceneObject& object) {
        for (const auto* c : object.GetComponents<UIElementControllerCollection>()) {
            collections.push_back(c);
        }
    });
    if (collections.empty()) {
        return;
    }
    for (std::string_view tag : texts) {
        const auto* entry = FirstTagged(collections, tag, &UIElementControllerCollection::Texts);
        if (entry == nullptr) {
            // The field name is empty because the tag comes from the caller's list, not from a
            // scene field known here.
            check.Error("", "writes the text tagged \"" + std::string(tag) +
                                "\", but no UIElementControllerCollection has a Texts entry "
                                "with that Tag");
        } else if (entry->Text == nullptr) {
            check.Error("", "writes the text tagged \"" + std::string(tag) +
                                "\", whose Texts entry has no Text label");
        }
    }
    // Images are looked up in their own table, so a tag present only under Texts is still an error
    // here.
    for (std::string_view tag : images) {
        const auto* entry = FirstTagged(collections, tag, &UIElementControllerCollection::Images);
        if (entry == nullptr) {
            check.Error("", "writes the fill of the image tagged \"" + std::string(tag) +
                                "\", but no UIElementControllerCollection has an Images entry "
                                "with that Tag");
        } else if (entry->Image == nullptr) {
            check.Error("", "writes the fill of the image tagged \"" + std::string(tag) +
                                "\", whose Images entry has no Image");
        }
    }
}

}  // namespace Tessel::uielementcontroller::config
