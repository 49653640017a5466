/*
 * Looks services up in a world by their type: Find answers null for a type with no service, while
 * Service throws a std::logic_error whose text holds the qualified type name. Providing null takes
 * an earlier service away again.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/core/World.h"

namespace world_services_test {

struct Bellows {};

std::string MissingMessage(const engine::World& world) {
    try {
        world.Service<Bellows>();
    } catch (const std::logic_error& e) {
        return e.what();
    }
    // Reached when nothing is thrown; the text holds no type name, so the searches for one fail.
    return "no error";
}

TEST(WorldServices, AServiceAskedForButNotProvidedFailsNamingIt) {
    engine::World world;
    EXPECT_EQ(world.Find<Bellows>(), nullptr);
    EXPECT_NE(MissingMessage(world).find("world_services_test::Bellows"), std::string::npos)
        << MissingMessage(world);

    Bellows bellows;
    world.Provide(&bellows);
    EXPECT_EQ(&world.Service<Bellows>(), &bellows);

    // Withdrawn (a back end that shuts down) it is missing again.
    world.Provide<Bellows>(nullptr);
    EXPECT_NE(MissingMessage(world).find("world_services_test::Bellows"), std::string::npos);
}

}  // namespace world_services_test
