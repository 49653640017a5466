/*
 * Builds meshes from shape descriptions and checks that they can be drawn. A table of ShapeCase
 * rows drives two parameterised tests, so each listed shape passes through the same checks of
 * bounds, facing, indices and texture coordinates. The remaining tests pin exact vertices of the
 * plane, the mapping of top faces, and which descriptions share a mesh. Sharing is judged by
 * address: Get hands out references, and MeshFilter must lead to the same ones.
 */
#include "engine/render/ProceduralMeshes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "engine/render/MeshFilter.h"

namespace {

using engine::Mesh;
using engine::MeshDescription;
using engine::MeshShape;

// Six times the enclosed volume; positive when every face of a closed mesh runs clockwise seen
// from outside, which is what the renderer's culling keeps.
float SignedVolume6(const Mesh& mesh) {
    // The caller must already know that the indices come in threes and stay within the vertices,
    // as nothing is checked here.
    float sum = 0.0f;
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
        const glm::vec3 a = mesh.vertices[mesh.indices[i]].position;
        const glm::vec3 b = mesh.vertices[mesh.indices[i + 1]].position;
        const glm::vec3 c = mesh.vertices[mesh.indices[i + 2]].position;
        // Each term is six times the signed volume of the tetrahedron from the origin to the
        // triangle. Over a closed mesh the parts outside the solid cancel, so the origin may lie
        // anywhere, even at the foot of a rock.
        sum += glm::dot(a, glm::cross(b, c));
    }
    return sum;
}

struct ShapeCase {
    MeshShape shape;
    glm::vec3 size;
    // The bounding box the shape must fit, relative to its origin.
    glm::vec3 lo, hi;
    // Selects the facing check: an open sheet encloses no volume, so its triangles are tested one
    // by one instead.
    bool closed;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ShapeCase; failures then show the shape's name.
void PrintTo(const ShapeCase& c, std::ostream* os) {
    *os << EnumName(c.shape);
}

class ShapeTest : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(ShapeTest, FitsItsSizeFacesOutwardsAndIndexesOnlyItsVertices) {
    const ShapeCase& c = GetParam();
    const Mesh mesh = engine::ProceduralMeshes::Build({c.shape, c.size, 0, 5});
    // These three checks are fatal because the loops below read vertices through the indices,
    // three at a time.
    ASSERT_FALSE(mesh.indices.empty());
    ASSERT_EQ(mesh.indices.size() % 3, 0u);
    for (std::uint32_t index : mesh.indices) {
        ASSERT_LT(index, mesh.vertices.size());
    }
    // The limits start inside out, so the first vertex replaces both.
    glm::vec3 lo(1e9f), hi(-1e9f);
    for (const auto& v : mesh.vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    // For a size of 3 along y the extent must exceed 0.6 * 3 - 0.0001 = 1.7999. The small
    // allowance also lets a plane pass on y, where both sides are 0 and a strict comparison would
    // fail.
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_GE(lo[axis], c.lo[axis] - 1e-4f) << "axis " << axis;
        EXPECT_LE(hi[axis], c.hi[axis] + 1e-4f) << "axis " << axis;
        // And fills most of it.
        EXPECT_GT(hi[axis] - lo[axis], 0.6f * (c.hi[axis] - c.lo[axis]) - 1e-4f) << "axis " << axis;
    }
    if (c.closed) {
        EXPECT_GT(SignedVolume6(mesh), 0.0f);
    } else {
        for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
            const glm::vec3 a = mesh.vertices[mesh.indices[i]].position;
            const glm::vec3 b = mesh.vertices[mesh.indices[i + 1]].position;
            // The cross product points to the side the winding faces. Requiring y above zero also
            // rejects triangles without area.
            const glm::vec3 n = glm::cross(b - a, mesh.vertices[mesh.indices[i + 2]].position - a);
            ASSERT_GT(n.y, 0.0f) << "triangle " << i / 3 << " faces down";
        }
    }
}

