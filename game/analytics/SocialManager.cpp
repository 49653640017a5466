/*
 * Brings the social service up when the component awakes and turns the service's screen reports
 * into game time. A first start goes through Init and ends in InitCallback, which activates the
 * app; when the service is already up, Awake activates it directly and announces nothing.
 */
#include "game/analytics/SocialManager.h"

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/analytics/ISocialService.h"
#include "game/analytics/OutsideServices.h"

namespace {

// Opens the social lines of the log.
void LogLine(std::string_view what) {
    engine::Log::Info("SO:" + std::string(what));
}

}  // namespace

void SocialManager::Awake() {
    ISocialService& social = OutsideServices::Social();
    if (social.IsInitialized()) {
        social.ActivateApp();
        return;
    }
    // The callback may run before Init returns, as it does with the local service, so nothing it
    // needs may be set up after this call.
    social.Init([this] { InitCallback(); }, [this](bool isGameShown) { OnHideGame(isGameShown); },
                std::nullopt);
}

void SocialManager::InitCallback() {
    LogLine(" InitCallback called");
    ISocialService& social = OutsideServices::Social();
    if (social.IsInitialized()) {
        social.ActivateApp();
        social.LogAppEvent("App initialized and activated", std::nullopt, nullptr);
        LogLine(" App initialized and activated ");
    } else {
        LogLine(" Failed to initialize the social service");
    }
}

void SocialManager::OnHideGame(bool isGameShown) {
    LogLine(" OnHideGame called");
    // Coming back sets the scale to 1 whatever it was before the game was covered.
    world().time().SetTimeScale(isGameShown ? 1.0f : 0.0f);
}
