/*
 * Reads a JSON list of timed stick moves and button presses, and plays it into a running game
 * frame by frame. Parse checks the whole list and sorts it by time, and ApplyDue then walks it
 * with a cursor, next_, that only moves forward, so a script object plays once and expects frame
 * starts that do not go back. PressProblem decides whether a button can be pressed both for the
 * check ahead of a run and at the moment of the press, so the two word their problems alike.
 */
#include "engine/platform/SimScript.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/EditDistance.h"
#include "engine/core/RegularFile.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Runtime.h"
#include "engine/scene/ParseJson.h"
#include "engine/scene/ReadContext.h"
#include "engine/ui/Button.h"
#include "engine/ui/UISystem.h"

namespace engine {

SimScript SimScript::Load(const std::filesystem::path& file) {
    // Far longer than any run a designer scripts; a bigger file is refused rather than parsed.
    constexpr std::size_t SCRIPT_FILE_LIMIT = std::size_t{4} << 20;
    return Parse(ReadRegularFile(file, SCRIPT_FILE_LIMIT, "script"), file.string());
}

SimScript SimScript::Parse(std::string_view text, const std::string& label) {
    using Json = nlohmann::json;
    const Json j = scene::ParseJson(text, label);
    std::vector<std::string> problems;
    // Problems are gathered instead of thrown one by one, so a single attempt shows all the
    // mistakes in the entries.
    auto problem = [&](const std::string& where, const std::string& what) {
        problems.push_back(label + ": " + where + ": " + what);
    };
    SimScript script;
    script.label_ = label;
    if (!j.is_array()) {
        throw std::runtime_error(label + ": $: expected an array of timed inputs");
    }
    for (std::size_t i = 0; i < j.size(); ++i) {
        const std::string where = "$[" + std::to_string(i) + "]";
        const Json& e = j[i];
        if (!e.is_object()) {
            problem(where, "expected an object {\"at\": seconds, ...}");
            continue;
        }
        Entry entry;
        entry.where = where;
        // The order of the tests matters: reading a missing key of a const Json is undefined, so
        // contains has to come first.
        if (!e.contains("at") || !e["at"].is_number() || e["at"].get<double>() < 0.0) {
            problem(where + ".at", "expected a time in seconds, 0 or more");
        } else {
            entry.at = e["at"].get<double>();
        }
        for (auto it = e.begin(); it != e.end(); ++it) {
            if (it.key() == "at") {
                continue;
            }
            if (it.key() == "stick") {
                const Json& s = it.value();
                // Each axis is limited by itself, so a full diagonal such as [1, 1] passes
                // although it is longer than 1.
                if (!s.is_array() || s.size() != 2 || !s[0].is_number() || !s[1].is_number() ||
                    std::abs(s[0].get<double>()) > 1.0 || std::abs(s[1].get<double>()) > 1.0) {
                    problem(where + ".stick", "expected [horizontal, vertical], each from -1 to 1");
                } else {
                    entry.stick = glm::vec2(s[0].get<float>(), s[1].get<float>());
                }
                continue;
            }
            if (it.key() == "press") {
                if (!it.value().is_string() || it.value().get<std::string>().empty()) {
                    problem(where + ".press", "expected the object path of a button");
                } else {
                    entry.press = it.value().get<std::string>();
                }
                continue;
            }
            // A misspelt key is an error, so that its input is not silently left out of the run.
            problem(where + "." + scene::Shortened(it.key()),
                    "unknown input (inputs: stick, press)");
        }
        // An entry with a bad field is kept too, with that field at its default; it never reaches
        // a caller, because the recorded problem makes Parse throw below.
        script.entries_.push_back(entry);
    }
    if (!problems.empty()) {
        std::string all;
        for (const auto& p : problems) {
            all += (all.empty() ? "" : "\n") + p;
        }
        throw std::runtime_error(all);
    }
    // Times 2, 1, 2 come out as $[1], $[0], $[2]. Each entry carries its own `where`, so later
    // messages still point at its place in the file after the sort.
    std::stable_sort(script.entries_.begin(), script.entries_.end(),
                     [](const Entry& a, const Entry& b) { return a.at < b.at; });
    return script;
}

namespace {

// The path of the button `path` most likely meant: the closest of the scene's buttons, within
// two thirds of the path's length in edits (a name shortened, a word mistyped).
std::optional<std::string> NearestButton(World& world, const std::string& path) {
    std::vector<std::string> buttons;
    world.scene().ForEachObject([&buttons](SceneObject& object) {
        if (!object.destroyed() && object.GetComponent<ui::Button>() != nullptr) {
            buttons.push_back(object.Path());
        }
    });
    // A path of 9 characters allows 6 edits. One of 2 characters would allow only 1 by the integer
    // division, so the limit never falls below 2.
    return Closest(path, buttons, std::max<std::size_t>(2, path.size() * 2 / 3));
}

}  // namespace

// An object marked destroyed but still found in the scene counts as missing. An empty result
// guarantees that the object, its Button and the UI system are all there, which ApplyDue relies
// on.
std::string SimScript::PressProblem(World& world, const std::string& path) {
    const SceneObject* object = world.scene().Find(path);
    if (object == nullptr || object->destroyed()) {
        std::string problem = "no object at path \"" + scene::Shortened(path) + "\" to press";
        if (const auto nearest = NearestButton(world, path)) {
            problem += "; did you mean \"" + *nearest + "\"?";
        }
        return problem;
    }
    if (object->GetComponent<ui::Button>() == nullptr) {
        return "object '" + path + "' has no Button to press";
    }
    if (world.Find<ui::UISystem>() == nullptr) {
        return "cannot press \"" + scene::Shortened(path) + "\": this world has no UI";
    }
    return {};
}

// Judges every press against the world as it stands at this call, whatever the entry's time.
std::vector<std::string> SimScript::CheckPresses(World& world) const {
    std::vector<std::string> problems;
    for (const Entry& e : entries_) {
        if (e.press) {
            if (std::string p = PressProblem(world, *e.press); !p.empty()) {
                problems.push_back(label_ + ": " + e.where + ".press: " + p);
            }
        }
    }
    return problems;
}

std::vector<std::string> SimScript::CheckPressesIn(const scene::Registry& registry,
                                                   const std::filesystem::path& scene) const {
    // This runtime lives only for the check; nothing but the message strings outlasts it.
    Runtime runtime(registry);
    runtime.CheckScene(scene);
    return CheckPresses(runtime.world());
}

void SimScript::ApplyDue(double frameStart, Runtime& runtime) {
    World& world = runtime.world();
    // A small tolerance absorbs the rounding of summed fixed steps.
    constexpr double TOLERANCE = 1e-9;
    // Ten steps of 0.1 add up to 0.9999999999999999, so without the tolerance an entry at 1.0
    // would wait one frame more. The loop applies all entries that have come due, so a long frame
    // skips none.
    while (next_ < entries_.size() && entries_[next_].at <= frameStart + TOLERANCE) {
        // The cursor moves on before the entry is applied, so an entry whose press throws is not
        // tried again.
        const Entry& e = entries_[next_++];
        if (e.stick) {
            runtime.input().SetStick(*e.stick);
        }
        if (e.press) {
            // Tested again here because the game may have removed the button since the script was
            // checked, and the line that presses it dereferences both lookups without a test of
            // its own.
            if (std::string p = PressProblem(world, *e.press); !p.empty()) {
                throw std::runtime_error(label_ + ": " + e.where + ".press: " + p);
            }
            runtime.ui().PressAt(*world.scene().Find(*e.press)->GetComponent<ui::Button>());
        }
    }
}

}  // namespace engine
