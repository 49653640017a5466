/*
 * Runs a small state machine over clips. Awake copies the parameter defaults, resolves the tracks'
 * targets and enters the starting state; from then on Update picks a transition from the current
 * parameter values, advances the clip time, fires the events passed and writes the pose. values_
 * runs parallel to parameters, and targets_ to states and their tracks, so these lists must keep
 * their order and size after Awake. current_ stays -1 while there are no states, and FireEvents
 * and Apply index with it unchecked.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationEventReceiver.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/scene/DataCheck.h"
#include "engine/scene/Fields.h"

namespace engine {

void AnimatorParameter::Describe(scene::FieldsOf<AnimatorParameter>& f) {
    // The scene key differs from the member's name because default is a reserved word in C++.
    f.Field("name", &AnimatorParameter::name).Field("default", &AnimatorParameter::defaultValue);
}

void AnimatorState::Describe(scene::FieldsOf<AnimatorState>& f) {
    f.Field("name", &AnimatorState::name)
        .Field("clip", &AnimatorState::clip)
        .Field("speed", &AnimatorState::speed);
}

void AnimatorCondition::Describe(scene::FieldsOf<AnimatorCondition>& f) {
    f.Field("parameter", &AnimatorCondition::parameter).Field("value", &AnimatorCondition::value);
}

void AnimatorTransition::Describe(scene::FieldsOf<AnimatorTransition>& f) {
    f.Field("from", &AnimatorTransition::from)
        .Field("to", &AnimatorTransition::to)
        .Field("conditions", &AnimatorTransition::conditions);
}

void Animator::Describe(scene::FieldsOf<Animator>& f) {
    f.Field("parameters", &Animator::parameters)
        .Field("states", &Animator::states)
        .Field("transitions", &Animator::transitions)
        .Field("defaultState", &Animator::defaultState);
}

void Animator::CheckSceneData(scene::DataCheck& check) const {
    if (states.empty()) {
        check.Error("states", "an animator needs at least one state");
    }
    // An empty name is valid and means the first state, as Awake reads it.
    if (!defaultState.empty() && FindState(defaultState) < 0) {
        check.Error("defaultState", "no state named \"" + defaultState + "\"");
    }
    for (std::size_t i = 0; i < states.size(); ++i) {
        const std::string at = "states[" + std::to_string(i) + "]";
        if (states[i].clip == nullptr) {
            check.Error(at + ".clip", "every state needs a clip");
            // Without a clip there are no tracks to look through.
            continue;
        }
        for (std::size_t t = 0; t < states[i].clip->tracks.size(); ++t) {
            const std::string& target = states[i].clip->tracks[t].target;
            // The path is looked up from this object's transform, the same lookup that Awake binds
            // targets with.
            if (gameObject().transform().Find(target) == nullptr) {
                check.Error(at + ".clip", "clip \"" + states[i].clip->id() + "\" moves \"" +
                                              target + "\", which is not below '" +
                                              gameObject().Path() + "'");
            }
        }
    }
    for (std::size_t i = 0; i < transitions.size(); ++i) {
        const auto& tr = transitions[i];
        const std::string at = "transitions[" + std::to_string(i) + "]";
        // The wildcard is accepted only as a source; a destination has to name a state.
        if (tr.from != "*" && FindState(tr.from) < 0) {
            check.Error(at + ".from", "no state named \"" + tr.from + "\"");
        }
        if (FindState(tr.to) < 0) {
            check.Error(at + ".to", "no state named \"" + tr.to + "\"");
        }
        for (std::size_t c = 0; c < tr.conditions.size(); ++c) {
            if (FindParameter(tr.conditions[c].parameter) < 0) {
                check.Error(at + ".conditions[" + std::to_string(c) + "].parameter",
                            "no parameter named \"" + tr.conditions[c].parameter + "\"");
            }
        }
    }
}

// Returns the index of the first match, so a later state with the same name is hidden from
// lookups; -1 means none.
int Animator::FindState(std::string_view name) const {
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int Animator::FindParameter(std::string_view name) const {
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void Animator::Awake() {
    // Cleared first so that a repeated Awake does not append to the old lists.
    values_.clear();
    for (const auto& p : parameters) {
        values_.push_back(p.defaultValue);
    }
    targets_.clear();
    for (const auto& s : states) {
        std::vector<Transform*> bound;
        if (s.clip != nullptr) {
            for (const auto& track : s.clip->tracks) {
                bound.push_back(gameObject().transform().Find(track.target));
            }
        }
        // Pushed even when the state has no clip, to keep targets_ in step with states.
        targets_.push_back(std::move(bound));
    }
    const int first = defaultState.empty() ? 0 : FindState(defaultState);
    if (!states.empty()) {
        // Must come last, since Enter applies the pose through targets_. An unknown default gives
        // -1 and falls back to state 0.
        Enter(std::max(first, 0));
    }
}

void Animator::SetBool(std::string_view name, bool value) {
    const int index = FindParameter(name);
    if (index < 0) {
        // Remembering the names keeps a call made every frame from flooding the log.
        if (std::find(warned_.begin(), warned_.end(), name) == warned_.end()) {
            warned_.emplace_back(name);
            Log::Warning("Animator on '" + gameObject().Path() + "' has no parameter \"" +
                         std::string(name) + "\"");
        }
        return;
    }
    values_[static_cast<std::size_t>(index)] = value;
}

// An unknown name reads as false, and so does any name before Awake has filled values_.
bool Animator::GetBool(std::string_view name) const {
    const int index = FindParameter(name);
    return index >= 0 && static_cast<std::size_t>(index) < values_.size() &&
           values_[static_cast<std::size_t>(index)];
}

const std::string& Animator::currentState() const {
    // Static because the method returns a reference, which must outlive the call.
    static const std::string none;
    return current_ >= 0 ? states[static_cast<std::size_t>(current_)].name : none;
}

// Applies at once, so the pose at time 0 is set without waiting for the next Update. Properties
// the new clip has no track for keep what the last one left.
void Animator::Enter(int state) {
    current_ = state;
    stateTime_ = 0.0f;
    entered_ = true;
    Apply();
}

void Animator::Update() {
    if (current_ < 0) {
        return;
    }
    for (const auto& tr : transitions) {
        const int to = FindState(tr.to);
        // A transition into the current state is skipped; otherwise a wildcard whose conditions
        // stay true would restart the clip every frame.
        if (to < 0 || to == current_ || (tr.from != "*" && FindState(tr.from) != current_)) {
            continue;
        }
        // True for an empty condition list, so such a transition needs no parameter to be taken.
        const bool holds = std::all_of(
            tr.conditions.begin(), tr.conditions.end(),
            [this](const AnimatorCondition& c) { return GetBool(c.parameter) == c.value; });
        if (holds) {
            Enter(to);
            // At most one transition per frame: those leaving the new state are tested on the next
            // Update.
            break;
        }
    }
    // Read after the loop, as Enter may have changed current_.
    const AnimatorState& state = states[static_cast<std::size_t>(current_)];
    if (state.clip == nullptr) {
        return;
    }
    const float from = stateTime_;
    const float to = from + time().deltaTime() * state.speed;
    // Events count when later than the lower bound, so a freshly entered state passes -1 to
    // include an event at time 0. Firing comes before stateTime_ moves, so receivers still see the
    // old time and pose.
    FireEvents(entered_ ? -1.0f : from, to);
    entered_ = false;
    const float length = state.clip->length;
    // A looping clip keeps the remainder: length 1, from 0.9 and a scaled step of 0.2 give 0.1.
    // Other clips stay at their end.
    stateTime_ = state.clip->loop ? std::fmod(to, length) : std::min(to, length);
    Apply();
}

void Animator::FireEvents(float from, float to) {
    const AnimatorState& state = states[static_cast<std::size_t>(current_)];
    const AnimationClip& clip = *state.clip;
    if (clip.events.empty()) {
        return;
    }
    // A step may wrap past the end of a looping clip: events in (from, length] then [0, to -
    // length].
    auto fire = [&](float lo, float hi) {
        // Events go out in list order, not sorted by time, and each reaches all receivers before
        // the next.
        for (const auto& e : clip.events) {
            if (e.time > lo && e.time <= hi) {
                for (const auto& c : gameObject().components()) {
                    if (auto* receiver = dynamic_cast<AnimationEventReceiver*>(c.get())) {
                        receiver->OnAnimationEvent(e.name);
                    }
                }
            }
        }
    };
    // For length 1 and a step from 0.9 to 1.1 this fires (0.9, 1] and then (-1, 0.1], where -1
    // lets in an event at 0.
    if (clip.loop && to > clip.length) {
        fire(from, clip.length);
        fire(-1.0f, to - clip.length);
    } else {
        // Once a clip that does not loop has ended, from equals its length, so the range is empty
        // and its last events do not repeat.
        fire(from, std::min(to, clip.length));
    }
}

void Animator::Apply() {
    const AnimatorState& state = states[static_cast<std::size_t>(current_)];
    if (state.clip == nullptr) {
        return;
    }
    const auto& tracks = state.clip->tracks;
    const auto& targets = targets_[static_cast<std::size_t>(current_)];
    for (std::size_t i = 0; i < tracks.size() && i < targets.size(); ++i) {
        Transform* target = targets[i];
        // A target that was not found is passed over and the other tracks still move.
        if (target == nullptr) {
            continue;
        }
        const glm::vec3 value = tracks[i].Sample(stateTime_);
        switch (tracks[i].property) {
            case AnimatedProperty::localPosition:
                target->SetLocalPosition(value);
                break;
            case AnimatedProperty::localEulerAngles:
                target->SetLocalEulerAngles(value);
                break;
            case AnimatedProperty::localScale:
                target->SetLocalScale(value);
                break;
        }
    }
}

}  // namespace engine
