// The game's own records and components with extreme values: the shipped scene (its files composed
// into one document) with a few of its numbers, flags and lists replaced (zero, negative, the int
// limits, 10^6, 1e308, wrong types),
// loaded through the real scene check and, when it passes, played headless for a second with the
// stick held. A scene the check passes must neither crash, hang, allocate without bound nor throw
// in play; one it refuses must be refused with an error, never by anything else.
//
// An input is read as: one byte for the stick's direction, then up to MAX_EDITS edits of three
// bytes (the value's index, two bytes, among the scene's record and component values; the
// replacement's index in Replacements()), a replacement past the table's end taking the next
// four bytes as a whole number of its own.

#include <stdlib.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/di/CompositionError.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/Runtime.h"
#include "engine/scene/ComposedScene.h"
#include "engine/scene/SceneLoadError.h"
#include "game/composition/GameTypes.h"
#include "game/persistence/PreferenceStore.h"

namespace {

using Json = nlohmann::json;

constexpr std::size_t MAX_EDITS = 8;
constexpr int FRAMES = 60;

// The values put in place of one of the scene's.
const std::vector<Json>& Replacements() {
    static const std::vector<Json> table = {
        0,
        -1,
        1,
        std::numeric_limits<std::int32_t>::max(),
        std::numeric_limits<std::int32_t>::min(),
        1000000,
        -1000000,
        1e308,
        -1e308,
        1e9,
        0.5,
        -0.5,
        1e-30,
        true,
        false,
        "",
        "x",
        nullptr,
        Json::array(),
        Json::object(),
        Json::array({0, 0, 0}),
        std::numeric_limits<std::int64_t>::max(),
    };
    return table;
}

struct World {
    Json scene;
    // JSON pointers of every value of a record or a component (the type names excepted).
    std::vector<Json::json_pointer> values;
};

void Collect(const Json& node, const Json::json_pointer& at, bool inside, World& world) {
    if (node.is_object()) {
        const bool typed = node.contains("type");
        for (auto it = node.begin(); it != node.end(); ++it) {
            if (typed && it.key() == "type") {
                continue;
            }
            Collect(*it, at / it.key(), inside || typed, world);
        }
        return;
    }
    if (node.is_array()) {
        if (inside) {
            world.values.push_back(at);
        }
        for (std::size_t i = 0; i < node.size(); ++i) {
            Collect(node[i], at / i, inside, world);
        }
        return;
    }
    if (inside) {
        world.values.push_back(at);
    }
}

World& Shipped() {
    static World world = [] {
        World w;
        w.scene = engine::scene::ComposedScene::FromFile(GEM_ASSETS_DIR "/scenes/main.json").json;
        for (const char* member : {"records", "templates", "objects"}) {
            Collect(w.scene[member], Json::json_pointer("/" + std::string(member)), false, w);
        }
        return w;
    }();
    return world;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Progress goes to a scratch directory, started again for every input.
    std::string pattern =
        (std::filesystem::temp_directory_path() / "gemisles-fuzz-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        std::perror("scene_values_fuzz: mkdtemp");
        std::abort();
    }
    engine::DataDirectory::Override(pattern);
    engine::Log::SetConsoleEnabled(false);
    Shipped();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    World& shipped = Shipped();
    Json scene = shipped.scene;
    std::size_t at = 1;
    for (std::size_t edit = 0; edit < MAX_EDITS && at + 3 <= size; ++edit) {
        const std::size_t index = (data[at] | (data[at + 1] << 8)) % shipped.values.size();
        const std::size_t choice = data[at + 2];
        at += 3;
        Json value;
        if (choice < Replacements().size()) {
            value = Replacements()[choice];
        } else if (at + 4 <= size) {
            std::int32_t whole = 0;
            std::memcpy(&whole, data + at, sizeof whole);
            at += 4;
            value = whole;
        } else {
            break;
        }
        // An earlier edit may have replaced a list or an object that held this value.
        if (scene.contains(shipped.values[index])) {
            scene[shipped.values[index]] = value;
        }
    }

    std::optional<std::filesystem::path> aside;
    PreferenceStore::Instance().Reset(aside);
    engine::Runtime runtime(GameRegistry());
    try {
        runtime.LoadSceneText(scene.dump(), "main.json", GEM_ASSETS_DIR "/scenes");
    } catch (const engine::scene::SceneLoadError&) {
        return 0;
    } catch (const engine::di::CompositionError&) {
        return 0;
    }
    // The stick held in one of eight directions, or let go.
    const int direction = size > 0 ? data[0] % 9 : 8;
    if (direction < 8) {
        const float angle = static_cast<float>(direction) * 0.785398f;
        runtime.input().SetStick({std::cos(angle), std::sin(angle)});
    }
    for (int frame = 0; frame < FRAMES; ++frame) {
        runtime.Step(1.0 / 60.0);
    }
    return 0;
}
