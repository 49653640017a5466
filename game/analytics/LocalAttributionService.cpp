/*
 * Writes the attribution calls to the analytics file as JSON objects marked "attribution", and
 * converts service texts into flat dictionaries without touching the file. The listener given to
 * InitSDK is neither kept nor called.
 */
#include "game/analytics/LocalAttributionService.h"

#include <nlohmann/json.hpp>

#include "engine/core/JsonText.h"
#include "game/analytics/AnalyticsFile.h"

namespace {

// Opens the object and leaves it open; the caller adds its keys and closes it with EndObject.
engine::JsonText& Call(engine::JsonText& body, std::string_view call) {
    return body.BeginObject().Key("sdk").String("attribution").Key("call").String(call);
}

}  // namespace

void LocalAttributionService::SetIsDebug(bool isDebug) {
    engine::JsonText body;
    file_.Record(Call(body, "setIsDebug").Key("isDebug").Bool(isDebug).EndObject());
}

void LocalAttributionService::InitSDK(std::string_view devKey,
                                      std::optional<std::string_view> appId,
                                      IConversionDataListener*) {
    engine::JsonText body;
    // The key is reduced to a yes or no here, so its text never reaches the file; an empty key
    // counts as not given.
    Call(body, "initSDK").Key("devKeyGiven").Bool(!devKey.empty()).Key("appId");
    if (appId) {
        body.String(*appId);
    } else {
        body.Null();
    }
    file_.Record(body.EndObject());
}

void LocalAttributionService::StartSDK() {
    engine::JsonText body;
    file_.Record(Call(body, "startSDK").EndObject());
}

void LocalAttributionService::Log(std::string_view methodName, std::string_view text) {
    engine::JsonText body;
    file_.Record(
        Call(body, "log").Key("method").String(methodName).Key("text").String(text).EndObject());
}

std::map<std::string, std::string> LocalAttributionService::ConversionDataToDictionary(
    std::string_view text) {
    std::map<std::string, std::string> dictionary;
    // The last argument turns exceptions off: a malformed text gives a discarded value, which is
    // not an object and so ends in the empty dictionary below.
    const nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
    if (!parsed.is_object()) {
        return dictionary;
    }
    for (const auto& [key, value] : parsed.items()) {
        // Strings are stored without their quotes, other values as their JSON text:
        // {"a":"x","b":5,"c":null} gives a = x, b = 5 and c = null, all as strings.
        dictionary.emplace(key, value.is_string() ? value.get<std::string>() : value.dump());
    }
    return dictionary;
}
