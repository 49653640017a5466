#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine::scene {

// A value set from outside in place of what a scene or project file holds, for trying a tuning
// without editing the file: `records.jewelryBase.jspReq=220`.
//
// The path is a list of steps split at dots, as a designer reads the file: a step into an object
// is a member's name; a step into an array is an element's index (0, 1, ...) or the element whose
// "name" is the step, else the one whose "type" is (objects and children by name, components by
// type): `objects.Miner.components.PlayerMovementManager.deadZone`,
// `templates.rockJSP.components.MineManager.hitCooldown`.
struct DataOverride {
    std::string path;  // as written
    std::vector<std::string> steps;
    nlohmann::json value;

    // Reads "PATH=VALUE". VALUE is JSON (220, 0.5, true, [0, 10, 25], "text"); a bare word that
    // is not JSON (OutQuad) is taken as a string. Throws std::invalid_argument saying what is
    // wrong with `text`: no "=", an empty step, no value, a value that begins as JSON but does
    // not read as it.
    static DataOverride Parse(std::string_view text);
    // Reads "PATH=V1,V2,...": one override per value. A comma inside brackets, braces or quotes
    // belongs to its value ("records.playerLevelSettings.XpLevel=[0,10],[0,12]" gives two).
    static std::vector<DataOverride> ParseChoices(std::string_view text);
};

// The overrides a run applies to every document it loads (the project and the scene), each to
// whichever documents its path finds. Provided to the loader as a service of the world.
class DataOverrides {
public:
    explicit DataOverrides(std::vector<DataOverride> overrides);

    // Sets each override whose path leads somewhere in `document`, the parsed JSON of the file
    // `label`, before anything reads it. The last step may name a member the object lacks (a
    // field left at its default): it is added, and the scene's reader then checks its name and
    // value as if written in the file. Throws SceneLoadError naming `label` and the JSON path
    // where a value would replace one of another kind (a string for a number, a number for an
    // array) or a step names more than one element.
    void Apply(nlohmann::json& document, const std::string& label);

    // One line per override that has found its place in no document applied to so far, saying
    // where its path stopped in each.
    std::vector<std::string> Unmatched() const;

private:
    struct Entry {
        DataOverride override;
        bool matched = false;
        std::vector<std::string> misses;
    };
    std::vector<Entry> entries_;
};

}  // namespace engine::scene
