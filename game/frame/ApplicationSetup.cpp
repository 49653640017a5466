/*
 * Passes the header's frame rate constant to the world's clock in Awake.
 */
#include "game/frame/ApplicationSetup.h"

#include "engine/core/World.h"

void ApplicationSetup::Awake() {
    world().time().SetTargetFrameRate(TARGET_FRAME_RATE);
}
