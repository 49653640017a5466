#pragma once

#include "engine/di/Installer.h"

// Registers the miner's own components, each found in the miner's tree.
class PlayerMonoInstaller : public engine::di::Installer {
public:
    void InstallBindings(engine::di::Scope& container) override;
};
