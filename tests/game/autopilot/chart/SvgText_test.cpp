/*
 * Checks the text helpers for SVG: escaping, shortening and width, the last two counting a
 * multi-byte character once.
 */
#include "game/autopilot/chart/SvgText.h"

#include <gtest/gtest.h>

namespace {

TEST(SvgText, EscapesTheSpecialCharactersAndBlanksControlCharacters) {
    EXPECT_EQ(SvgEscape("Gate \"0-1\" & <it's>"), "Gate &quot;0-1&quot; &amp; &lt;it&apos;s&gt;");
    // Each control character becomes one space, so two in a row leave two. The literal is split
    // because \x7f followed by d would read as a single escape.
    EXPECT_EQ(SvgEscape("a\tb\nc\x01\x7f"
                        "d"),
              "a b c  d");
    EXPECT_EQ(SvgEscape("Dü\u2013"), "Dü\u2013") << "UTF-8 passes through";
}

TEST(SvgText, ShortensByCharactersNotBytes) {
    struct Case {
        const char* text;
        std::size_t maxChars;
        const char* shortened;
    };
    // The limit includes the ellipsis: 8 leaves seven letters and the mark.
    for (const Case& c : {
             Case{"BackpackSpace", 13, "BackpackSpace"},
             Case{"BackpackSpace", 8, "Backpac\u2026"},
             Case{"über", 4, "über"},
             Case{"üüüüü", 3, "üü\u2026"},
             Case{"a", 1, "a"},
             Case{"ab", 1, "\u2026"},
             Case{"", 3, ""},
         }) {
        EXPECT_EQ(SvgShorten(c.text, c.maxChars), c.shortened) << c.text;
    }
    EXPECT_DOUBLE_EQ(SvgTextWidth("über", 10.0), SvgTextWidth("uber", 10.0));
}

}  // namespace
