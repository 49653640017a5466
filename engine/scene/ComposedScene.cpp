/*
 * Reads a scene's entry text and the files it includes into one JSON document, with a note of
 * where each record, template and root object was written. Compose sets up a Composer and hands it
 * the parsed entry; Merge and IncludeOne then call each other, depth first, down the include
 * lists. The composer's state is shared by the whole walk: the files still open, those already
 * included, the bytes read and the errors. Problems are gathered rather than thrown, so one load
 * reports many, and Compose throws them together at the end. The entry's own text is the
 * exception: if it cannot be read or parsed, there is nothing to merge and the load stops there.
 */
#include "engine/scene/ComposedScene.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <system_error>

#include "engine/core/RegularFile.h"
#include "engine/scene/KeyLists.h"
#include "engine/scene/ParseJson.h"
#include "engine/scene/ReadContext.h"
#include "engine/scene/SceneLoadError.h"

namespace engine::scene {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view ENTRY_KEYS[] = {"name",    "project",   "include",
                                           "records", "templates", "objects"};
// Without "name" and "project", so that an included file cannot rename the scene or change its
// project.
constexpr std::string_view INCLUDED_KEYS[] = {"include", "records", "templates", "objects"};

// Whether `path` lies in the folder `root` (both canonical).
bool Inside(const fs::path& path, const fs::path& root) {
    // Compares whole path components, not characters: with the root /data/scenes,
    // /data/scenes/a.json is inside and /data/scenes2/a.json is not. A root written with a
    // trailing slash ends in an empty component, which the second test lets go unmatched.
    auto [r, p] = std::mismatch(root.begin(), root.end(), path.begin(), path.end());
    return r == root.end() || (std::next(r) == root.end() && r->empty());
}

// Merges the files of one scene into a ComposedScene.
class Composer {
public:
    // The entry's size opens the running total, so it counts towards SCENE_TOTAL_LIMIT like the
    // included files.
    Composer(ComposedScene& out, fs::path root, std::size_t entrySize)
        : out_(out), root_(std::move(root)), total_(entrySize) {
        out_.json = Json::object();
    }

    void Merge(const Json& j, const std::string& file, const fs::path& folder, bool entry) {
        if (!j.is_object()) {
            errors_.push_back(file + ": $: expected an object with \"records\", \"templates\" " +
                              "and \"objects\", got " + DescribeJson(j));
            return;
        }
        // An unknown member is reported but does not stop the merge, so mistakes further on are
        // found in the same load.
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (entry && !OneOf(it.key(), ENTRY_KEYS)) {
                errors_.push_back(file + ": $." + Shortened(it.key()) +
                                  ": unknown member of a scene file (members: " + List(ENTRY_KEYS) +
                                  ")");
            } else if (!entry && !OneOf(it.key(), INCLUDED_KEYS)) {
                errors_.push_back(
                    file + ": $." + Shortened(it.key()) +
                    ": unknown member of an included scene file (members: " + List(INCLUDED_KEYS) +
                    "; the scene's own file names \"name\" and \"project\")");
            }
        }
        if (entry) {
            for (const char* key : {"name", "project"}) {
                if (auto it = j.find(key); it != j.end()) {
                    out_.json[key] = *it;
                }
            }
        }
        // Included files are merged before this file's own parts. That puts their root objects
        // first, and a name used in both is reported at this file, as the later of the two.
        if (auto it = j.find("include"); it != j.end()) {
            Include(*it, file, folder);
        }
        MergeNamed(j, "records", "{\"id\": record}", file, out_.records);
        MergeNamed(j, "templates", "{\"name\": object}", file, out_.templates);
        if (auto it = j.find("objects"); it != j.end()) {
            if (!it->is_array()) {
                errors_.push_back(file + ": $.objects: expected an array of objects, got " +
                                  DescribeJson(*it));
                return;
            }
            // The member is made by the first file that has "objects"; a scene in which no file
            // has it leaves it out of the merged JSON.
            Json& objects = out_.json["objects"];
            if (objects.is_null()) {
                objects = Json::array();
            }
            for (std::size_t i = 0; i < it->size(); ++i) {
                // The two lists grow together, so an index into the merged array is also the index
                // of its origin. The path keeps the index within the file: after an included file
                // with two objects, this file's first is merged at 2 but remembered as
                // $.objects[0].
                objects.push_back((*it)[i]);
                out_.objects.push_back({file, "$.objects[" + std::to_string(i) + "]"});
            }
        }
    }

