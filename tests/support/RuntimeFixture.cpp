#include "tests/support/RuntimeFixture.h"

#include <stdexcept>

#include "engine/core/Scene.h"

namespace testing_support {

RuntimeFixture::RuntimeFixture(const engine::scene::Registry& registry)
    : runtime_(std::make_unique<engine::Runtime>(registry)) {
    engine::Log::SetConsoleEnabled(false);
}

RuntimeFixture::~RuntimeFixture() = default;

void RuntimeFixture::Load(std::string_view sceneJson) {
    runtime_->LoadSceneText(sceneJson, "test.json", GEM_TEST_DATA_DIR);
}

void RuntimeFixture::Frames(int count, double step) {
    // As the window and the headless runner do: what was written before a frame is that frame's
    // input, and its pointer and key edges are forgotten before the next frame's are written.
    for (int i = 0; i < count; ++i) {
        runtime_->Step(step);
        runtime_->input().BeginFrame();
    }
}

void RuntimeFixture::Seconds(double seconds, double step) {
    // The half rounds to the nearest frame: 2.9 s should be 174 frames, and a quotient just under
    // that would otherwise be cut to 173.
    Frames(static_cast<int>(seconds / step + 0.5), step);
}

engine::SceneObject& RuntimeFixture::Object(std::string_view path) {
    engine::SceneObject* o = runtime_->world().scene().Find(path);
    if (o == nullptr) {
        throw std::runtime_error("no object at " + std::string(path));
    }
    return *o;
}

}  // namespace testing_support
