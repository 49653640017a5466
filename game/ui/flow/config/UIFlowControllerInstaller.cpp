/*
 * Wires the panel flow library into a scope as a chain: controller on manager, manager on
 * repository, repository on the scene's UICollection. Each factory resolves the next link only
 * when it runs, so the collection can be bound last.
 */
#include "game/ui/flow/config/UIFlowControllerInstaller.h"

#include <memory>

#include "engine/scene/Fields.h"
#include "game/frame/GivenInstance.h"
#include "game/ui/flow/config/UICollection.h"
#include "game/ui/flow/controller/UIFlowControllerImp.h"
#include "game/ui/flow/data/repository/UIFlowRepoImp.h"
#include "game/ui/flow/domain/usecase/UIFlowManagerImp.h"

namespace Tessel::uiFlowController::config {

void UIFlowControllerInstaller::Describe(engine::scene::FieldsOf<UIFlowControllerInstaller>& f) {
    f.Field("_uiCollection", &UIFlowControllerInstaller::_uiCollection);
}

void UIFlowControllerInstaller::InstallBindings(engine::di::Scope& container) {
    using controller::UIFlowController;
    using domain::repository::UIFlowRepo;
    using domain::usecase::UIFlowManager;
    // The string given to Resolve names the class being built, not the one asked for. The new
    // object keeps a plain pointer to what it resolved, which therefore has to outlive it.
    container.BindCreated<UIFlowController>([](engine::di::Scope& s) {
        return std::make_shared<controller::UIFlowControllerImp>(
            s.Resolve<UIFlowManager>("UIFlowControllerImp"));
    });
    container.BindCreated<UIFlowManager>([](engine::di::Scope& s) {
        return std::make_shared<domain::usecase::UIFlowManagerImp>(
            s.Resolve<UIFlowRepo>("UIFlowManagerImp"));
    });
    container.BindCreated<UIFlowRepo>([](engine::di::Scope& s) {
        return std::make_shared<data::repository::UIFlowRepoImp>(
            s.Resolve<UICollection>("UIFlowRepoImp"));
    });
    BindGiven(container, "_uiCollection", _uiCollection);
}

}  // namespace Tessel::uiFlowController::config
