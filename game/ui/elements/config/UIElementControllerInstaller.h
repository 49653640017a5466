#pragma once

#include "engine/di/Installer.h"
#include "engine/scene/FieldsFwd.h"

namespace Tessel::uielementcontroller::config {

class UIElementControllerCollection;

// Registers the library in its scope (the scene's): the controller, the use-case manager and the
// repository, each one shared instance made on first need with its collaborator filled in, and
// the scene's UIElementControllerCollection.
class UIElementControllerInstaller : public engine::di::Installer {
public:
    void InstallBindings(engine::di::Scope& container) override;
    static void Describe(engine::scene::FieldsOf<UIElementControllerInstaller>& f);

private:
    UIElementControllerCollection* collection = nullptr;
};

}  // namespace Tessel::uielementcontroller::config