    void Open(const fs::path& canonical) { open_.push_back(canonical); }
    const std::vector<std::string>& errors() const { return errors_; }

private:
    // Merges one member whose keys must be unique across the scene's files. `origins` doubles as
    // the set of keys taken so far.
    void MergeNamed(const Json& j, const char* member, const char* shape, const std::string& file,
                    std::map<std::string, ComposedScene::Origin, std::less<>>& origins) {
        auto it = j.find(member);
        if (it == j.end()) {
            return;
        }
        const std::string at = file + ": $." + member;
        if (!it->is_object()) {
            errors_.push_back(at + ": expected an object " + shape + ", got " + DescribeJson(*it));
            return;
        }
        Json& merged = out_.json[member];
        if (merged.is_null()) {
            merged = Json::object();
        }
        for (auto e = it->begin(); e != it->end(); ++e) {
            const std::string path = std::string("$.") + member + "." + Shortened(e.key());
            // The first definition stays and the later one is only reported, with both places
            // named; nothing is overridden by including order.
            if (auto seen = origins.find(e.key()); seen != origins.end()) {
                errors_.push_back(file + ": " + path + ": \"" + Shortened(e.key()) +
                                  "\" is also in " + seen->second.file + " at " +
                                  seen->second.path);
                continue;
            }
            merged[e.key()] = e.value();
            origins[e.key()] = {file, path};
        }
    }

    void Include(const Json& list, const std::string& file, const fs::path& folder) {
        if (!list.is_array()) {
            errors_.push_back(file + ": $.include: expected an array of file names, got " +
                              DescribeJson(list));
            return;
        }
        for (std::size_t i = 0; i < list.size(); ++i) {
            const std::string at = file + ": $.include[" + std::to_string(i) + "]";
            // The kind is tested first because get<std::string>() throws on a value that is not a
            // string. A bad entry is skipped and the rest of the list is still read.
            if (!list[i].is_string() || list[i].get<std::string>().empty()) {
                errors_.push_back(at + ": expected the name of a scene file, got " +
                                  DescribeJson(list[i]));
                continue;
            }
            const std::string named = list[i].get<std::string>();
            if (std::optional<std::string> problem = IncludeOne(named, folder, at)) {
                errors_.push_back(at + ": \"" + Shortened(named) + "\" " + *problem);
            }
        }
    }

    // Reads and merges one included file; what is wrong with naming it, if anything.
    std::optional<std::string> IncludeOne(const std::string& named, const fs::path& folder,
                                          const std::string& at) {
        const fs::path relative(named);
        // Joining an absolute path to a folder would drop the folder, so such names are refused
        // before the join.
        if (relative.has_root_path()) {
            return "is an absolute path (included files are named relative to the file that "
                   "includes them)";
        }
        const fs::path path = (folder / relative).lexically_normal();
        std::error_code ec;
        // Resolves symbolic links in the part of the path that exists, so a link that leads out of
        // the root is refused too. A file in a subfolder may still name "../a.json" as long as the
        // result stays under the root. A missing file also gets a path here and is reported as
        // missing below.
        const fs::path canonical = fs::weakly_canonical(path, ec);
        if (ec || !Inside(canonical, root_)) {
            return "leads outside the scene's folder";
        }
        // When the status cannot be read its type is none, which exists() counts as false, so that
        // case is reported as a missing file.
        const fs::file_status status = fs::status(path, ec);
        if (!fs::exists(status)) {
            return "does not exist (looked for " + Shortened(path.string(), 200) + ")";
        }
        if (fs::is_directory(status)) {
            return "is a folder, not a scene file";
        }
        // This has to come before the test for repeated files: an included file that is still open
        // is in included_ as well, and a cycle would otherwise be reported as a plain repeat.
        if (auto cycle = std::find(open_.begin(), open_.end(), canonical); cycle != open_.end()) {
            return "is already being read: the files include each other in a cycle";
        }
        if (auto seen = included_.find(canonical); seen != included_.end()) {
            return "is already included at " + seen->second;
        }
        // open_ is the chain of files from the outermost to the one naming this include, so this
        // bounds the recursion through Merge, not the number of files.
        if (open_.size() >= MAX_INCLUDE_DEPTH) {
            return "is included more than " + std::to_string(MAX_INCLUDE_DEPTH) + " files deep";
        }
        std::string text;
        try {
            text = ReadRegularFile(path, SCENE_FILE_LIMIT, "scene file");
        } catch (const FileReadError& e) {
            return std::string("cannot be read: ") + e.what();
        }
        // The total is not lowered again when a file is refused, so after the limit is passed the
        // includes that follow are refused as well.
        total_ += text.size();
        if (total_ > SCENE_TOTAL_LIMIT) {
            return "brings the scene's files past " + std::to_string(SCENE_TOTAL_LIMIT >> 20) +
                   " MiB together";
        }
        // Recorded before parsing, so a file with broken JSON is not read and reported a second
        // time when another file names it.
        included_[canonical] = at;
        out_.sources.push_back(path);
        Json j;
        try {
            j = ParseJson(text, path.string());
        } catch (const SceneLoadError& e) {
            // The parser's errors are passed on as they are. Returning no problem keeps Include
            // from adding one of its own about the same file.
            errors_.insert(errors_.end(), e.errors().begin(), e.errors().end());
            return std::nullopt;
        }
        // The file is open only while its own includes are being followed. Two files may therefore
        // sit side by side in one list without looking like a cycle.
        open_.push_back(canonical);
        Merge(j, path.string(), path.parent_path(), false);
        open_.pop_back();
        return std::nullopt;
    }

