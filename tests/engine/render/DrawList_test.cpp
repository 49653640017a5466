/*
 * Checks how a loaded scene becomes batches of mesh instances ready to draw. Each collecting test
 * loads a scene from JSON, finds its main camera and hands Collect the scene with the camera's
 * combined matrix, then reads the batches: which objects got in, how they were grouped and in what
 * order. The last test stops earlier, at loading, where a texture name that is not known must be
 * refused with the path of the member at fault.
 */
#include "engine/render/DrawList.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/platform/EngineTypes.h"
#include "engine/render/Camera.h"
#include "engine/render/TextureLibrary.h"
#include "engine/scene/SceneLoadError.h"
#include "tests/support/RuntimeFixture.h"

namespace {

// A camera at the origin looking along +z; stones ahead, behind, far aside, inactive, and one
// whose edge alone reaches into the view.
TEST(DrawList, SendsOnlyWhatTheCameraCanSeeGroupedByMesh) {
    testing_support::RuntimeFixture fixture(engine::EngineRegistry());
    // Position and name are pasted into the JSON as they are, so a position must be the text of a
    // three-number array and a name must need no escaping.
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
    // The view matrix is applied first, then the projection. The aspect of 1 is what the position
    // of the "Edge" stone is worked out for: its near side is at 6.1 - 0.5 = 5.6, inside 5.77.
    list.Collect(fixture.world().scene(), camera.ProjectionMatrix(1.0f) * camera.ViewMatrix());
    std::size_t gems = 0;
    std::size_t boxes = 0;
    // Tells the meshes apart by batch size alone: the one box forms a batch of one, and the gems
    // form a batch of three. A gem split off into its own batch would be counted as a box and
    // break the counts below.
    for (const auto& batch : list.batches()) {
        (batch.instances.size() == 1 ? boxes : gems) += batch.instances.size();
    }
    EXPECT_EQ(list.batches().size(), 2u);
    // "Ahead", "Ahead too" and "Edge".
    EXPECT_EQ(gems, 3u);
    EXPECT_EQ(boxes, 1u);
    // "Behind", "Aside" and "Past the far plane". The inactive stone is in neither count, as it is
    // left out before culling is tallied.
    EXPECT_EQ(list.culled(), 3);
}

// Textures split batches (one draw call each); what varies per renderer rides on the instance.
// The sea, met first, is drawn last, behind the small things.
TEST(DrawList, BatchesByMeshAndTextureWithEachRenderersColourTilingAndOffset) {
    testing_support::RuntimeFixture fixture(engine::EngineRegistry());
    // The renderer text is pasted after a comma inside the MeshRenderer object, so it must be one
    // or more JSON members without a trailing comma. The boxes share one place and the default
    // shape, so only the renderer can split them.
    auto box = [](const std::string& name, const std::string& renderer) {
        return R"({"name": ")" + name + R"(", "position": [0, 0, 10], "components": [
          {"type": "MeshFilter"}, {"type": "MeshRenderer", )" +
               renderer + "}]}";
    };
    fixture.Load(R"({"objects": [
      {"name": "Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]},
      {"name": "Sea", "position": [0, -1, 0], "components": [
        {"type": "MeshFilter", "shape": "water", "size": [100, 0, 100]},
        {"type": "MeshRenderer", "materials": [{"texture": "water"}]}]},
      )" + box("Plain", R"("color": [0.5, 1, 1, 1])") +
                 ", " + box("Untextured", R"("materials": [{"color": [1, 0.5, 1, 1]}])") + ", " +
                 box("Grass", R"("color": [1, 1, 0.5, 1], "materials": [{"texture": "grass",
                     "color": [0.5, 1, 1, 1], "tiling": [2, 3], "offset": [0.25, 0.5]}])") +
                 ", " + box("Grass too", R"("materials": [{"texture": "grass"}])") + ", " +
                 box("Pad", R"("materials": [{"texture": "pad"}])") + "]}");
    engine::Camera& camera = *engine::Camera::FindMain(fixture.world().scene());
    engine::DrawList list;
    list.Collect(fixture.world().scene(), camera.ProjectionMatrix(1.0f) * camera.ViewMatrix());
    // An ASSERT, because the lines below index up to batch 3. Five boxes and the sea make four
    // batches: two boxes without texture, two with grass, one with the pad, and the water.
    ASSERT_EQ(list.batches().size(), 4u);
    EXPECT_EQ(list.batches()[3].texture, engine::TextureLibrary::IndexOf("water"));
    const auto& plain = list.batches()[0];
    const auto& grass = list.batches()[1];
    // -1 stands for no texture.
    EXPECT_EQ(plain.texture, -1);
    EXPECT_EQ(grass.texture, engine::TextureLibrary::IndexOf("grass"));
    EXPECT_EQ(list.batches()[2].texture, engine::TextureLibrary::IndexOf("pad"));
    ASSERT_EQ(plain.instances.size(), 2u);
    ASSERT_EQ(grass.instances.size(), 2u);
    // The colour reaches the instance the same way from the renderer here and from the material in
    // the next instance; the side that is not given counts as white.
    EXPECT_EQ(plain.instances[0].color, glm::vec4(0.5f, 1, 1, 1));
    EXPECT_EQ(plain.instances[0].tilingOffset, engine::MeshInstance::UNTILED);
    EXPECT_EQ(plain.instances[1].color, glm::vec4(1, 0.5f, 1, 1));
    // Renderer and material colours multiply per channel: (1, 1, 0.5) times (0.5, 1, 1) gives
    // (0.5, 1, 0.5). These values are exact in binary, so plain equality holds.
    EXPECT_EQ(grass.instances[0].color, glm::vec4(0.5f, 1, 0.5f, 1));
    // Tiling sits in x and y, offset in z and w. The next instance in the same batch is untiled,
    // so tiling does not split a batch.
    EXPECT_EQ(grass.instances[0].tilingOffset, glm::vec4(2, 3, 0.25f, 0.5f));
    EXPECT_EQ(grass.instances[1].tilingOffset, engine::MeshInstance::UNTILED);
}

TEST(DrawList, RefusesATextureTheBuildDidNotDraw) {
    testing_support::RuntimeFixture fixture(engine::EngineRegistry());
    try {
        // The empty first material is accepted, so exactly one error is expected, and its
        // zero-based path must point at the second material of the second component.
        fixture.Load(R"({"objects": [{"name": "Box", "components": [{"type": "MeshFilter"},
          {"type": "MeshRenderer", "materials": [{}, {"texture": "marble"}]}]}]})");
        FAIL() << "loaded";
    } catch (const engine::scene::SceneLoadError& e) {
        ASSERT_EQ(e.errors().size(), 1u);
        EXPECT_NE(e.errors()[0].find("components[1].materials[1].texture"), std::string::npos)
            << e.errors()[0];
        EXPECT_NE(e.errors()[0].find("\"marble\""), std::string::npos) << e.errors()[0];
    }
}

}  // namespace
