/*
 * Records the social calls in the analytics file as JSON objects marked "social". Init also
 * completes on the spot: it records itself, marks the service initialised and then runs the
 * completion callback before returning, so whatever the callback records comes after the "init"
 * object.
 */
#include "game/analytics/LocalSocialService.h"

#include "engine/core/JsonText.h"
#include "game/analytics/AnalyticsFile.h"

namespace {

engine::JsonText& Call(engine::JsonText& body, std::string_view call) {
    return body.BeginObject().Key("sdk").String("social").Key("call").String(call);
}

}  // namespace

void LocalSocialService::Init(InitDelegate onInitComplete, HideDelegate,
                              std::optional<std::string_view> authResponse) {
    engine::JsonText body;
    Call(body, "init").Key("authResponse");
    if (authResponse) {
        body.String(*authResponse);
    } else {
        body.Null();
    }
    file_.Record(body.EndObject());
    // Must come before the callback, which may ask IsInitialized, as SocialManager does, and would
    // otherwise take the start for a failure.
    initialized_ = true;
    // Calling an empty std::function would throw, so a missing callback is skipped.
    if (onInitComplete) {
        onInitComplete();
    }
}

void LocalSocialService::ActivateApp() {
    engine::JsonText body;
    file_.Record(Call(body, "activateApp").EndObject());
}

void LocalSocialService::LogAppEvent(std::string_view logEvent, std::optional<float> valueToSum,
                                     const Parameters* parameters) {
    engine::JsonText body;
    Call(body, "logAppEvent").Key("event").String(logEvent).Key("valueToSum");
    if (valueToSum) {
        body.Float(*valueToSum);
    } else {
        body.Null();
    }
    body.Key("parameters");
    // A null pointer is written as null and an empty map as {}, which keeps "none given" apart
    // from "given but empty".
    if (parameters != nullptr) {
        body.BeginObject();
        for (const auto& [key, value] : *parameters) {
            body.Key(key).String(value);
        }
        body.EndObject();
    } else {
        body.Null();
    }
    file_.Record(body.EndObject());
}
