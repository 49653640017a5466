#pragma once

#include <string_view>

// Receives what the install-attribution service learns about how the game was installed or
// opened, each as the service's own text. Called on the main thread.
class IConversionDataListener {
public:
    virtual ~IConversionDataListener() = default;

    virtual void onConversionDataSuccess(std::string_view conversionData) = 0;
    virtual void onConversionDataFail(std::string_view error) = 0;
    virtual void onAppOpenAttribution(std::string_view attributionData) = 0;
    virtual void onAppOpenAttributionFailure(std::string_view error) = 0;
};
