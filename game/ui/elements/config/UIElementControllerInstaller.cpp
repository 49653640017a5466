/*
 * Wires the element binding library together inside a dependency scope. A request for the
 * controller resolves the manager, which resolves the repository, which resolves the scene's
 * collection, so one request builds the whole chain. Each link is a plain pointer set right after
 * construction and before the object is handed out.
 */
#include "game/ui/elements/config/UIElementControllerInstaller.h"

#include <memory>

#include "engine/scene/Fields.h"
#include "game/frame/GivenInstance.h"
#include "game/ui/elements/config/UIElementControllerCollection.h"
#include "game/ui/elements/controller/UIElementControllerImp.h"
#include "game/ui/elements/data/repository/UIElementControllerRepoImp.h"
#include "game/ui/elements/domain/usecase/UIElementControllerManagerImp.h"

namespace Tessel::uielementcontroller::config {

void UIElementControllerInstaller::Describe(
    engine::scene::FieldsOf<UIElementControllerInstaller>& f) {
    f.Field("collection", &UIElementControllerInstaller::collection);
}

void UIElementControllerInstaller::InstallBindings(engine::di::Scope& container) {
    using controller::UIElementController;
    using domain::repository::UIElementControllerRepo;
    using domain::usecase::UIElementControllerManager;
    // The manager is bound further down, yet this order works because the lambda runs on first
    // need and not during registration.
    container.BindCreated<UIElementController>([](engine::di::Scope& s) {
        auto imp = std::make_shared<controller::UIElementControllerImp>();
        imp->uIElementControllerManager =
            s.Resolve<UIElementControllerManager>("UIElementControllerImp");
        return imp;
    });
    container.BindCreated<UIElementControllerManager>([](engine::di::Scope& s) {
        auto imp = std::make_shared<domain::usecase::UIElementControllerManagerImp>();
        // The pointer does not own the repository, so the repository has to outlive this manager.
        imp->uIElementControllerRepo =
            s.Resolve<UIElementControllerRepo>("UIElementControllerManagerImp");
        return imp;
    });
    container.BindCreated<UIElementControllerRepo>([](engine::di::Scope& s) {
        auto imp = std::make_shared<data::repository::UIElementControllerRepoImp>();
        imp->collection = s.Resolve<UIElementControllerCollection>("UIElementControllerRepoImp");
        return imp;
    });
    // The collection already exists as a scene component, so it is bound as a given instance
    // instead of being created like the other three.
    BindGiven(container, "collection", collection);
}

}  // namespace Tessel::uielementcontroller::config
