/*
 * Maps keyframes, tracks, events and clips to their scene data fields, checks a clip's values and
 * evaluates a track at a given time. The check insists on the key order that sampling relies on,
 * since sampling searches forward and stops at the first key not yet passed. Sampling keeps no
 * state, so times may be asked for in any order.
 */
#include "engine/anim/AnimationClip.h"

#include <string>

#include "engine/scene/DataCheck.h"
#include "engine/scene/Fields.h"

namespace engine {

void Keyframe::Describe(scene::FieldsOf<Keyframe>& f) {
    f.Field("time", &Keyframe::time).Field("value", &Keyframe::value);
}

void AnimationTrack::Describe(scene::FieldsOf<AnimationTrack>& f) {
    f.Field("target", &AnimationTrack::target)
        .Field("property", &AnimationTrack::property)
        .Field("keys", &AnimationTrack::keys);
}

glm::vec3 AnimationTrack::Sample(float time) const {
    if (keys.empty()) {
        return glm::vec3(0.0f);
    }
    if (time <= keys.front().time) {
        return keys.front().value;
    }
    for (std::size_t i = 1; i < keys.size(); ++i) {
        // The earlier keys all lie before time here, so a and b enclose it: keys at 0 and 2 with
        // values 0 and 10 give t = 0.25 and a result of 2.5 at time 0.5. Where two keys share a
        // time, that time yields the earlier key's value and later times start from the other.
        if (time <= keys[i].time) {
            const Keyframe& a = keys[i - 1];
            const Keyframe& b = keys[i];
            const float span = b.time - a.time;
            const float t = span > 0.0f ? (time - a.time) / span : 1.0f;
            return a.value + (b.value - a.value) * t;
        }
    }
    return keys.back().value;
}

void AnimationEventKey::Describe(scene::FieldsOf<AnimationEventKey>& f) {
    f.Field("time", &AnimationEventKey::time).Field("name", &AnimationEventKey::name);
}

void AnimationClip::Describe(scene::FieldsOf<AnimationClip>& f) {
    f.Field("length", &AnimationClip::length)
        .Field("loop", &AnimationClip::loop)
        .Field("tracks", &AnimationClip::tracks)
        .Field("events", &AnimationClip::events);
}

void AnimationClip::CheckSceneData(scene::DataCheck& check) const {
    // Written as a negation so that NaN fails too; looping playback takes a remainder by this
    // length.
    if (!(length > 0.0f)) {
        check.Error("length", "must be positive");
    }
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        const auto& keys = tracks[i].keys;
        const std::string at = "tracks[" + std::to_string(i) + "].keys";
        if (keys.empty()) {
            check.Error(at, "a track needs at least one key");
        }
        for (std::size_t k = 1; k < keys.size(); ++k) {
            // Equal times pass, which allows a sudden jump.
            if (keys[k].time < keys[k - 1].time) {
                check.Error(at + "[" + std::to_string(k) + "].time", "keys must be in time order");
            }
        }
    }
    for (std::size_t i = 0; i < events.size(); ++i) {
        if (events[i].time < 0.0f || events[i].time > length) {
            check.Error("events[" + std::to_string(i) + "].time", "must lie within the clip");
        }
    }
}

}  // namespace engine
