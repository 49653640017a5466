#pragma once

#include "engine/di/Installer.h"
#include "engine/scene/FieldsFwd.h"
#include "game/player/charactercontroller/config/ImplementationType.h"

namespace Tessel::tsCharacterController::config {

class TransformImpCollection;
class EngineCharacterControllerImpCollection;

// Wires the character controller library in the scene scope: the controller and the use-case
// manager as created objects, and the repository chosen by implementationType with its settings.
class TSCharacterControllerInstaller : public engine::di::Installer {
public:
    using ImplementationType = config::ImplementationType;

    void InstallBindings(engine::di::Scope& container) override;
    static void Describe(engine::scene::FieldsOf<TSCharacterControllerInstaller>& f);
    void CheckSceneData(engine::scene::DataCheck& check) const override;

private:
    ImplementationType implementationType = ImplementationType::EngineCharacterController;
    TransformImpCollection* transformImpCollection = nullptr;
    EngineCharacterControllerImpCollection* engineCharacterControllerImpCollection = nullptr;
};

}  // namespace Tessel::tsCharacterController::config
