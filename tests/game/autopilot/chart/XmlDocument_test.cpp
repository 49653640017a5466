/*
 * Checks an XML reader from both sides: malformed input must come back with a non-empty problem,
 * well-formed input with an empty one and a flat list of elements in document order. Failure is
 * told through that string alone here, so problem is checked before elements is used.
 */
#include "tests/game/autopilot/chart/XmlDocument.h"

#include <gtest/gtest.h>

namespace {

using game_testing::XmlDocument;

// The chart's tests lean on this reader to refuse what a browser refuses.
TEST(XmlDocument, RefusesWhatABrowserWouldRefuse) {
    // The inputs break well-formedness in different ways, such as crossed tags or a second root;
    // &nbsp; fails because XML itself predefines just five entities.
    for (const char* bad : {
             "",
             "<svg>",
             "<svg><g></svg></g>",
             "<svg></svg><svg/>",
             "<svg>a < b</svg>",
             "<svg>fish & chips</svg>",
             "<svg>&nbsp;</svg>",
             "<svg>&#1;</svg>",
             "<svg>\x01</svg>",
             "<svg>]]></svg>",
             "<svg a=\"1\" a=\"2\"/>",
             "<svg a=\"x<y\"/>",
             "<svg a=\"&\"/>",
             "<svg a=1/>",
             "<svg a=\"1\"b=\"2\"/>",
             "text<svg/>",
         }) {
        EXPECT_NE(XmlDocument::Read(bad).problem, "") << bad;
    }
}

TEST(XmlDocument, ListsElementsWithResolvedTextAndAttributes) {
    const XmlDocument doc = XmlDocument::Read(
        "<?xml version=\"1.0\"?>\n<!-- a -->\n<svg class=\"a b\"><text t='&quot;x&apos;'>"
        "1 &lt; 2 &amp;&#38; 3 &gt; 2</text><g/></svg>\n");
    ASSERT_EQ(doc.problem, "");
    ASSERT_EQ(doc.elements.size(), 3u);
    EXPECT_TRUE(doc.elements[0].HasClass("b"));
    EXPECT_FALSE(doc.elements[0].HasClass("c"));
    EXPECT_EQ(doc.elements[1].attributes.at("t"), "\"x'");
    EXPECT_EQ(doc.elements[1].text, "1 < 2 &? 3 > 2");
    EXPECT_EQ(doc.elements[2].name, "g");
}

}  // namespace
