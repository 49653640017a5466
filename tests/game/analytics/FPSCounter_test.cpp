#include "game/analytics/FPSCounter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <regex>
#include <stdexcept>
#include <string>

#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "game/composition/GameTypes.h"
#include "tests/support/RuntimeFixture.h"

namespace {

using ::testing::HasSubstr;
using testing_support::RuntimeFixture;

constexpr const char* SCENE = R"({"objects": [{"name": "HUD", "components": [{"type": "Canvas"}],
    "children": [{"name": "FPS", "components": [
        {"type": "RectTransform"}, {"type": "Text", "text": "-"}, {"type": "FPSCounter"}]}]}]})";

TEST(FPSCounter, CountsTheFramesOfEachHalfSecondOfRealTime) {
    RuntimeFixture fixture(GameRegistry());
    fixture.Load(SCENE);
    auto& label = fixture.Get<engine::ui::Text>("HUD/FPS");
    // Game time stands still: the counter goes by real time.
    fixture.world().time().SetTimeScale(0.0f);
    // The 45th frame ends just past the half second, the 44th just before it.
    constexpr double STEP = 0.0112;
    fixture.Frames(44, STEP);
    EXPECT_EQ(label.text(), "-");
    fixture.Frames(1, STEP);
    EXPECT_EQ(label.text(), "90 FPS");

    // The next period ends at 1 s, counted from where the first ended: one frame of 0.45 s
    // (to 0.954 s) stays inside it, the next (to 1.004 s) closes it with 2 frames.
    fixture.Frames(1, 0.45);
    EXPECT_EQ(label.text(), "90 FPS");
    fixture.Frames(1, 0.05);
    EXPECT_EQ(label.text(), "4 FPS");
}

TEST(FPSCounter, NeedsATextOnItsObject) {
    RuntimeFixture fixture(GameRegistry());
    try {
        fixture.Load(R"({"objects": [{"name": "Stats", "components": [{"type": "FPSCounter"}]}]})");
        FAIL() << "expected an error";
    } catch (const std::runtime_error& e) {
        EXPECT_THAT(e.what(), HasSubstr("FPSCounter at Stats needs a Text on the same object"));
    }
}

// The rate is a developer's: the default world counts it but draws it only once asked (the
// window's --fps), and F3 shows or hides it while playing.
TEST(FPSCounter, TheDefaultWorldCountsTheRateAndShowsItOnlyWhenAsked) {
    RuntimeFixture fixture(GameRegistry());
    fixture.runtime().LoadScene(GEM_ASSETS_DIR "/scenes/main.json");
    fixture.Seconds(1.1);
    const auto& label = fixture.Get<engine::ui::Text>("Stats HUD/FPS");
    EXPECT_TRUE(std::regex_match(label.text(), std::regex("(59|60|61) FPS")));
    EXPECT_FALSE(label.isActiveAndEnabled());

    const auto pressF3 = [&fixture] {
        fixture.input().PressKey(engine::Key::F3);
        fixture.Frames(1);
        fixture.input().ReleaseKey(engine::Key::F3);
        fixture.Frames(1);
    };
    pressF3();
    EXPECT_TRUE(label.isActiveAndEnabled());
    pressF3();
    EXPECT_FALSE(label.isActiveAndEnabled());
}

TEST(FPSCounter, ShownFromTheStartWhenTheRunAsksForIt) {
    RuntimeFixture fixture(GameRegistry());
    fixture.runtime().developerView().frameRateShown = true;
    fixture.Load(SCENE);
    fixture.Frames(1);
    EXPECT_TRUE(fixture.Get<engine::ui::Text>("HUD/FPS").isActiveAndEnabled());
}

}  // namespace
