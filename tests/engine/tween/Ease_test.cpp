#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using engine::tween::Ease;
using engine::tween::Evaluate;

// Scene data reads eases by name ("OutQuad") through the named-enumeration codec.
static_assert(engine::NamedEnum<Ease>);

struct EaseCase {
    Ease ease;
    float quarter;  // the curve at 0.25
    float half;     // the curve at 0.5
};

// Values worked out independently from the textbook formulas of each curve.
const EaseCase kCases[] = {
    {Ease::Linear, 0.25f, 0.5f},
    {Ease::InSine, 0.07612047f, 0.2928932f},
    {Ease::OutSine, 0.3826834f, 0.7071068f},
    {Ease::InOutSine, 0.1464466f, 0.5f},
    {Ease::InQuad, 0.0625f, 0.25f},
    {Ease::OutQuad, 0.4375f, 0.75f},
    {Ease::InOutQuad, 0.125f, 0.5f},
    {Ease::InCubic, 0.015625f, 0.125f},
    {Ease::OutCubic, 0.578125f, 0.875f},
    {Ease::InOutCubic, 0.0625f, 0.5f},
    {Ease::InQuart, 0.00390625f, 0.0625f},
    {Ease::OutQuart, 0.6835938f, 0.9375f},
    {Ease::InOutQuart, 0.03125f, 0.5f},
    {Ease::InQuint, 0.0009765625f, 0.03125f},
    {Ease::OutQuint, 0.7626953f, 0.96875f},
    {Ease::InOutQuint, 0.015625f, 0.5f},
    {Ease::InExpo, 0.005524272f, 0.03125f},
    {Ease::OutExpo, 0.8232233f, 0.96875f},
    {Ease::InOutExpo, 0.015625f, 0.5f},
    {Ease::InCirc, 0.03175416f, 0.1339746f},
    {Ease::OutCirc, 0.6614378f, 0.8660254f},
    {Ease::InOutCirc, 0.0669873f, 0.5f},
    {Ease::InBack, -0.06413656f, -0.0876975f},
    {Ease::OutBack, 0.8174097f, 1.087697f},
    {Ease::InOutBack, -0.09968184f, 0.5f},
    {Ease::InElastic, -0.005524272f, -0.015625f},
    {Ease::OutElastic, 0.9116117f, 1.015625f},
    {Ease::InOutElastic, 0.01196944f, 0.5f},
    {Ease::InBounce, 0.02734375f, 0.234375f},
    {Ease::OutBounce, 0.4726562f, 0.765625f},
    {Ease::InOutBounce, 0.1171875f, 0.5f},
};

TEST(Ease, EveryCurveAtZeroQuarterHalfAndOne) {
    std::set<Ease> seen;
    for (const EaseCase& c : kCases) {
        SCOPED_TRACE(std::string(engine::EnumName(c.ease)));
        seen.insert(c.ease);
        EXPECT_EQ(Evaluate(c.ease, 0.0f), 0.0f);
        EXPECT_NEAR(Evaluate(c.ease, 0.25f), c.quarter, 2e-6f);
        EXPECT_NEAR(Evaluate(c.ease, 0.5f), c.half, 2e-6f);
        EXPECT_EQ(Evaluate(c.ease, 1.0f), 1.0f);
    }
    EXPECT_EQ(seen.size(), engine::EnumCount<Ease>()) << "a curve is missing from the table";
}

}  // namespace
