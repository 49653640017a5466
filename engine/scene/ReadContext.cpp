/*
 * Keeps track of where reading is, collects error texts and holds object references until their
 * targets exist. Guards push and pop path segments or swap in another file and path, and Error
 * joins the current location to its message. Record and template lookups go to the document.
 * DeferObjectRef stores the location and relative root in force at that moment, and
 * ResolveDeferred must run after the objects are built. The text helpers at the end keep messages
 * short.
 */
#include "engine/scene/ReadContext.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/scene/SceneDocument.h"

namespace engine::scene {

ReadContext::ReadContext(SceneDocument& document, std::string file,
                         std::vector<std::string>& errors, std::vector<std::string>& warnings)
    : document_(document), file_(std::move(file)), errors_(errors), warnings_(warnings) {}

// The segments bring their own punctuation, so "$", ".objects" and "[2]" join into "$.objects[2]".
std::string ReadContext::Where() const {
    std::string where;
    for (const auto& segment : path_) {
        where += segment;
    }
    return where;
}

// Only records the problem and returns; callers decide whether to go on, which lets one load
// report several errors.
void ReadContext::Error(std::string_view message) {
    errors_.push_back(file_ + ": " + ShortenedPath(Where()) + ": " + std::string(message));
}

ReadContext::PathGuard::PathGuard(ReadContext& ctx, std::string segment) : ctx_(ctx) {
    ctx_.path_.push_back(std::move(segment));
}

// Removes whichever segment is last, so guards have to end in the reverse order of their creation,
// as nested locals do.
ReadContext::PathGuard::~PathGuard() {
    ctx_.path_.pop_back();
}

// The guard holds the old file and path while it lives. The new path is stored as one segment,
// with later members appended to it.
ReadContext::LocationGuard::LocationGuard(ReadContext& ctx, std::string file, std::string path)
    : ctx_(ctx), file_(std::move(ctx.file_)), path_(std::move(ctx.path_)) {
    ctx_.file_ = std::move(file);
    ctx_.path_ = {std::move(path)};
}

ReadContext::LocationGuard::~LocationGuard() {
    ctx_.file_ = std::move(file_);
    ctx_.path_ = std::move(path_);
}

Record* ReadContext::FindRecord(std::string_view id) const {
    return document_.FindRecord(id);
}

const Registry& ReadContext::registry() const {
    return document_.registry();
}

const Template* ReadContext::FindTemplate(std::string_view name) const {
    return document_.FindTemplate(name);
}

void ReadContext::DeferObjectRef(std::string path,
                                 std::function<std::string(SceneObject&)> assign) {
    // Location and root are saved now because both may have changed by the time the reference is
    // resolved.
    deferred_.push_back(
        {file_ + ": " + ShortenedPath(Where()), std::move(path), relativeRoot_, std::move(assign)});
}

void ReadContext::ResolveDeferred() {
    std::vector<Deferred> pending;
    // Taking the queue out first means a second call does not repeat these entries, and a
    // reference queued by an assign callback cannot disturb this loop.
    pending.swap(deferred_);
    for (auto& d : pending) {
        SceneObject* target = nullptr;
        // "." and "./lamp" start from the saved root; a path such as "lamp" or "../lamp" is looked
        // up in the document's scene.
        const bool relative = d.path == "." || d.path.rfind("./", 0) == 0;
        if (relative) {
            if (d.relativeRoot == nullptr) {
                errors_.push_back(d.where + ": \"" + Shortened(d.path) +
                                  "\" is relative, but there is no tree to start from");
                continue;
            }
            Transform* found = d.relativeRoot->transform().Find(d.path);
            target = found != nullptr ? &found->gameObject() : nullptr;
        } else {
            target = document_.world().scene().Find(d.path);
        }
        if (target == nullptr) {
            errors_.push_back(d.where + ": no object at path \"" + Shortened(d.path) + "\"");
            continue;
        }
        if (std::string problem = d.assign(*target); !problem.empty()) {
            errors_.push_back(d.where + ": " + problem);
        }
    }
}

std::string DescribeJson(const Json& value) {
    switch (value.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::boolean:
            return value.get<bool>() ? "true" : "false";
        case Json::value_t::string:
            // The dump keeps the quotes, so the string "3" cannot be mistaken for the number 3.
            return "the string " + Shortened(value.dump());
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        case Json::value_t::number_float:
            return "the number " + value.dump();
        case Json::value_t::array:
            return "an array of " + std::to_string(value.size());
        case Json::value_t::object:
            return "an object";
        default:
            return "a " + std::string(value.type_name());
    }
}

std::string Shortened(std::string_view text, std::size_t limit) {
    if (text.size() <= limit) {
        return std::string(text);
    }
    // text[keep] is the first byte left out. With a limit of 80 and a three-byte character
    // starting at byte 79, byte 80 is a continuation byte, so keep drops to 79 and a 100-byte text
    // reports 21 more bytes. The suffix comes on top of the limit.
    std::size_t keep = limit;
    // Never cut inside a UTF-8 sequence.
    while (keep > 0 && (static_cast<unsigned char>(text[keep]) & 0xC0) == 0x80) {
        --keep;
    }
    return std::string(text.substr(0, keep)) + "... (" + std::to_string(text.size() - keep) +
           " more bytes)";
}

std::string ShortenedPath(std::string_view path) {
    constexpr std::size_t HEAD = 60;
    constexpr std::size_t TAIL = 100;
    if (path.size() <= HEAD + TAIL) {
        return std::string(path);
    }
    // A 200-byte path keeps bytes 0 to 59 and 100 to 199. The head cut moves back and the tail cut
    // moves forward, so a character split by either cut is dropped whole.
    std::size_t head = HEAD;
    std::size_t tail = path.size() - TAIL;
    while (head > 0 && (static_cast<unsigned char>(path[head]) & 0xC0) == 0x80) {
        --head;
    }
    while (tail < path.size() && (static_cast<unsigned char>(path[tail]) & 0xC0) == 0x80) {
        ++tail;
    }
    return std::string(path.substr(0, head)) + "..." + std::string(path.substr(tail));
}

}  // namespace engine::scene
