#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/scene/FieldsFwd.h"

namespace engine::ui {
class Text;
}

class GameFigures;

// The game's figures on the win panel: each time the panel shows, its labels read the time
// played ("12:31", or "1:02:05" past an hour), the stones mined, the coins earned and the gates
// opened, as GameFigures counts them then.
class WinFigures : public engine::Component {
public:
    // Whole seconds as minutes and seconds, with the hours in front from the first hour on.
    static std::string Clock(std::int32_t seconds);

    static void Describe(engine::scene::FieldsOf<WinFigures>& f);
    // The figures and every label must be named.
    void CheckSceneData(engine::scene::DataCheck& check) const override;

protected:
    void OnEnable() override;

private:
    const GameFigures* figures = nullptr;
    engine::ui::Text* timePlayed = nullptr;
    engine::ui::Text* stonesMined = nullptr;
    engine::ui::Text* coinsEarned = nullptr;
    engine::ui::Text* gatesOpened = nullptr;
};
