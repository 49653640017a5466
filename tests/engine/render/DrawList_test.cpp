#include "engine/render/DrawList.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/platform/EngineTypes.h"
#include "engine/render/Camera.h"
#include "tests/support/RuntimeFixture.h"

namespace {

// A camera at the origin looking along +z; stones ahead, behind, far aside, inactive, and one
// whose edge alone reaches into the view.
TEST(DrawList, SendsOnlyWhatTheCameraCanSeeGroupedByMesh) {
    testing_support::RuntimeFixture fixture(engine::EngineRegistry());
    auto stone = [](const std::string& name, const std::string& position, bool active = true) {
        return R"({"name": ")" + name + R"(", "position": )" + position + R"(, "active": )" +
               (active ? "true" : "false") +
               R"(, "components": [{"type": "MeshFilter", "shape": "gem"},
                                   {"type": "MeshRenderer"}]})";
    };
    fixture.Load(R"({"objects": [
      {"name": "Camera", "tag": "MainCamera", "components": [{"type": "Camera",
        "fieldOfView": 60, "farClipPlane": 100}]},
      )" + stone("Ahead", "[0, 0, 10]") +
                 ", " + stone("Ahead too", "[1, 0, 20]") + ", " + stone("Behind", "[0, 0, -10]") +
                 ", " + stone("Aside", "[300, 0, 10]") + ", " +
                 stone("Past the far plane", "[0, 0, 150]") + ", " +
                 stone("Inactive", "[0, 0, 10]", false) + ", " +
                 // The view's half-width at z 10 is 10 * tan(30°) * aspect; at aspect 1 about
                 // 5.77: a gem of half-size 0.5 centred at 6.1 still reaches into it.
                 stone("Edge", "[6.1, 0, 10]") + R"(,
      {"name": "Box", "position": [0, 0, 5], "components": [{"type": "MeshFilter"},
                                                         {"type": "MeshRenderer"}]}]})");
    engine::Camera& camera = *engine::Camera::FindMain(fixture.world().scene());
    engine::DrawList list;
    list.Collect(fixture.world().scene(), camera.ProjectionMatrix(1.0f) * camera.ViewMatrix());
    std::size_t gems = 0;
    std::size_t boxes = 0;
    for (const auto& batch : list.batches()) {
        (batch.instances.size() == 1 ? boxes : gems) += batch.instances.size();
    }
    EXPECT_EQ(list.batches().size(), 2u);
    EXPECT_EQ(gems, 3u);
    EXPECT_EQ(boxes, 1u);
    EXPECT_EQ(list.culled(), 3);
}

}  // namespace
