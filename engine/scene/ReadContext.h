#pragma once

#include <cstddef>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Record;
class SceneObject;
}  // namespace engine

namespace engine::scene {

class Template;
class SceneDocument;
class Registry;
using Json = nlohmann::json;

// Text from a file as a message shows it: at most `limit` bytes, then how much was left out.
std::string Shortened(std::string_view text, std::size_t limit = 80);
// A JSON path as a message shows it: a very deep one keeps its start and its end.
std::string ShortenedPath(std::string_view path);

// What reading scene data needs: where in which file it is (for messages), the document's records
// and templates, and a list of object references that are resolved once every object exists.
class ReadContext {
public:
    ReadContext(SceneDocument& document, std::string file, std::vector<std::string>& errors,
                std::vector<std::string>& warnings);

    // Reports a problem at the current JSON path.
    void Error(std::string_view message);
    std::string Where() const;
    const std::string& file() const { return file_; }

    // Moves the current JSON path into a member or element for the life of the returned guard.
    class PathGuard {
    public:
        PathGuard(ReadContext& ctx, std::string segment);
        ~PathGuard();
        PathGuard(const PathGuard&) = delete;
        PathGuard& operator=(const PathGuard&) = delete;

    private:
        ReadContext& ctx_;
    };
    PathGuard Member(std::string_view key) { return PathGuard(*this, "." + Shortened(key)); }
    PathGuard Element(std::size_t index) {
        return PathGuard(*this, "[" + std::to_string(index) + "]");
    }
    // Moves to another file and JSON path (where a record, template or object was written) for
    // the life of the returned guard.
    class LocationGuard {
    public:
        LocationGuard(ReadContext& ctx, std::string file, std::string path);
        ~LocationGuard();
        LocationGuard(const LocationGuard&) = delete;
        LocationGuard& operator=(const LocationGuard&) = delete;

    private:
        ReadContext& ctx_;
        std::string file_;
        std::vector<std::string> path_;
    };
    LocationGuard At(std::string file, std::string path) {
        return LocationGuard(*this, std::move(file), std::move(path));
    }

    Record* FindRecord(std::string_view id) const;
    // The types that the document's data can name.
    const Registry& registry() const;
    const Template* FindTemplate(std::string_view name) const;

    // The object that "./" paths start from (the root of the tree being built).
    void SetRelativeRoot(SceneObject* root) { relativeRoot_ = root; }
    SceneObject* relativeRoot() const { return relativeRoot_; }

    // Queues a reference by object path; `assign` returns an error text or "" when it took it.
    void DeferObjectRef(std::string path, std::function<std::string(SceneObject&)> assign);
    // Resolves every queued reference against the scene; reports what does not resolve.
    void ResolveDeferred();

    std::vector<std::string>& errors() { return errors_; }
    std::vector<std::string>& warnings() { return warnings_; }

private:
    struct Deferred {
        std::string where;
        std::string path;
        SceneObject* relativeRoot;
        std::function<std::string(SceneObject&)> assign;
    };

    SceneDocument& document_;
    std::string file_;
    std::vector<std::string>& errors_;
    std::vector<std::string>& warnings_;
    std::vector<std::string> path_{"$"};
    SceneObject* relativeRoot_ = nullptr;
    std::vector<Deferred> deferred_;
};

// "a number 3", "a string \"x\"", "an array" ... for messages about what was found.
std::string DescribeJson(const Json& value);

}  // namespace engine::scene
