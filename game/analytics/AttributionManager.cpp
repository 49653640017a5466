/*
 * Takes the install-attribution service through its start-up and then serves as the listener for
 * its later reports. Each report goes two ways: a fixed line to the engine log, and the service's
 * own text back to the service's log. The two success reports are also run through the service's
 * converter, whose result is dropped.
 */
#include "game/analytics/AttributionManager.h"

#include <cstdlib>
#include <optional>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/scene/Fields.h"
#include "game/analytics/IAttributionService.h"
#include "game/analytics/OutsideServices.h"

namespace {

// Opens the attribution lines of the log.
void LogLine(std::string_view what) {
    engine::Log::Info("AT:" + std::string(what));
}

}  // namespace

void AttributionManager::Describe(engine::scene::FieldsOf<AttributionManager>& f) {
    f.Field("devkey", &AttributionManager::devkey).Field("debugLog", &AttributionManager::debugLog);
}

void AttributionManager::Start() {
    const char* fromEnvironment = std::getenv(DEVKEY_VARIABLE);
    // getenv gives null for a variable that is not set; the second test treats one set to "" the
    // same way, so the scene's devkey is used in both cases.
    const bool overridden = fromEnvironment != nullptr && *fromEnvironment != '\0';
    // No copy is made: key views either the environment's text or devkey itself.
    const std::string_view key = overridden ? std::string_view(fromEnvironment) : devkey;
    IAttributionService& attribution = OutsideServices::Attribution();
    // Set before InitSDK so that the debug mode already holds while the service initialises.
    attribution.SetIsDebug(debugLog);
    attribution.InitSDK(key, std::nullopt, this);
    attribution.StartSDK();
}

void AttributionManager::onConversionDataSuccess(std::string_view conversionData) {
    LogLine(" conversion data success");
    IAttributionService& attribution = OutsideServices::Attribution();
    attribution.Log("onConversionDataSuccess", conversionData);
    // Converted as the service expects of its listener; the game has no use for the values yet.
    attribution.ConversionDataToDictionary(conversionData);
}

void AttributionManager::onConversionDataFail(std::string_view error) {
    LogLine(" conversion data failed");
    OutsideServices::Attribution().Log("onConversionDataFail", error);
}

void AttributionManager::onAppOpenAttribution(std::string_view attributionData) {
    LogLine(" app open attribution success");
    IAttributionService& attribution = OutsideServices::Attribution();
    attribution.Log("onAppOpenAttribution", attributionData);
    attribution.ConversionDataToDictionary(attributionData);
}

void AttributionManager::onAppOpenAttributionFailure(std::string_view error) {
    LogLine(" app open attribution failed");
    OutsideServices::Attribution().Log("onAppOpenAttributionFailure", error);
}
