/*
 * Binds the manager named in the scene under the key "jewelerManager", the same key
 * JewelerCollisionDetector uses to receive it.
 */
#include "game/trade/JewelerInstaller.h"

#include "engine/scene/Fields.h"
#include "game/frame/GivenInstance.h"
#include "game/trade/JewelerManager.h"

void JewelerInstaller::Describe(engine::scene::FieldsOf<JewelerInstaller>& f) {
    f.Field("jewelerManager", &JewelerInstaller::jewelerManager);
}

void JewelerInstaller::InstallBindings(engine::di::Scope& container) {
    GivenBindings(container).Given("jewelerManager", jewelerManager).Done();
}
