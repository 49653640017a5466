#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine::scene {

// A scene's own file and every file it includes, merged into one JSON document before anything
// is built: records and templates by id and name, root objects in the order they were met (the
// files a file includes first, in the order named, then its own). Each record, template and root
// object remembers the file it was written in and its JSON path there, for messages.
struct ComposedScene {
    // Where a record, template or root object was written.
    struct Origin {
        std::string file;
        std::string path;
    };

    // The scene's own file as messages name it.
    std::string label;
    // The scene's `name` and `project` (from its own file), `records`, `templates`, `objects`.
    nlohmann::json json;
    // Every file read, the scene's own first (when it was read from a file).
    std::vector<std::filesystem::path> sources;
    std::map<std::string, Origin, std::less<>> records;
    std::map<std::string, Origin, std::less<>> templates;
    std::vector<Origin> objects;

    // Where a record, template (`member` "records" or "templates") or root object was written; a
    // part added to `json` after composing counts as the scene's own file's.
    Origin OriginOf(std::string_view member, const std::string& key) const;
    Origin OriginOf(std::size_t object) const;

    // Reads `file` and, through its "include" lists, every file it names. Throws SceneLoadError
    // with every error found, each naming the file and the JSON path.
    static ComposedScene FromFile(const std::filesystem::path& file);
    // The same from text; `label` stands for the file name in messages, and its folder is where
    // included files are looked for.
    static ComposedScene FromText(std::string_view text, const std::string& label);
};

// Scene, project and included files beyond this size are refused rather than parsed.
constexpr std::size_t SCENE_FILE_LIMIT = std::size_t{8} << 20;
// All the files of one scene together hold at most this much.
constexpr std::size_t SCENE_TOTAL_LIMIT = std::size_t{64} << 20;
// Included files include others at most this deep.
constexpr std::size_t MAX_INCLUDE_DEPTH = 32;

}  // namespace engine::scene
