#include "engine/scene/ParseJson.h"

#include <unordered_set>
#include <vector>

#include "engine/scene/ReadContext.h"
#include "engine/scene/SceneLoadError.h"

namespace engine::scene {
namespace {

using Json = nlohmann::json;

// Follows the parser through the text: the JSON path of the value being read and the keys seen
// in each open object.
class PathTracker {
public:
    bool Event(int /*depth*/, Json::parse_event_t event, const Json& parsed) {
        switch (event) {
            case Json::parse_event_t::object_start:
            case Json::parse_event_t::array_start:
                if (frames_.size() >= MAX_JSON_DEPTH) {
                    throw Refusal{"nests deeper than " + std::to_string(MAX_JSON_DEPTH) +
                                  " levels of arrays and objects"};
                }
                frames_.push_back({event == Json::parse_event_t::array_start, 0, {}, {}});
                break;
            case Json::parse_event_t::key: {
                Frame& top = frames_.back();
                top.key = parsed.get<std::string>();
                if (!top.keys.insert(top.key).second) {
                    throw Refusal{"the key appears twice in one object"};
                }
                break;
            }
            case Json::parse_event_t::object_end:
            case Json::parse_event_t::array_end:
                frames_.pop_back();
                ElementDone();
                break;
            case Json::parse_event_t::value:
                ElementDone();
                break;
        }
        return true;
    }

    // The path of the value being read, as ReadContext writes paths.
    std::string Path() const {
        std::string path = "$";
        for (const Frame& f : frames_) {
            path += f.array ? "[" + std::to_string(f.next) + "]" : "." + Shortened(f.key);
        }
        return path;
    }

    struct Refusal {
        std::string message;
    };

private:
    struct Frame {
        bool array;
        std::size_t next;
        std::string key;
        std::unordered_set<std::string> keys;
    };

    void ElementDone() {
        if (!frames_.empty() && frames_.back().array) {
            ++frames_.back().next;
        }
    }

    std::vector<Frame> frames_;
};

// The library's message without its "[json.exception...]" prefix and "parse error at ".
std::string LibraryMessage(const Json::exception& e) {
    std::string what = e.what();
    if (auto pos = what.find("] "); what.rfind("[json.exception.", 0) == 0 && pos != what.npos) {
        what.erase(0, pos + 2);
    }
    constexpr std::string_view AT = "parse error at ";
    if (what.rfind(AT, 0) == 0) {
        what.erase(0, AT.size());
    }
    return what;
}

}  // namespace

Json ParseJson(std::string_view text, const std::string& label) {
    PathTracker tracker;
    auto at = [&](const std::string& message) {
        return SceneLoadError({label + ": " + ShortenedPath(tracker.Path()) + ": " + message});
    };
    try {
        return Json::parse(text, [&](int depth, Json::parse_event_t event, Json& parsed) {
            return tracker.Event(depth, event, parsed);
        });
    } catch (const PathTracker::Refusal& r) {
        throw at(r.message);
    } catch (const Json::exception& e) {
        // A syntax error, or a number out of range ("number overflow parsing '1e999'").
        throw at(Shortened(LibraryMessage(e), 200));
    }
}

}  // namespace engine::scene
