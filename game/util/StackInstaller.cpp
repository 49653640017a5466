/*
 * Binds the stack named in scene data under the IStack interface, so receivers need not know the
 * concrete class.
 */
#include "game/util/StackInstaller.h"

#include "engine/scene/Fields.h"
#include "game/frame/GivenInstance.h"
#include "game/util/Stack.h"

void StackInstaller::Describe(engine::scene::FieldsOf<StackInstaller>& f) {
    f.Field("_stack", &StackInstaller::_stack);
}

void StackInstaller::InstallBindings(engine::di::Scope& container) {
    BindGiven<IStack>(container, "_stack", _stack);
}
