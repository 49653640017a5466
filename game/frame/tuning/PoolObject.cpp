/*
 * Binds one pool entry's tag, template and starting count; PoolObjectsSO checks them across its
 * list.
 */
#include "game/frame/tuning/PoolObject.h"

#include "engine/scene/Fields.h"

void PoolObject::Describe(engine::scene::FieldsOf<PoolObject>& f) {
    f.Field("tag", &PoolObject::tag)
        .Field("template", &PoolObject::template_)
        .Field("initialSize", &PoolObject::initialSize);
}
