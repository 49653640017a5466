/*
 * Turns each analytics call into one JSON object and hands it to the analytics file. All calls
 * build their line in the same kept text: Call clears it and writes the opening members, the
 * caller adds its own and closes the object, and Record takes the result. Only one line can
 * therefore be under construction at a time.
 */
#include "game/analytics/LocalAnalyticsService.h"

#include "game/analytics/AnalyticsFile.h"

namespace {

std::string_view StatusName(ProgressionStatus status) {
    switch (status) {
        case ProgressionStatus::Start:
            break;
    }
    return "start";
}

}  // namespace

// Returns body_ itself with the object still open, so the caller must end it with EndObject before
// recording.
engine::JsonText& LocalAnalyticsService::Call(std::string_view call) {
    body_.Clear();
    return body_.BeginObject().Key("sdk").String("analytics").Key("call").String(call);
}

void LocalAnalyticsService::Initialize() {
    file_.Record(Call("initialize").EndObject());
}

void LocalAnalyticsService::NewResourceEvent(ResourceFlowType flowType, std::string_view currency,
                                             float amount, std::string_view itemType,
                                             std::string_view itemId) {
    // The returned reference can be dropped here, because the chain writes into body_, which is
    // closed below.
    Call("resourceEvent")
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
    file_.Record(body_.EndObject());
}

void LocalAnalyticsService::NewProgressionEvent(ProgressionStatus status,
                                                std::string_view progression, int score) {
    Call("progressionEvent")
        .Key("status")
        .String(StatusName(status))
        .Key("progression")
        .String(progression)
        .Key("score")
        .Int(score);
    file_.Record(body_.EndObject());
}
