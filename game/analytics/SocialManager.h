#pragma once

#include "engine/core/Component.h"

// Starts the social service at creation: only activates the app when the service is already
// initialised (a scene loaded again), else initialises it. Once initialised, the app is
// activated and announced; while the service's own screens cover the game, the game stands
// still (time scale 0).
class SocialManager : public engine::Component {
public:
    void InitCallback();
    void OnHideGame(bool isGameShown);

protected:
    void Awake() override;
};
