/*
 * Checks the easing curves by evaluating each row of a table at six points and comparing the
 * results with figures worked out beforehand. Four of the points lie inside the curve and are
 * compared within a small tolerance, while the two ends must match exactly. The loop also collects
 * the curves it meets, and their number is compared with the size of the enumeration, so adding a
 * curve without a row for it fails the test.
 */
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using engine::tween::Ease;
using engine::tween::Evaluate;

// Scene data reads eases by name ("OutQuad") through the named-enumeration codec.
static_assert(engine::NamedEnum<Ease>);

// The half point cannot tell the in-out curves apart, since each of them gives 0.5 there. Their
// two halves are told apart by the samples on either side: InOutQuad gives 0.125 at a quarter and
// 0.875 at three quarters.
struct EaseCase {
    Ease ease;
    float quarter;        // the curve at 0.25
    float half;           // at 0.5
    float threeQuarters;  // at 0.75: the second half of the in-out curves
    float nearEnd;        // at 0.95: OutBounce's last arc, the end of every second half
};

// Values worked out independently from the textbook formulas of each curve.
const EaseCase CASES[] = {
    {Ease::Linear, 0.25f, 0.5f, 0.75f, 0.95f},
    {Ease::InSine, 0.07612047f, 0.2928932f, 0.6173166f, 0.9215409f},
    {Ease::OutSine, 0.3826834f, 0.7071068f, 0.9238795f, 0.9969173f},
    {Ease::InOutSine, 0.1464466f, 0.5f, 0.8535534f, 0.9938442f},
    {Ease::InQuad, 0.0625f, 0.25f, 0.5625f, 0.9025f},
    {Ease::OutQuad, 0.4375f, 0.75f, 0.9375f, 0.9975f},
    {Ease::InOutQuad, 0.125f, 0.5f, 0.875f, 0.995f},
    {Ease::InCubic, 0.015625f, 0.125f, 0.421875f, 0.857375f},
    {Ease::OutCubic, 0.578125f, 0.875f, 0.984375f, 0.999875f},
    {Ease::InOutCubic, 0.0625f, 0.5f, 0.9375f, 0.9995f},
    {Ease::InQuart, 0.00390625f, 0.0625f, 0.3164062f, 0.8145062f},
    {Ease::OutQuart, 0.6835938f, 0.9375f, 0.9960938f, 0.9999938f},
    {Ease::InOutQuart, 0.03125f, 0.5f, 0.96875f, 0.99995f},
    {Ease::InQuint, 0.0009765625f, 0.03125f, 0.2373047f, 0.7737809f},
    {Ease::OutQuint, 0.7626953f, 0.96875f, 0.9990234f, 0.9999997f},
    {Ease::InOutQuint, 0.015625f, 0.5f, 0.984375f, 0.999995f},
    {Ease::InExpo, 0.005524272f, 0.03125f, 0.1767767f, 0.7071068f},
    {Ease::OutExpo, 0.8232233f, 0.96875f, 0.9944757f, 0.9986189f},
    {Ease::InOutExpo, 0.015625f, 0.5f, 0.984375f, 0.9990234f},
    {Ease::InCirc, 0.03175416f, 0.1339746f, 0.3385622f, 0.6877501f},
    {Ease::OutCirc, 0.6614378f, 0.8660254f, 0.9682458f, 0.9987492f},
    {Ease::InOutCirc, 0.0669873f, 0.5f, 0.9330127f, 0.9974937f},
    {Ease::InBack, -0.06413656f, -0.0876975f, 0.1825903f, 0.7805912f},
    {Ease::OutBack, 0.8174097f, 1.087697f, 1.064137f, 1.003916f},
    {Ease::InOutBack, -0.09968184f, 0.5f, 1.099682f, 1.011177f},
    {Ease::InElastic, -0.005524272f, -0.015625f, 0.08838835f, 0.3535534f},
    {Ease::OutElastic, 0.9116117f, 1.015625f, 1.005524f, 0.9993095f},
    {Ease::InOutElastic, 0.01196944f, 0.5f, 0.9880306f, 0.9990234f},
    {Ease::InBounce, 0.02734375f, 0.234375f, 0.5273438f, 0.9810937f},
    {Ease::OutBounce, 0.4726562f, 0.765625f, 0.9726562f, 0.9845312f},
    {Ease::InOutBounce, 0.1171875f, 0.5f, 0.8828125f, 0.9940625f},
};

TEST(Ease, EveryCurveAtItsEndsAndFourPointsBetween) {
    // A set, so that a row entered twice cannot make up for a curve that has none.
    std::set<Ease> seen;
    for (const EaseCase& c : CASES) {
        // The checks below are shared by every row, so a failure needs the curve's name to be of
        // use.
        SCOPED_TRACE(std::string(engine::EnumName(c.ease)));
        seen.insert(c.ease);
        // The ends are compared without tolerance, because a tween must start and land exactly on
        // its values.
        EXPECT_EQ(Evaluate(c.ease, 0.0f), 0.0f);
        EXPECT_NEAR(Evaluate(c.ease, 0.25f), c.quarter, 2e-6f);
        EXPECT_NEAR(Evaluate(c.ease, 0.5f), c.half, 2e-6f);
        EXPECT_NEAR(Evaluate(c.ease, 0.75f), c.threeQuarters, 2e-6f);
        EXPECT_NEAR(Evaluate(c.ease, 0.95f), c.nearEnd, 2e-6f);
        EXPECT_EQ(Evaluate(c.ease, 1.0f), 1.0f);
    }
    EXPECT_EQ(seen.size(), engine::EnumCount<Ease>()) << "a curve is missing from the table";
}

}  // namespace
