/*
 * Checks a patrol that carries a boat from point to point in world space. Scene writes one marker
 * object per point and lists their names for the component, and Visits steps frames and records
 * which points the boat lands on, in order. The tests then cover full rounds and patrols with too
 * few distinct points to move between.
 */
#include "game/util/MoveTowardPositions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "game/composition/GameTypes.h"
#include "tests/support/RuntimeFixture.h"

namespace {

// A boat under a turned parent patrolling marker objects given as world points.
std::string Scene(const std::vector<glm::vec3>& points) {
    std::string markers;
    std::string paths;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const glm::vec3& p = points[i];
        markers += R"(, {"name": "P)" + std::to_string(i) + R"(", "position": [)" +
                   std::to_string(p.x) + "," + std::to_string(p.y) + "," + std::to_string(p.z) +
                   "]}";
        paths += (i > 0 ? ", \"P" : "\"P") + std::to_string(i) + "\"";
    }
    // The boat has no position of its own, so it starts at Bay's (3, 0, 3).
    return R"({"objects": [{"name": "Bay", "position": [3, 0, 3], "rotation": [0, 90, 0],
      "children": [{"name": "Boat"}]},
      {"name": "Patrol", "components": [{"type": "MoveTowardPositions", "trans": "Bay/Boat",
        "speed": 2, "ease": "Linear", "positionTransforms": [)" +
           paths + "]}]}" + markers + "]}";
}

// The points the boat comes to rest on, in order, over `seconds`.
std::vector<int> Visits(testing_support::RuntimeFixture& fixture,
                        const std::vector<glm::vec3>& points, double seconds) {
    engine::Transform& boat = fixture.Object("Bay/Boat").transform();
    std::vector<int> visits;
    for (double t = 0; t < seconds; t += testing_support::RuntimeFixture::STEP) {
        fixture.Frames(1);
        for (std::size_t i = 0; i < points.size(); ++i) {
            // A frame covers 2 / 60, about 0.033 units, far more than the tolerance, so a point
            // counts only when a frame ends on it. Comparing with the last visit keeps a boat that
            // stays there from being listed again.
            if (glm::length(boat.position() - points[i]) < 1e-3f &&
                (visits.empty() || visits.back() != static_cast<int>(i))) {
                visits.push_back(static_cast<int>(i));
            }
        }
    }
    return visits;
}

TEST(MoveTowardPositions, VisitsThePointsInOrderAndGoesRoundAgain) {
    const std::vector<glm::vec3> points = {{3, 0, 3}, {7, 0, 3}, {7, 1, 7}};
    testing_support::RuntimeFixture fixture(GameRegistry());
    fixture.Load(Scene(points));
    // Moving the markers later changes nothing: the points were copied at start.
    fixture.Object("P1").transform().SetPosition({-50, 0, 0});
    // It starts on point 0; a round 0 → 1 → 2 → 0 is 4 + 4.12 + 5.66 units at 2 a second, about
    // 6.9 seconds.
    EXPECT_EQ(Visits(fixture, points, 15.0), (std::vector<int>{0, 1, 2, 0, 1, 2, 0}));
}

TEST(MoveTowardPositions, DegeneratePatrolsStayPutAndKeepRunning) {
    const std::vector<std::vector<glm::vec3>> patrols = {{}, {{3, 0, 3}}, {{5, 0, 3}, {5, 0, 3}}};
    for (const auto& points : patrols) {
        SCOPED_TRACE(points.size());
        testing_support::RuntimeFixture fixture(GameRegistry());
        fixture.Load(Scene(points));
        fixture.Seconds(3.0);
        // With no points the boat keeps its own place.
        const glm::vec3 rest = points.empty() ? glm::vec3(3, 0, 3) : points[0];
        EXPECT_LT(glm::length(fixture.Object("Bay/Boat").transform().position() - rest), 1e-3f);
    }
}

}  // namespace
