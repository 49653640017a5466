#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Enum.h"
#include "engine/core/Event.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Registry.h"
#include "engine/ui/ButtonHandlers.h"
#include "engine/ui/UITypes.h"

// A component with click handlers and a kind marker for buttons: enough to drive the UI widgets
// without the game.
namespace ui_testing {

GEM_ENUM(Shade, red, blue)

// A button's kind, as the game's kind markers are.
class ShadeMarker : public engine::Component {
public:
    Shade shade = Shade::red;
    static void Describe(engine::scene::FieldsOf<ShadeMarker>& f) {
        f.Field("shade", &ShadeMarker::shade);
    }
};

// Records every click it handles, and raises an event for each so that runs show them.
class ClickTarget : public engine::Component {
public:
    engine::Event<std::string> OnClicked{"ClickTarget", "OnClicked"};
    std::vector<std::string> clicks;

    void ClickOnPlain() { Record("plain"); }
    void ClickOnShade(ShadeMarker* marker) { Record(std::string(engine::EnumName(marker->shade))); }

private:
    void Record(std::string what) {
        clicks.push_back(what);
        OnClicked.Raise(what);
    }
};

inline const engine::scene::Registry& UITestRegistry() {
    static const engine::scene::Registry registry = [] {
        engine::scene::Registry r;
        engine::ui::RegisterUITypes(r);
        r.Component<ShadeMarker>("ShadeMarker");
        engine::ui::ButtonHandlers(r.Component<ClickTarget>("ClickTarget"))
            .Add<&ClickTarget::ClickOnPlain>("ClickOnPlain")
            .Add<&ClickTarget::ClickOnShade>("ClickOnShade");
        return r;
    }();
    return registry;
}

}  // namespace ui_testing
