#pragma once

#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "engine/core/Enum.h"
#include "engine/scene/FieldsFwd.h"
#include "engine/scene/Record.h"

namespace engine {

GEM_ENUM(AnimatedProperty, localPosition, localEulerAngles, localScale)

// One key of a track: a value at a time of the clip.
struct Keyframe {
    float time = 0.0f;
    glm::vec3 value{0.0f};
    static void Describe(scene::FieldsOf<Keyframe>& f);
};

// Moves one property of one transform below the animator's object ("." for the object itself),
// linearly between keys; before the first key and after the last the end values hold.
struct AnimationTrack {
    std::string target = ".";
    AnimatedProperty property = AnimatedProperty::localPosition;
    std::vector<Keyframe> keys;
    static void Describe(scene::FieldsOf<AnimationTrack>& f);
    glm::vec3 Sample(float time) const;
};

// A named moment of a clip; the animator hands its name to the receivers on its object.
struct AnimationEventKey {
    float time = 0.0f;
    std::string name;
    static void Describe(scene::FieldsOf<AnimationEventKey>& f);
};

// Keyframed motion of a few transforms, with events, authored in scene data.
class AnimationClip : public Record {
public:
    float length = 1.0f;
    bool loop = true;
    std::vector<AnimationTrack> tracks;
    std::vector<AnimationEventKey> events;

    static void Describe(scene::FieldsOf<AnimationClip>& f);
    void CheckSceneData(scene::DataCheck& check) const override;
};

}  // namespace engine
