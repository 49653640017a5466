#include "game/frame/TimeScaleManager.h"

#include "engine/core/JsonText.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"

namespace {

// A "time" line of the trace: the game's time scale was set.
void TraceTimeScale(float scale) {
    if (!engine::Trace::Enabled()) {
        return;
    }
    engine::JsonText body;
    engine::Trace::Emit("time", body.BeginObject().Key("scale").Float(scale).EndObject());
}

}  // namespace

void TimeScaleManager::Pause() {
    world().time().SetTimeScale(0.0f);
    TraceTimeScale(0.0f);
}

void TimeScaleManager::Resume() {
    world().time().SetTimeScale(1.0f);
    TraceTimeScale(1.0f);
}