// Every shape lays one tile over itself: coordinates within 0 to 1 that spread over most of
// the tile (faces seen from one side reach its ends), and no face collapsed to a point of it.
TEST_P(ShapeTest, LaysOneTileOfTextureOverItself) {
    const ShapeCase& c = GetParam();
    const Mesh mesh = engine::ProceduralMeshes::Build({c.shape, c.size, 0, 5});
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (const auto& v : mesh.vertices) {
        lo = glm::min(lo, v.uv);
        hi = glm::max(hi, v.uv);
    }
    for (int axis = 0; axis < 2; ++axis) {
        EXPECT_GE(lo[axis], -1e-5f) << "axis " << axis;
        EXPECT_LE(hi[axis], 1.0f + 1e-5f) << "axis " << axis;
        EXPECT_GT(hi[axis] - lo[axis], 0.8f) << "axis " << axis;
    }
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
        const glm::vec2 a = mesh.vertices[mesh.indices[i]].uv;
        const glm::vec2 b = mesh.vertices[mesh.indices[i + 1]].uv;
        const glm::vec2 d = mesh.vertices[mesh.indices[i + 2]].uv;
        const glm::vec2 ab = b - a;
        const glm::vec2 ad = d - a;
        // This is twice the triangle's area on the tile. The sign is dropped because a face may be
        // mapped mirrored; zero means its corners fall on one point or one line.
        ASSERT_GT(std::abs(ab.x * ad.y - ab.y * ad.x), 0.0f) << "triangle " << i / 3;
    }
}

// Three different extents, so a shape that swaps two axes breaks its bounds.
const glm::vec3 S{2.0f, 3.0f, 4.0f};
// The boxes differ by where a shape has its origin: the first seven are centred, the rock and
// pickaxes stand on y = 0, and the island hangs below it with 0.05 to spare above. The pickaxes
// must stay within 0.5 either way in z although the size asks for 4. The enum names become test
// names, so they must be unique.
INSTANTIATE_TEST_SUITE_P(
    EveryShape, ShapeTest,
    ::testing::Values(ShapeCase{MeshShape::box, S, -S / 2.0f, S / 2.0f, true},
                      ShapeCase{MeshShape::cylinder, S, -S / 2.0f, S / 2.0f, true},
                      ShapeCase{MeshShape::sphere, S, -S / 2.0f, S / 2.0f, true},
                      ShapeCase{MeshShape::gem, S, -S / 2.0f, S / 2.0f, true},
                      ShapeCase{MeshShape::cabochon, S, -S / 2.0f, S / 2.0f, true},
                      ShapeCase{MeshShape::crystal, S, -S / 2.0f, S / 2.0f, true},
                      ShapeCase{MeshShape::cushion, S, -S / 2.0f, S / 2.0f, true},
                      ShapeCase{MeshShape::rock, S, {-1, 0, -2}, {1, 3, 2}, true},
                      ShapeCase{MeshShape::island, S, {-1, -3, -2}, {1, 0.05f, 2}, true},
                      ShapeCase{MeshShape::pickaxe, S, {-1, 0, -0.5f}, {1, 3, 0.5f}, true},
                      ShapeCase{MeshShape::goldPickaxe, S, {-1, 0, -0.5f}, {1, 3, 0.5f}, true},
                      ShapeCase{MeshShape::plane, {2, 0, 4}, {-1, 0, -2}, {1, 0, 2}, false},
                      ShapeCase{MeshShape::water, {2, 0, 4}, {-1, 0, -2}, {1, 0, 2}, false}),
    [](const auto& info) { return std::string(EnumName(info.param.shape)); });

// Vertices run along x first, so column c of row r is vertex r * 11 + c. Vertex 12 is column 1 of
// row 1: -5 + 10 / 10 = -4 and -10 + 20 / 10 = -8.
TEST(ProceduralMeshes, APlaneIsAnElevenByElevenGridWithCornersAtZeroTenAndOneTen) {
    const Mesh plane = engine::ProceduralMeshes::Build({MeshShape::plane, {10, 0, 20}, 7, 0});
    ASSERT_EQ(plane.vertices.size(), 121u);
    EXPECT_EQ(plane.vertices[0].position, glm::vec3(-5, 0, -10));
    EXPECT_EQ(plane.vertices[10].position, glm::vec3(5, 0, -10));
    EXPECT_EQ(plane.vertices[110].position, glm::vec3(-5, 0, 10));
    EXPECT_EQ(plane.vertices[120].position, glm::vec3(5, 0, 10));
    EXPECT_EQ(plane.vertices[12].position, glm::vec3(-4, 0, -8));
}

