/*
 * Puts five component types into the scene registry, each under a string equal to its class name;
 * scene data looks types up by that string, so it must survive a class rename.
 */
#include "game/analytics/AnalyticsTypes.h"

#include "engine/scene/Registry.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/analytics/AttributionManager.h"
#include "game/analytics/DontDestroyOnLoad.h"
#include "game/analytics/FPSCounter.h"
#include "game/analytics/SocialManager.h"

void RegisterAnalyticsTypes(engine::scene::Registry& r) {
    r.Component<AnalyticsManager>("AnalyticsManager");
    r.Component<AttributionManager>("AttributionManager");
    r.Component<SocialManager>("SocialManager");
    r.Component<FPSCounter>("FPSCounter");
    r.Component<DontDestroyOnLoad>("DontDestroyOnLoad");
}
