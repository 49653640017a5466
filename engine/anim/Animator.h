#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/scene/FieldsFwd.h"

namespace engine {

class AnimationClip;
class Transform;

struct AnimatorParameter {
    std::string name;
    bool defaultValue = false;
    static void Describe(scene::FieldsOf<AnimatorParameter>& f);
};

struct AnimatorState {
    std::string name;
    AnimationClip* clip = nullptr;
    float speed = 1.0f;
    static void Describe(scene::FieldsOf<AnimatorState>& f);
};

struct AnimatorCondition {
    std::string parameter;
    bool value = true;
    static void Describe(scene::FieldsOf<AnimatorCondition>& f);
};

// Goes from state `from` ("*" for any other state) to `to` once every condition holds.
struct AnimatorTransition {
    std::string from = "*";
    std::string to;
    std::vector<AnimatorCondition> conditions;
    static void Describe(scene::FieldsOf<AnimatorTransition>& f);
};

// Plays keyframed clips on the transforms of its object's tree. Boolean parameters drive the
// transitions between states; each frame it takes the first transition whose conditions hold
// (checked in list order), restarts the new state's clip, advances the clip on game time,
// applies its tracks and hands every event it passes to the AnimationEventReceivers on its
// object. Disabling it freezes the pose.
class Animator : public Component {
public:
    // Unknown parameter names are logged once and ignored.
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;

    const std::string& currentState() const;
    float stateTime() const { return stateTime_; }

    static void Describe(scene::FieldsOf<Animator>& f);
    void CheckSceneData(scene::DataCheck& check) const override;

protected:
    void Awake() override;
    void Update() override;

private:
    int FindState(std::string_view name) const;
    int FindParameter(std::string_view name) const;
    void Enter(int state);
    void Apply();
    void FireEvents(float from, float to);

    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    std::string defaultState;

    std::vector<bool> values_;
    std::vector<std::vector<Transform*>> targets_;
    std::vector<std::string> warned_;
    int current_ = -1;
    float stateTime_ = 0.0f;
    bool entered_ = false;
};

}  // namespace engine
