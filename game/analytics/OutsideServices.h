#pragma once

class IAnalyticsService;
class IAttributionService;
class ISocialService;

// The process-wide slot through which the game reaches the outside services: the analytics, the
// install-attribution and the social service live as long as the process, like the services
// themselves. They are the local ones, which write to the analytics file, unless a test puts
// its own in their place.
class OutsideServices {
public:
    static IAnalyticsService& Analytics();
    static IAttributionService& Attribution();
    static ISocialService& Social();

    // Puts the given services in place; a null one puts the local one back.
    static void Use(IAnalyticsService* analytics, IAttributionService* attribution,
                    ISocialService* social);
};
