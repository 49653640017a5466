/*
 * Checks that a long error message stays readable over the game. One panel is given a title and an
 * error, then drawn at an upright phone size and a wide window size, and judged both by its
 * wrapped lines of text and by the vertices it adds to the overlay. The wrapped lines are read
 * after Draw, because the width they must fit belongs to the screen just drawn.
 */
#include "engine/render/ErrorPanel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <glm/common.hpp>
#include <string>

#include "engine/render/FontAtlas.h"
#include "engine/render/ScreenOverlay.h"

namespace {

// Joining wrapped lines puts no space back where a line broke at one, so both texts are compared
// without spaces.
std::string WithoutSpaces(std::string text) {
    std::erase(text, ' ');
    return text;
}

// Long lines (a path with no space to break at among them) wrap within the screen on a phone held
// upright and on a wide window, losing nothing; the panel goes once hidden.
TEST(ErrorPanel, WrapsEveryLineWithinTheScreenAndLosesNothing) {
    const engine::FontAtlas font(engine::FontAtlas::DEFAULT_FONT);
    const std::string title = "The scene did not load; the last good world plays on until it does:";
    const std::string error =
        "/home/designer/islands/assets/scenes/islands/second-island-with-the-long-name.json: "
        "$.objects[12].components[3].stageDistance: expected metres above 0";
    engine::ErrorPanel panel;
    panel.Show(title, {error});
    for (const glm::ivec2 screen : {glm::ivec2(540, 1170), glm::ivec2(1280, 720)}) {
        SCOPED_TRACE(screen.x);
        // A fresh overlay for each size keeps the other screen's vertices out of the bounds
        // measured below.
        engine::ScreenOverlay overlay;
        panel.Draw(overlay, font, screen);
        ASSERT_FALSE(overlay.vertices().empty());
        const float size = engine::ErrorPanel::TextSize(screen);
        EXPECT_GE(size, 18.0f) << "readable on a phone";
        std::string all;
        for (const std::string& line : panel.wrapped()) {
            // One text size of the width must stay free: at size 18 on a 540 pixel screen, a line
            // may take up to 522.
            EXPECT_LE(font.Width(line, size), static_cast<float>(screen.x) - size) << line;
            all += line;
        }
        EXPECT_GT(panel.wrapped().size(), 2u);
        EXPECT_EQ(WithoutSpaces(all), WithoutSpaces(title + error));
        glm::vec2 far{0.0f};
        for (const auto& v : overlay.vertices()) {
            far = glm::max(far, v.position);
        }
        EXPECT_LE(far.x, static_cast<float>(screen.x));
        EXPECT_LT(far.y, static_cast<float>(screen.y) / 2.0f) << "the game shows below";
    }
    panel.Hide();
    engine::ScreenOverlay overlay;
    panel.Draw(overlay, font, {540, 1170});
    EXPECT_TRUE(overlay.vertices().empty());
}

}  // namespace
