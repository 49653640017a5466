/*
 * Turns each analytics call into one JSON object and hands it to the shared analytics file. Every
 * object opens with the same two keys, "sdk" and "call", so that its lines can be told from those
 * of the other services, and the arguments follow in a fixed order.
 */
#include "game/analytics/LocalAnalyticsService.h"

#include "engine/core/JsonText.h"
#include "game/analytics/AnalyticsFile.h"

namespace {

// Leaves the object open and returns the same builder, so the caller can chain its own keys and
// must finish with EndObject.
engine::JsonText& Call(engine::JsonText& body, std::string_view call) {
    return body.BeginObject().Key("sdk").String("analytics").Key("call").String(call);
}

std::string_view StatusName(ProgressionStatus status) {
    switch (status) {
        case ProgressionStatus::Start:
            break;
    }
    // Reached by Start through the break. Without a default in the switch, a compiler can warn
    // when a new status has no case; until it gets one, it would be written as "start".
    return "start";
}

}  // namespace

void LocalAnalyticsService::Initialize() {
    engine::JsonText body;
    file_.Record(Call(body, "initialize").EndObject());
}

void LocalAnalyticsService::NewResourceEvent(ResourceFlowType flowType, std::string_view currency,
                                             float amount, std::string_view itemType,
                                             std::string_view itemId) {
    engine::JsonText body;
    Call(body, "resourceEvent")
        .Key("flowType")
        .String(flowType == ResourceFlowType::Source ? "source" : "sink")
        .Key("currency")
        .String(currency)
        .Key("amount")
        .Float(amount)
        .Key("itemType")
        .String(itemType)
        .Key("itemId")
        .String(itemId);
    file_.Record(body.EndObject());
}

void LocalAnalyticsService::NewProgressionEvent(ProgressionStatus status,
                                                std::string_view progression, int score) {
    engine::JsonText body;
    Call(body, "progressionEvent")
        .Key("status")
        .String(StatusName(status))
        .Key("progression")
        .String(progression)
        .Key("score")
        .Int(score);
    file_.Record(body.EndObject());
}