// Seen from above u runs along +x and v along +z: over the plane's grid, over a box's top face
// and over an island's top, whose centre is the middle of the tile.
TEST(ProceduralMeshes, TopsAreMappedStraightDownOverTheirSize) {
    const Mesh plane = engine::ProceduralMeshes::Build({MeshShape::plane, {10, 0, 20}, 0, 0});
    EXPECT_EQ(plane.vertices[0].uv, glm::vec2(0, 0));
    EXPECT_EQ(plane.vertices[10].uv, glm::vec2(1, 0));
    EXPECT_EQ(plane.vertices[110].uv, glm::vec2(0, 1));
    // One cell of ten along each side; 0.1 has no exact float, hence the tolerance.
    EXPECT_NEAR(plane.vertices[12].uv.x, 0.1f, 1e-6f);
    EXPECT_NEAR(plane.vertices[12].uv.y, 0.1f, 1e-6f);
    const Mesh box = engine::ProceduralMeshes::Build({MeshShape::box, {2, 1, 4}, 0, 0});
    int topTriangles = 0;
    // Reads the vertices directly in threes, which relies on the box giving each triangle its own
    // three. The box is centred, so only triangles of the top face have all their corners above
    // zero.
    for (std::size_t i = 0; i < box.vertices.size(); i += 3) {
        if (box.vertices[i].position.y > 0 && box.vertices[i + 1].position.y > 0 &&
            box.vertices[i + 2].position.y > 0) {
            ++topTriangles;
            for (std::size_t k = i; k < i + 3; ++k) {
                const glm::vec3 p = box.vertices[k].position;
                EXPECT_EQ(box.vertices[k].uv, glm::vec2(p.x / 2 + 0.5f, p.z / 4 + 0.5f));
            }
        }
    }
    // Without this count the loop could match nothing and still pass.
    EXPECT_EQ(topTriangles, 2);
    const Mesh island = engine::ProceduralMeshes::Build({MeshShape::island, {20, 3, 16}, 0, 3});
    // The first triangle fans out from the top's centre.
    EXPECT_NEAR(island.vertices[0].uv.x, 0.5f, 0.05f);
    EXPECT_NEAR(island.vertices[0].uv.y, 0.5f, 0.05f);
}

TEST(ProceduralMeshes, EqualDescriptionsShareAMeshAndSeedsVaryRocks) {
    const MeshDescription a{MeshShape::rock, {1, 1, 1}, 0, 1};
    // A separate copy, so sharing has to come from equal values and not from passing the same
    // object.
    MeshDescription b = a;
    EXPECT_EQ(&engine::ProceduralMeshes::Get(a), &engine::ProceduralMeshes::Get(b));
    b.seed = 2;
    // The reference is used after further calls to Get, so a stored mesh must not move when others
    // are looked up.
    const Mesh& other = engine::ProceduralMeshes::Get(b);
    ASSERT_NE(&engine::ProceduralMeshes::Get(a), &other);
    EXPECT_NE(engine::ProceduralMeshes::Get(a).vertices[10].position, other.vertices[10].position);
}

TEST(MeshFilter, ShowsTheMeshOfItsCurrentDescription) {
    engine::MeshFilter filter;
    filter.shape = MeshShape::pickaxe;
    const Mesh& normal = filter.mesh();
    filter.SetMesh({MeshShape::goldPickaxe, {1, 1, 1}, 0, 0});
    EXPECT_NE(&filter.mesh(), &normal);
    EXPECT_EQ(&filter.mesh(), &engine::ProceduralMeshes::Get(filter.description()));
    // Writing the field directly must be enough, with no call to SetMesh. The old address returns
    // only if the size and the other values passed above equal those of a new filter.
    filter.shape = MeshShape::pickaxe;
    EXPECT_EQ(&filter.mesh(), &normal);
}

}  // namespace
