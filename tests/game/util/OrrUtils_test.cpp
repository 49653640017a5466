/*
 * Exercises the helper functions one group at a time: number ranges, random draws, walks over the
 * object tree, transforms, a curved path and a timed rotation. The number helpers are called
 * directly, the tree tests build objects through the Hierarchy fixture, and the rotation runs as a
 * routine on a live world stepped by hand. Edge inputs such as reversed ranges, childless parents
 * and zero durations are checked beside the plain ones.
 */
#include "game/util/OrrUtils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"

namespace {

struct RemapCase {
    float iMin, iMax, oMin, oMax, value, expected;
};

TEST(OrrUtils, NumbersAndRanges) {
    // Half way through 0..10 gives 150, and 20 and -3 are held to the ends 200 and 100. The empty
    // range 5..5 gives the output's start instead of dividing by zero. The reversed range 10..0
    // works too: (2.5 - 10) / (0 - 10) = 0.75.
    const RemapCase remaps[] = {
        {0, 10, 100, 200, 5, 150}, {0, 10, 100, 200, 20, 200}, {0, 10, 100, 200, -3, 100},
        {5, 5, 100, 200, 7, 100},  {10, 0, 0, 1, 2.5f, 0.75f},
    };
    for (const auto& c : remaps) {
        EXPECT_FLOAT_EQ(OrrUtils::Remap(c.iMin, c.iMax, c.oMin, c.oMax, c.value), c.expected)
            << c.iMin << ".." << c.iMax << " at " << c.value;
    }
    EXPECT_FALSE(OrrUtils::IsInDeadzone(1.0f, 1.5f, 0.5f));  // equal to the dead zone
    EXPECT_TRUE(OrrUtils::IsInDeadzone(1.0f, 1.49f, 0.5f));
    EXPECT_TRUE(OrrUtils::IsBetweenInclusive(0, 1, 1));
    EXPECT_FALSE(OrrUtils::IsBetweenExclusive(0, 1, 1));
    EXPECT_TRUE(OrrUtils::IsBetweenExclusive(0, 1, 0.5f));
    EXPECT_FALSE(OrrUtils::IsBetweenInclusive(2, 1, 1.5f));  // start after end: never
}

TEST(OrrUtils, RandomDrawsKeepTheirEnds) {
    engine::Random::InitState(7);
    std::map<int, int> inclusive;
    std::set<int> exclusive;
    for (int i = 0; i < 4000; ++i) {
        ++inclusive[OrrUtils::RandomBetweenInclusive(0, 1)];
        exclusive.insert(OrrUtils::RandomBetweenExclusive(0, 3));
        const float f = OrrUtils::RandomBetweenInclusive(2.0f, 3.0f);
        ASSERT_GE(f, 2.0f);
        ASSERT_LE(f, 3.0f);
    }
    EXPECT_EQ(inclusive.size(), 2u);
    // Both ends should come up equally often. For 4000 even draws the standard deviation is about
    // 32, so 200 leaves a wide margin.
    EXPECT_NEAR(inclusive[0], 2000, 200);
    EXPECT_EQ(exclusive, (std::set<int>{1, 2}));
}

TEST(OrrUtils, UniqueNumbers) {
    EXPECT_EQ(OrrUtils::GenerateRandomUniqueNumbersBetweenInclusive(3, 3), std::vector<int>{3});
    // The count is end - start + 1: 4..3 makes 0 and yields an empty list, while 5..3, further
    // down, would make -1 and throws.
    EXPECT_TRUE(OrrUtils::GenerateRandomUniqueNumbersBetweenInclusive(4, 3).empty());
    auto perm = OrrUtils::GenerateRandomUniqueNumbersBetweenInclusive(1, 5);
    // The order is random, so sorting first shows that each number came up exactly once.
    std::sort(perm.begin(), perm.end());
    EXPECT_EQ(perm, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_THROW(OrrUtils::GenerateRandomUniqueNumbersBetweenInclusive(5, 3),
                 std::invalid_argument);
}

class Hierarchy : public ::testing::Test {
protected:
    engine::SceneObject& Make(const std::string& name, engine::SceneObject* parent = nullptr) {
        return world.scene().CreateObject(name, parent != nullptr ? &parent->transform() : nullptr);
    }
    engine::World world;
};

TEST_F(Hierarchy, LookupsWalkDepthFirstInChildOrder) {
    auto& root = Make("Root");
    auto& a = Make("A", &root);
    auto& a1 = Make("Target", &a);
    auto& b = Make("Target", &root);
    a1.AddComponent<engine::Camera>();
    b.AddComponent<engine::Camera>();
    root.AddComponent<engine::Camera>();

    // The name search counts the object it starts from, but the component search leaves out Root's
    // own camera.
    EXPECT_EQ(OrrUtils::FindChildWithNameRecursively(root.transform(), "Root"), &root);
    // a1 lies deeper than b but under an earlier child, so walking level by level would have found
    // b first.
    EXPECT_EQ(OrrUtils::FindChildWithNameRecursively(root.transform(), "Target"), &a1);
    EXPECT_EQ(OrrUtils::FindChildWithNameRecursively(root.transform(), "target"), nullptr);
    EXPECT_EQ(OrrUtils::GetAllChildrenOfTypeRecursively<engine::Camera>(root.transform()),
              (std::vector<engine::Camera*>{a1.GetComponent<engine::Camera>(),
                                            b.GetComponent<engine::Camera>()}));
    EXPECT_EQ(OrrUtils::GetChildren(root), (std::vector<engine::SceneObject*>{&a, &b}));
    try {
        OrrUtils::GetChildren(b);
        FAIL() << "expected an error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "The parent has no child");
    }
}

TEST_F(Hierarchy, DestroyingChildrenStopsAfterFifty) {
    // 50 is the most that passes without an error; each round makes a new parent.
    for (int count : {50, 51}) {
        auto& parent = Make("Parent");
        for (int i = 0; i < count; ++i) {
            Make("c" + std::to_string(i), &parent);
        }
        if (count == 50) {
            OrrUtils::DestroyAllChildernImmediately(parent.transform());
            EXPECT_EQ(parent.transform().childCount(), 0u);
        } else {
            try {
                OrrUtils::DestroyAllChildern(parent.transform());
                FAIL() << "expected an error";
            } catch (const std::runtime_error& e) {
                EXPECT_STREQ(e.what(), "parent has more than 50 children!!\ndeleted the first 50");
            }
            EXPECT_EQ(parent.transform().childCount(), 51u);  // still attached until frame end
            // The error is thrown after the first 50 were marked for destruction, so c0 to c49 go
            // here and c50 is left.
            world.scene().DestroyPending();
            ASSERT_EQ(parent.transform().childCount(), 1u);
            EXPECT_EQ(parent.transform().GetChild(0).gameObject().name(), "c50");
        }
    }
}

TEST_F(Hierarchy, ResetTransformAndPositions) {
    auto& o = Make("O");
    o.transform().SetLocalPosition({1, 2, 3});
    o.transform().SetLocalEulerAngles({0, 90, 0});
    o.transform().SetLocalScale({2, 2, 2});
    EXPECT_EQ(OrrUtils::ToZs(OrrUtils::ToPositions({&o.transform()})), std::vector<float>{3});
    OrrUtils::ResetTransform(o.transform());
    EXPECT_EQ(o.transform().localPosition(), glm::vec3(0));
    EXPECT_EQ(o.transform().localScale(), glm::vec3(1));
    // The constructor takes w first, so this is the identity.
    EXPECT_EQ(o.transform().localRotation(), glm::quat(1, 0, 0, 0));
}

TEST(OrrUtils, SlerpPathRunsFromSourceToDestinationAboveTheLine) {
    const glm::vec3 s(0, 0, 0), d(4, 0, 0);
    const auto path = OrrUtils::GenerateSlerpPath(s, d, 5, 2.0f);
    ASSERT_EQ(path.size(), 5u);
    EXPECT_NEAR(glm::distance(path.front(), s), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::distance(path.back(), d), 0.0f, 1e-5f);
    EXPECT_GT(path[2].y, 0.0f);  // the arc bulges upward
    EXPECT_NEAR(path[2].x, 2.0f, 1e-4f);
    EXPECT_TRUE(OrrUtils::GenerateSlerpPath(s, d, 0, 1.0f).empty());
}

class Turner : public engine::Component {};

TEST(OrrUtils, TimedRotationEndsExactlyOnTarget) {
    engine::World world;
    auto& o = world.scene().CreateObject("O");
    auto& turner = o.AddComponent<Turner>();
    world.scene().GoLive();

    // No Step follows, so the routine's first step has to run inside StartRoutine.
    turner.StartRoutine(OrrUtils::LerpRotationNoFollowLinear(o.transform(), {0, 90, 0}, 0.0f));
    EXPECT_NEAR(o.transform().eulerAngles().y, 90.0f, 1e-3f);  // duration 0: on its first step

    turner.StartRoutine(OrrUtils::LerpRotationNoFollowLinear(o.transform(), {0, 180, 0}, 0.5f));
    // 15 frames are half of the 0.5 s, so the heading is near 135; a frame is worth 3 degrees,
    // well inside the bounds.
    for (int i = 0; i < 15; ++i) {
        world.Step(1.0 / 60.0);
    }
    // Part way: a blend between the two headings.
    EXPECT_GT(o.transform().eulerAngles().y, 110.0f);
    EXPECT_LT(o.transform().eulerAngles().y, 160.0f);
    o.transform().SetEulerAngles({0, 0, 0});  // overwritten on the next step
    // 35 frames in all outlast the 30 the turn needs, so the routine has ended and been dropped.
    for (int i = 0; i < 20; ++i) {
        world.Step(1.0 / 60.0);
    }
    EXPECT_NEAR(o.transform().eulerAngles().y, 180.0f, 1e-3f);
    EXPECT_EQ(world.routines().Count(), 0u);
}

}  // namespace