    ComposedScene& out_;
    fs::path root_;
    std::vector<std::string> errors_;
    // The files being read, the outermost first.
    std::vector<fs::path> open_;
    // Every included file, with where it was included.
    std::map<fs::path, std::string> included_;
    std::size_t total_ = 0;
};

// Turns a read failure into a SceneLoadError, so callers of FromFile handle one type for an
// unreadable file and for bad content.
std::string ReadSceneFile(const fs::path& file) {
    try {
        return ReadRegularFile(file, SCENE_FILE_LIMIT, "scene file");
    } catch (const FileReadError& e) {
        throw SceneLoadError({e.what()});
    }
}

ComposedScene Compose(std::string_view text, const std::string& label, const fs::path& folder,
                      const std::optional<fs::path>& file) {
    ComposedScene out;
    out.label = label;
    std::error_code ec;
    // The entry's folder is the root for the whole scene, however deep the includes go. A bare
    // file name has an empty parent path, which stands for the current folder.
    fs::path root = fs::weakly_canonical(folder.empty() ? fs::path(".") : folder, ec);
    Composer composer(out, root, text.size());
    if (file) {
        out.sources.push_back(*file);
        // Opening the entry lets an include that leads back to it be recognised as a cycle. Text
        // without a file has no path to compare.
        composer.Open(fs::weakly_canonical(*file, ec));
    }
    composer.Merge(ParseJson(text, label), label, folder, true);
    if (!composer.errors().empty()) {
        throw SceneLoadError(composer.errors());
    }
    return out;
}

}  // namespace

ComposedScene::Origin ComposedScene::OriginOf(std::string_view member,
                                              const std::string& key) const {
    // Any member other than "records" is looked up among the templates.
    const auto& origins = member == "records" ? records : templates;
    if (auto it = origins.find(key); it != origins.end()) {
        return it->second;
    }
    // A key that was not merged from a file is placed in the scene's own file, at the path it
    // would have there.
    return {label, "$." + std::string(member) + "." + Shortened(key)};
}

// `object` is an index into the merged "objects" array, not into one file's list.
ComposedScene::Origin ComposedScene::OriginOf(std::size_t object) const {
    if (object < objects.size()) {
        return objects[object];
    }
    return {label, "$.objects[" + std::to_string(object) + "]"};
}

ComposedScene ComposedScene::FromFile(const fs::path& file) {
    return Compose(ReadSceneFile(file), file.string(), file.parent_path(), file);
}

// Only the folder part of `label` is used to find files; the label itself is not opened or listed
// in `sources`.
ComposedScene ComposedScene::FromText(std::string_view text, const std::string& label) {
    return Compose(text, label, fs::path(label).parent_path(), std::nullopt);
}

}  // namespace engine::scene
