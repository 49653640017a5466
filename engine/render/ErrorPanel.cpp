#include "engine/render/ErrorPanel.h"

#include <algorithm>
#include <glm/vec4.hpp>
#include <string_view>
#include <utility>

#include "engine/render/FontAtlas.h"
#include "engine/render/ScreenOverlay.h"

namespace engine {
namespace {

// About two dozen lines fill the screen's shorter side, between a size small print still reads at
// and one that keeps a path or two on a line of a wide window.
constexpr float LINES_PER_SIDE = 24.0f;
constexpr float SMALLEST = 14.0f;
constexpr float LARGEST = 30.0f;
// Lines a little apart, so that wrapped ones still read as one.
constexpr float LINE_SPACING = 1.2f;
constexpr glm::vec4 BACKDROP{0.08f, 0.02f, 0.02f, 0.88f};
constexpr glm::vec4 TITLE_COLOR{1.0f, 0.55f, 0.4f, 1.0f};
constexpr glm::vec4 TEXT_COLOR{0.96f, 0.96f, 0.96f, 1.0f};

// `text` cut into lines no wider than `width`, appended to `out`.
void WrapInto(std::vector<std::string>& out, std::string_view text, const FontAtlas& font,
              float size, float width) {
    while (!text.empty()) {
        std::size_t fits = text.size();
        while (fits > 1 && font.Width(text.substr(0, fits), size) > width) {
            --fits;
        }
        std::size_t cut = fits;
        if (fits < text.size()) {
            const std::size_t space = text.substr(0, fits + 1).rfind(' ');
            if (space != std::string_view::npos && space > 0) {
                cut = space;
            }
        }
        out.emplace_back(text.substr(0, cut));
        text.remove_prefix(cut);
        while (!text.empty() && text.front() == ' ') {
            text.remove_prefix(1);
        }
    }
}

}  // namespace

void ErrorPanel::Show(std::string title, std::vector<std::string> lines) {
    title_ = std::move(title);
    lines_ = std::move(lines);
    wrapped_.clear();
    titleCount_ = 0;
    wrappedFor_ = glm::ivec2(0);
}

float ErrorPanel::TextSize(glm::ivec2 screen) {
    return std::clamp(static_cast<float>(std::min(screen.x, screen.y)) / LINES_PER_SIDE, SMALLEST,
                      LARGEST);
}

void ErrorPanel::Wrap(const FontAtlas& font, glm::ivec2 screen) {
    wrapped_.clear();
    const float size = TextSize(screen);
    const float width = static_cast<float>(screen.x) - 2.0f * size;
    WrapInto(wrapped_, title_, font, size, width);
    titleCount_ = wrapped_.size();
    for (const std::string& line : lines_) {
        WrapInto(wrapped_, line, font, size, width);
    }
    wrappedFor_ = screen;
}

void ErrorPanel::Draw(ScreenOverlay& overlay, const FontAtlas& font, glm::ivec2 screen) {
    if (!shown() || screen.x <= 0 || screen.y <= 0) {
        return;
    }
    if (screen != wrappedFor_) {
        Wrap(font, screen);
    }
    const float size = TextSize(screen);
    const float line = size * LINE_SPACING;
    const float height = line * static_cast<float>(wrapped_.size()) + size;
    overlay.AddRect({0.0f, 0.0f}, {static_cast<float>(screen.x), height}, BACKDROP);
    glm::vec2 at{size, size * 0.5f};
    for (std::size_t i = 0; i < wrapped_.size(); ++i) {
        font.AddLine(overlay, wrapped_[i], at, size, i < titleCount_ ? TITLE_COLOR : TEXT_COLOR);
        at.y += line;
    }
}

}  // namespace engine
