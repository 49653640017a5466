#pragma once

#include "engine/di/Installer.h"
#include "engine/scene/FieldsFwd.h"

class ExpandCollisionManager;
class ExpandDSSO;
class ExpandGateManager;
class ExpandManager;

// Registers one gate's parts in the gate's own scope: its payment, its state record, its price
// keeper and the manager of its objects.
class ExpandInstaller : public engine::di::Installer {
public:
    void InstallBindings(engine::di::Scope& container) override;
    static void Describe(engine::scene::FieldsOf<ExpandInstaller>& f);

private:
    ExpandCollisionManager* expandCollisionManager = nullptr;
    ExpandManager* expandManager = nullptr;
    ExpandDSSO* expandDSSO = nullptr;
    ExpandGateManager* expandGateManager = nullptr;
};
