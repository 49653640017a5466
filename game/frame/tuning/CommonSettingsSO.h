#pragma once

#include "engine/scene/FieldsFwd.h"
#include "engine/scene/Record.h"

// Settings of the whole game, bound in the project scope.
class CommonSettingsSO : public engine::Record {
public:
    // Seconds between the steps of the timed interactions (exchange, jewelers, gate payment).
    float InteractionTickDelay_Seconds() const { return interactionTickDelay_Seconds_; }
    void SetInteractionTickDelay_Seconds(float seconds) { interactionTickDelay_Seconds_ = seconds; }

    static void Describe(engine::scene::FieldsOf<CommonSettingsSO>& f);
    void CheckSceneData(engine::scene::DataCheck& check) const override;

private:
    float interactionTickDelay_Seconds_ = 0.0f;  // seconds of game time
};
