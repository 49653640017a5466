#pragma once

#include <string_view>

// Which way coins went in a resource event.
enum class ResourceFlowType { Source, Sink };

// The stage of a progression that a progression event reports; the game reports only starts
// (a level reached starts the next one).
enum class ProgressionStatus { Start };

// The analytics service the game reports to: coin flows and progression. The service takes its
// keys and its lists of valid currencies and item types from its own configuration; no call
// returns anything the game uses.
class IAnalyticsService {
public:
    virtual ~IAnalyticsService() = default;

    virtual void Initialize() = 0;
    virtual void NewResourceEvent(ResourceFlowType flowType, std::string_view currency,
                                  float amount, std::string_view itemType,
                                  std::string_view itemId) = 0;
    virtual void NewProgressionEvent(ProgressionStatus status, std::string_view progression,
                                     int score) = 0;
};
