#pragma once

namespace engine {

// Told when the world pose of a transform it watches may have changed: the transform or one of
// its parents moved, turned, was scaled or changed parent. A watcher is told once per change
// after it last armed the transform (Transform::Arm), so that a watcher that keeps a copy of the
// pose re-reads it only when it moved. It is told inside the setter: it may only take note.
class TransformWatcher {
public:
    virtual void OnTransformChanged() = 0;

protected:
    ~TransformWatcher() = default;

private:
    friend class Transform;
    TransformWatcher* nextWatcher_ = nullptr;
};

}  // namespace engine
