/*
 * Picks, on each request, between a service put in place through Use and the local one. The choice
 * is made separately for the three services, from pointers that start as null. The objects behind
 * those pointers still belong to the caller of Use.
 */
#include "game/analytics/OutsideServices.h"

#include "game/analytics/AnalyticsFile.h"
#include "game/analytics/LocalAnalyticsService.h"
#include "game/analytics/LocalAttributionService.h"
#include "game/analytics/LocalSocialService.h"

namespace {

struct LocalServices {
    // Declared first because the services below hold references to it: members are built in this
    // order and destroyed in reverse.
    AnalyticsFile file;
    LocalAnalyticsService analytics{file};
    LocalAttributionService attribution{file};
    LocalSocialService social{file};
};

LocalServices& Local() {
    // Built on the first request that needs a local service, and kept for the rest of the process
    // along with its state.
    static LocalServices services;
    return services;
}

struct InUse {
    IAnalyticsService* analytics = nullptr;
    IAttributionService* attribution = nullptr;
    ISocialService* social = nullptr;
};

InUse& Current() {
    static InUse inUse;
    return inUse;
}

}  // namespace

IAnalyticsService& OutsideServices::Analytics() {
    IAnalyticsService* chosen = Current().analytics;
    return chosen != nullptr ? *chosen : Local().analytics;
}

IAttributionService& OutsideServices::Attribution() {
    IAttributionService* chosen = Current().attribution;
    return chosen != nullptr ? *chosen : Local().attribution;
}

ISocialService& OutsideServices::Social() {
    ISocialService* chosen = Current().social;
    return chosen != nullptr ? *chosen : Local().social;
}

void OutsideServices::Use(IAnalyticsService* analytics, IAttributionService* attribution,
                          ISocialService* social) {
    // Replaces all three at once: Use(&a, nullptr, nullptr) also drops any social or attribution
    // service set earlier.
    Current() = InUse{analytics, attribution, social};
}
