/*
 * Fills four text labels with the game's figures each time the component is enabled, the time as a
 * clock and the others as plain digits. Describe ties the pointers to scene fields, and
 * CheckSceneData reports each one left null, because OnEnable follows them without a test of its
 * own.
 */
#include "game/ui/WinFigures.h"

#include <fmt/format.h>

#include "engine/scene/DataCheck.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Text.h"
#include "game/progression/GameFigures.h"

std::string WinFigures::Clock(std::int32_t seconds) {
    // A negative count reads as "0:00", so the divisions and remainders below work on values from
    // 0 up.
    const std::int32_t s = seconds < 0 ? 0 : seconds;
    if (s >= 3600) {
        // 3725 gives 3725 / 3600 = 1, then 62 % 60 = 2, then 3725 % 60 = 5: "1:02:05".
        return fmt::format("{}:{:02}:{:02}", s / 3600, s / 60 % 60, s % 60);
    }
    // The leading minutes are not padded: 5 gives "0:05".
    return fmt::format("{}:{:02}", s / 60, s % 60);
}

void WinFigures::OnEnable() {
    // Shown once a game, when the panel opens: the labels' text is made here, not every frame.
    timePlayed->SetText(Clock(figures->SecondsPlayed()));
    stonesMined->SetText(fmt::format("{}", figures->StonesMined()));
    coinsEarned->SetText(fmt::format("{}", figures->CoinsEarned()));
    gatesOpened->SetText(fmt::format("{}", figures->GatesOpened()));
}

void WinFigures::Describe(engine::scene::FieldsOf<WinFigures>& f) {
    f.Field("figures", &WinFigures::figures)
        .Field("timePlayed", &WinFigures::timePlayed)
        .Field("stonesMined", &WinFigures::stonesMined)
        .Field("coinsEarned", &WinFigures::coinsEarned)
        .Field("gatesOpened", &WinFigures::gatesOpened);
}

void WinFigures::CheckSceneData(engine::scene::DataCheck& check) const {
    if (figures == nullptr) {
        check.Error("figures", "expected the path of the object holding GameFigures");
    }
    // Pairs each label with its field name, so one pass reports every missing label separately.
    const struct {
        const char* field;
        const engine::ui::Text* text;
    } labels[] = {{"timePlayed", timePlayed},
                  {"stonesMined", stonesMined},
                  {"coinsEarned", coinsEarned},
                  {"gatesOpened", gatesOpened}};
    for (const auto& label : labels) {
        if (label.text == nullptr) {
            check.Error(label.field, "expected the path of a Text that shows the figure");
        }
    }
}
