/*
 * Ties each component class to the string that scene data uses for it. A new component needs a
 * line here before scenes can name it. The strings are plain literals, independent of the C++
 * names: a class can be renamed freely, but changing its string breaks scenes that use the old
 * one.
 */
#include "game/util/UtilTypes.h"

#include "engine/scene/Registry.h"
#include "game/util/EnableDisabledAnimationAfterDelay.h"
#include "game/util/MaterialOfssetAnimator.h"
#include "game/util/MoveInPlaceOnAxis.h"
#include "game/util/MoveTowardPositions.h"
#include "game/util/ObjectFollower.h"
#include "game/util/RotateInPlaceOnAxis.h"
#include "game/util/Stack.h"
#include "game/util/StackInstaller.h"
#include "game/util/test.h"

void RegisterUtilTypes(engine::scene::Registry& r) {
    r.Component<MoveInPlaceOnAxis>("MoveInPlaceOnAxis");
    r.Component<MoveTowardPositions>("MoveTowardPositions");
    r.Component<RotateInPlaceOnAxis>("RotateInPlaceOnAxis");
    r.Component<ObjectFollower>("ObjectFollower");
    r.Component<MaterialOfssetAnimator>("MaterialOfssetAnimator");
    r.Component<EnableDisabledAnimationAfterDelay>("EnableDisabledAnimationAfterDelay");
    r.Component<Stack>("Stack");
    r.Component<StackInstaller>("StackInstaller");
    r.Component<test>("test");
}
