#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <random>
#include <set>
#include <string>
#include <utility>

#include "engine/physics/PhysicsWorld.h"
#include "tests/engine/physics/PhysicsTestTypes.h"
#include "tests/support/RuntimeFixture.h"

namespace {

using physics_testing::Heard;
using testing_support::RuntimeFixture;

constexpr int BALLS = 12;
constexpr float RADIUS = 0.26f;  // no two grid points of 0.1 lie near 2 x RADIUS apart

// Trigger balls, each under a holder of its own, all under one field. The step looks only at what
// changed since the last one: balls that moved themselves, balls whose holder or the whole field
// moved, balls switched off and on, and balls that never move at all.
std::string Balls() {
    std::string objects;
    for (int i = 0; i < BALLS; ++i) {
        objects += (i == 0 ? "" : ",") + std::string(R"({"name": "H)") + std::to_string(i) +
                   R"(", "children": [{"name": "B)" + std::to_string(i) + R"(", "components": [
            {"type": "SphereCollider", "isTrigger": true, "radius": 0.26},
            {"type": "ContactRecorder"}]}]})";
    }
    return R"({"objects": [{"name": "Field", "children": [)" + objects + "]}]}";
}

std::pair<std::string, std::string> Ordered(std::string a, std::string b) {
    return a < b ? std::pair{a, b} : std::pair{b, a};
}

TEST(ContactsFollowChange, TheTouchingPairsAreAlwaysThoseAWholeRetestWouldFind) {
    RuntimeFixture fixture(physics_testing::PhysicsRegistry());
    fixture.Load(Balls());
    Heard().clear();
    std::mt19937 random(7);
    auto grid = [&](int cells) {
        return 0.1f * static_cast<float>(std::uniform_int_distribution<int>(0, cells)(random));
    };
    // Where each ball is in the world, kept by the test from what it set (no turns, no scales).
    glm::vec3 field{0.0f};
    glm::vec3 holder[BALLS];
    glm::vec3 ball[BALLS];
    bool active[BALLS];
    for (int i = 0; i < BALLS; ++i) {
        holder[i] = ball[i] = glm::vec3(0.0f);
        active[i] = true;
    }
    std::set<std::pair<std::string, std::string>> heard;
    for (int frame = 0; frame < 300; ++frame) {
        for (int i = 4; i < BALLS; ++i) {  // the first four never move of themselves
            const int what = std::uniform_int_distribution<int>(0, 9)(random);
            const std::string name = std::to_string(i);
            if (what == 0) {
                holder[i] = {grid(12), 0.0f, grid(12)};
                fixture.Object("Field/H" + name).transform().SetLocalPosition(holder[i]);
            } else if (what == 1) {
                ball[i] = {grid(6), grid(3), 0.0f};
                fixture.Object("Field/H" + name + "/B" + name)
                    .transform()
                    .SetLocalPosition(ball[i]);
            } else if (what == 2) {
                active[i] = !active[i];
                fixture.Object("Field/H" + name + "/B" + name).SetActive(active[i]);
                // Its contacts end; a switched-off object hears no end, nor does a partner
                // switched off in the same frame.
                std::erase_if(heard, [&](const auto& p) {
                    return !active[i] && (p.first == "B" + name || p.second == "B" + name);
                });
            }
        }
        if (frame % 50 == 49) {
            field = {grid(4), 0.0f, 0.0f};
            fixture.Object("Field").transform().SetLocalPosition(field);
        }
        fixture.Frames(1);
        for (const std::string& line : Heard()) {
            const auto sign = line.find_first_of("+-");
            const auto pair = Ordered(line.substr(0, sign), line.substr(sign + 1));
            if (line[sign] == '+') {
                heard.insert(pair);
            } else {
                heard.erase(pair);
            }
        }
        Heard().clear();
        std::set<std::pair<std::string, std::string>> expected;
        for (int i = 0; i < BALLS; ++i) {
            for (int j = i + 1; j < BALLS; ++j) {
                const glm::vec3 d = (holder[i] + ball[i]) - (holder[j] + ball[j]);
                if (active[i] && active[j] && std::sqrt(glm::dot(d, d)) < 2.0f * RADIUS) {
                    expected.insert(Ordered("B" + std::to_string(i), "B" + std::to_string(j)));
                }
            }
        }
        ASSERT_EQ(heard, expected) << "after frame " << frame;
        ASSERT_EQ(fixture.world().Service<engine::PhysicsWorld>().touchingCount(), expected.size());
    }
}

}  // namespace
