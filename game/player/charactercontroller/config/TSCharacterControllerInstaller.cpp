/*
 * Binds a chain of three objects in the container: the controller, the use-case manager and the
 * repository, each built by a factory that resolves the next one down. implementationType decides
 * which repository is bound and which settings component goes with it, while the two upper layers
 * stay the same. Each MoveAndRotate call later runs down this chain through plain references.
 */
#include "game/player/charactercontroller/config/TSCharacterControllerInstaller.h"

#include <memory>

#include "engine/di/Scope.h"
#include "engine/scene/DataCheck.h"
#include "engine/scene/Fields.h"
#include "game/frame/GivenInstance.h"
#include "game/player/charactercontroller/config/EngineCharacterControllerImpCollection.h"
#include "game/player/charactercontroller/config/TransformImpCollection.h"
#include "game/player/charactercontroller/controller/TSCharacterContollerImp.h"
#include "game/player/charactercontroller/data/repository/EngineCharacterControllerRepoImp.h"
#include "game/player/charactercontroller/data/repository/TransformRepoImp.h"
#include "game/player/charactercontroller/domain/usecase/TSCharacterContollerManagerImp.h"

namespace Tessel::tsCharacterController::config {

using controller::TSCharacterContoller;
using controller::TSCharacterContollerImp;
using domain::repository::TSCharacterContollerRepo;
using domain::usecase::TSCharacterContollerManager;
using domain::usecase::TSCharacterContollerManagerImp;

void TSCharacterControllerInstaller::Describe(
    engine::scene::FieldsOf<TSCharacterControllerInstaller>& f) {
    using I = TSCharacterControllerInstaller;
    // Both collections are scene fields whichever type is chosen; the one that is not needed may
    // stay empty.
    f.Field("implementationType", &I::implementationType)
        .Field("transformImpCollection", &I::transformImpCollection)
        .Field("engineCharacterControllerImpCollection",
               &I::engineCharacterControllerImpCollection);
}

// The two tests exclude each other, so at most one error comes out. With ManualTransform, an empty
// transformImpCollection is reported and an empty engineCharacterControllerImpCollection passes.
void TSCharacterControllerInstaller::CheckSceneData(engine::scene::DataCheck& check) const {
    // Only the collection of the chosen repository is needed.
    if (implementationType == ImplementationType::ManualTransform &&
        transformImpCollection == nullptr) {
        check.Error("transformImpCollection", "ManualTransform needs the transform settings");
    }
    if (implementationType == ImplementationType::EngineCharacterController &&
        engineCharacterControllerImpCollection == nullptr) {
        check.Error("engineCharacterControllerImpCollection",
                    "EngineCharacterController needs the character controller settings");
    }
}

void TSCharacterControllerInstaller::InstallBindings(engine::di::Scope& container) {
    // The manager is looked up inside the factory, so the lookup happens when the factory runs,
    // not at this binding call.
    container.BindCreated<TSCharacterContoller>([](engine::di::Scope& scope) {
        // The controller keeps a reference to the manager, and the shared_ptr made here owns the
        // controller alone, so the manager has to outlive it.
        return std::make_shared<TSCharacterContollerImp>(
            *scope.Resolve<TSCharacterContollerManager>("the created TSCharacterContollerImp"));
    });
    // The same lifetime rule holds one layer down. The manager asks for the repository interface,
    // so it does not depend on implementationType.
    container.BindCreated<TSCharacterContollerManager>([](engine::di::Scope& scope) {
        return std::make_shared<TSCharacterContollerManagerImp>(
            *scope.Resolve<TSCharacterContollerRepo>("the created TSCharacterContollerManagerImp"));
    });
    // Any other value registers no repository, so the controller cannot be created.
    switch (implementationType) {
        case ImplementationType::EngineCharacterController:
            // Bound under the interface, which is the type the manager's factory resolves.
            container.BindCreated<TSCharacterContollerRepo>([](engine::di::Scope& scope) {
                return std::make_shared<data::repository::EngineCharacterControllerRepoImp>(
                    *scope.Resolve<EngineCharacterControllerImpCollection>(
                        "the created EngineCharacterControllerRepoImp"));
            });
            // Supplies the settings component that the factory above resolves by type.
            BindGiven(container, "engineCharacterControllerImpCollection",
                      engineCharacterControllerImpCollection);
            // Without this break the next case would run too and bind a second repository to the
            // same interface.
            break;
        case ImplementationType::ManualTransform:
            container.BindCreated<TSCharacterContollerRepo>([](engine::di::Scope& scope) {
                return std::make_shared<data::repository::TransformRepoImp>(
                    *scope.Resolve<TransformImpCollection>("the created TransformRepoImp"));
            });
            // Only the chosen branch hands over its collection, which matches the scene check: the
            // other one may be null.
            BindGiven(container, "transformImpCollection", transformImpCollection);
            break;
    }
}

}  // namespace Tessel::tsCharacterController::config
