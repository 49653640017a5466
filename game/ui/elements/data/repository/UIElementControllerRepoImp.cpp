/*
 * Carries out writes by tag: text goes to a label, a number to an image's fill. Each SetValue
 * finds the first matching entry, checks its widget, writes it and then traces the result. Both
 * failures throw before the write, so the widget stays as it was and nothing is traced.
 */
#include "game/ui/elements/data/repository/UIElementControllerRepoImp.h"

#include <string_view>

#include "engine/core/Trace.h"
#include "engine/ui/Image.h"
#include "engine/ui/InvalidOperationError.h"
#include "engine/ui/Text.h"
#include "game/ui/elements/config/UIElementControllerCollection.h"
#include "game/ui/elements/config/WrittenTags.h"

namespace Tessel::uielementcontroller::data::repository {
namespace {

// Throws instead of returning null, so callers only have to test the widget. The reference points
// into the collection's own vector and holds as long as that vector is unchanged.
template <class Entry>
const Entry& FirstTagged(const std::vector<Entry>& entries, std::string_view key,
                         const char* table) {
    for (const Entry& e : entries) {
        if (config::SameTag(e.Tag, key)) {
            return e;
        }
    }
    throw engine::ui::InvalidOperationError(
        "Sequence contains no matching element: UIElementControllerCollection has no " +
        std::string(table) + " entry tagged \"" + std::string(key) + "\"");
}

// `writeValue` runs only while tracing is on, between the "value" key and the closing brace, so it
// must write exactly one JSON value and do no other needed work.
void TraceWrite(const char* kind, const std::string& tag, auto writeValue) {
    if (!engine::Trace::Enabled()) {
        return;
    }
    engine::JsonText body;
    body.BeginObject().Key("tag").String(tag).Key("value");
    writeValue(body);
    engine::Trace::Emit(kind, body.EndObject());
}

}  // namespace

void UIElementControllerRepoImp::SetValue(std::string_view key, std::string_view value) {
    const auto& entry = FirstTagged(collection->Texts(), key, "text");
    if (entry.Text == nullptr) {
        throw engine::ui::InvalidOperationError("the text entry tagged \"" + entry.Tag +
                                                "\" has no Text label");
    }
    entry.Text->SetText(value);
    TraceWrite("ui.text", entry.Tag, [&](engine::JsonText& out) { out.String(value); });
}

void UIElementControllerRepoImp::SetValue(std::string_view key, float value) {
    const auto& entry = FirstTagged(collection->Images(), key, "image");
    if (entry.Image == nullptr) {
        throw engine::ui::InvalidOperationError("the image entry tagged \"" + entry.Tag +
                                                "\" has no Image");
    }
    entry.Image->SetFillAmount(value);
    // Reads the fill back from the image instead of tracing the argument: a write of 1.2 is traced
    // as 1, the limit the image keeps.
    TraceWrite("ui.fill", entry.Tag,
               [&](engine::JsonText& out) { out.Float(entry.Image->fillAmount()); });
}

}  // namespace Tessel::uielementcontroller::data::repository
