#include "game/composition/ManagersMonoInstaller.h"

#include <gtest/gtest.h>

#include <string>

#include "game/composition/GameTypes.h"
#include "tests/support/RuntimeFixture.h"

namespace {

// The shared installer left empty: the load names every field, in the order the managers are
// registered, with the type each is registered as (the ad manager as the scene's IAdManager).
TEST(SharedInstaller, NamesEveryEmptyFieldInRegistrationOrderWithTheTypeItRegisters) {
    testing_support::RuntimeFixture fixture{GameRegistry()};
    std::string message = "loaded";
    try {
        fixture.Load(R"({"objects": [{"name": "Managers", "components": [
            {"type": "ManagersMonoInstaller"}]}]})");
    } catch (const std::exception& e) {
        message = e.what();
    }
    std::size_t at = 0;
    for (const char* problem : {
             "installer field pool is empty; it must name the Pool to register",
             "installer field economyManager is empty; it must name the EconomyManager",
             "installer field adManager_Fake is empty; it must name the IAdManager to register",
             "installer field joystick is empty; it must name the engine::ui::Joystick",
             "installer field playerAnimationManager is empty; it must name the "
             "PlayerAnimationManager",
         }) {
        const std::size_t found = message.find(problem, at);
        ASSERT_NE(found, std::string::npos) << problem << "\nafter " << at << " of: " << message;
        at = found;
    }
}

}  // namespace
