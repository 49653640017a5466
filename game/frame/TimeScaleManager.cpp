#include "game/frame/TimeScaleManager.h"

#include "engine/core/World.h"

void TimeScaleManager::Pause() {
    world().time().SetTimeScale(0.0f);
}

void TimeScaleManager::Resume() {
    world().time().SetTimeScale(1.0f);
}
