#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/platform/Runtime.h"
#include "engine/scene/Registry.h"

namespace testing_support {

// A runtime on a registry of the test's choosing, stepping fixed frames of 1/60 s.
class RuntimeFixture {
public:
    static constexpr double STEP = 1.0 / 60.0;

    explicit RuntimeFixture(const engine::scene::Registry& registry);
    ~RuntimeFixture();

    void Load(std::string_view sceneJson);
    void Frames(int count, double step = STEP);
    void Seconds(double seconds, double step = STEP);

    engine::Runtime& runtime() { return *runtime_; }
    engine::World& world() { return runtime_->world(); }
    // The frame's input, as the window or the headless runner writes it.
    engine::Input& input() { return runtime_->input(); }
    engine::SceneObject& Object(std::string_view path);
    template <class T>
    T& Get(std::string_view path) {
        T* c = Object(path).GetComponent<T>();
        if (c == nullptr) {
            throw std::runtime_error("no such component at " + std::string(path));
        }
        return *c;
    }

private:
    std::unique_ptr<engine::Runtime> runtime_;
};

}  // namespace testing_support
