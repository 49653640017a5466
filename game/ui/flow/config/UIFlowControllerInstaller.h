#pragma once

#include "engine/di/Installer.h"
#include "engine/scene/FieldsFwd.h"

namespace Tessel::uiFlowController::config {

class UICollection;

// Registers the library in its scope (the scene's): the controller, the use-case manager and the
// repository, each one shared instance made on first need, and the scene's UICollection.
class UIFlowControllerInstaller : public engine::di::Installer {
public:
    void InstallBindings(engine::di::Scope& container) override;
    static void Describe(engine::scene::FieldsOf<UIFlowControllerInstaller>& f);

private:
    UICollection* _uiCollection = nullptr;
};

}  // namespace Tessel::uiFlowController::config
