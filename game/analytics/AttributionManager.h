#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/scene/FieldsFwd.h"
#include "game/analytics/IConversionDataListener.h"

// Starts the install-attribution service when it starts (debug switch, initialisation with the
// developer key and itself as the listener, start) and logs what the service later reports.
// The developer key is configuration: the scene's `devkey`, which the environment variable
// DEVKEY_VARIABLE overrides when it is set and not empty. It is passed to the service only,
// never logged, traced or recorded.
class AttributionManager : public engine::Component, public IConversionDataListener {
public:
    static constexpr const char* DEVKEY_VARIABLE = "GEM_ATTRIBUTION_DEVKEY";

    void onConversionDataSuccess(std::string_view conversionData) override;
    void onConversionDataFail(std::string_view error) override;
    void onAppOpenAttribution(std::string_view attributionData) override;
    void onAppOpenAttributionFailure(std::string_view error) override;

    static void Describe(engine::scene::FieldsOf<AttributionManager>& f);

protected:
    void Start() override;

private:
    std::string devkey;
    bool debugLog = false;
};
