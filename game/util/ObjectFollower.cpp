/*
 * Each Update reads the followed object's world position, adds the offset and writes the sum to
 * the follower. Both pointers are used without a test there, so CheckSceneData reports either one
 * missing.
 */
#include "game/util/ObjectFollower.h"

#include "engine/core/Transform.h"
#include "engine/scene/DataCheck.h"
#include "engine/scene/Fields.h"

void ObjectFollower::Update() {
    // The position is replaced, not eased, so a move made to the follower since the last frame is
    // lost.
    followerTransform->SetPosition(followingTransform->position() + offset);
}

void ObjectFollower::Describe(engine::scene::FieldsOf<ObjectFollower>& f) {
    f.Field("followingTransform", &ObjectFollower::followingTransform)
        .Field("followerTransform", &ObjectFollower::followerTransform)
        .Field("offset", &ObjectFollower::offset);
}

void ObjectFollower::CheckSceneData(engine::scene::DataCheck& check) const {
    if (followingTransform == nullptr) {
        check.Error("followingTransform", "expected the path of the object to follow");
    }
    if (followerTransform == nullptr) {
        check.Error("followerTransform", "expected the path of the object that follows");
    }
}
