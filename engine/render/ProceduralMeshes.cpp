/*
 * Builds low-poly meshes from a shape description and keeps one for each description. Get() looks
 * the description up in a cache and calls Build() on a miss; Build() picks the builder for the
 * shape, which feeds faces to a MeshBuilder and takes the finished mesh from it. Apart from boxes,
 * faces are passed with a direction that points roughly outward. Sphere and rock share the ring
 * helpers, while cabochon, crystal and cushion share one turned solid. Islands and rocks draw from
 * a generator seeded by the description, so an equal description gives the same mesh again.
 */
#include "engine/render/ProceduralMeshes.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/gtc/constants.hpp>
#include <map>
#include <memory>
#include <random>
#include <span>
#include <tuple>
#include <vector>

#include "engine/render/MeshBuilder.h"

namespace engine {

namespace {

constexpr glm::vec4 WHITE{1.0f};
constexpr glm::vec4 GRASS{0.44f, 0.74f, 0.33f, 1.0f};
constexpr glm::vec4 GRASS_DARK{0.39f, 0.67f, 0.3f, 1.0f};
constexpr glm::vec4 SAND{0.93f, 0.84f, 0.6f, 1.0f};
constexpr glm::vec4 CLIFF{0.6f, 0.47f, 0.34f, 1.0f};
constexpr glm::vec4 CLIFF_DARK{0.45f, 0.35f, 0.27f, 1.0f};
constexpr glm::vec4 WOOD{0.58f, 0.38f, 0.2f, 1.0f};
constexpr glm::vec4 IRON{0.66f, 0.68f, 0.74f, 1.0f};
constexpr glm::vec4 GOLD{1.0f, 0.8f, 0.2f, 1.0f};

// Zero and negative counts take the shape's fallback, and the minimum then applies to either. A
// cylinder gets 12 sides for 0 and 3 for 2.
int SegmentsOr(const MeshDescription& d, int fallback, int minimum) {
    return std::max(d.segments > 0 ? d.segments : fallback, minimum);
}

glm::vec3 Centroid(glm::vec3 a, glm::vec3 b, glm::vec3 c) {
    return (a + b + c) / 3.0f;
}

// A point on the unit circle in the xz plane.
glm::vec3 Around(int i, int count) {
    // With i equal to count the angle is a full turn, which lands on the first point up to
    // rounding, so callers may pass i + 1 without wrapping it.
    const float angle = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(count);
    return {std::cos(angle), 0.0f, std::sin(angle)};
}

Mesh BuildBox(const MeshDescription& d) {
    MeshBuilder b;
    b.Box(-d.size * 0.5f, d.size * 0.5f, WHITE);
    return b.Take();
}

Mesh BuildCylinder(const MeshDescription& d) {
    const int n = SegmentsOr(d, 12, 3);
    const glm::vec3 r{d.size.x * 0.5f, 0.0f, d.size.z * 0.5f};
    const glm::vec3 top{0.0f, d.size.y * 0.5f, 0.0f};
    MeshBuilder b;
    for (int i = 0; i < n; ++i) {
        const glm::vec3 p0 = Around(i, n) * r;
        const glm::vec3 p1 = Around(i + 1, n) * r;
        b.Quad(p0 - top, p1 - top, p1 + top, p0 + top, WHITE, p0 + p1);
        b.Triangle(top, p0 + top, p1 + top, WHITE, {0, 1, 0});
        // Both caps list their corners in the same turn; only the last argument tells the lower
        // one from the upper.
        b.Triangle(-top, p0 - top, p1 - top, WHITE, {0, -1, 0});
    }
    return b.Take();
}

// Rings of points from the bottom pole to the top pole of a unit sphere.
std::vector<std::vector<glm::vec3>> SphereRings(int around, int rings) {
    // There is one more ring than bands, because both poles count as rings. A pole ring holds as
    // many copies of nearly one point as other rings have points, so that SphereFaces() can pair
    // rings index by index.
    std::vector<std::vector<glm::vec3>> points(static_cast<std::size_t>(rings) + 1);
    for (int r = 0; r <= rings; ++r) {
        const float polar = glm::pi<float>() * static_cast<float>(r) / static_cast<float>(rings);
        for (int i = 0; i < around; ++i) {
            const glm::vec3 flat = Around(i, around) * std::sin(polar);
            points[static_cast<std::size_t>(r)].push_back({flat.x, -std::cos(polar), flat.z});
        }
    }
    return points;
}

// Joins each ring to the next with up to two triangles a side, taking the colours in turn, so the
// colour list must not be empty. The centre has to lie inside the body, as the direction from it
// to a triangle serves as outward.
void SphereFaces(MeshBuilder& b, const std::vector<std::vector<glm::vec3>>& rings, glm::vec3 centre,
                 const std::vector<glm::vec4>& colors) {
    std::size_t face = 0;
    for (std::size_t r = 0; r + 1 < rings.size(); ++r) {
        const std::size_t n = rings[r].size();
        for (std::size_t i = 0; i < n; ++i) {
            const glm::vec3 a = rings[r][i];
            const glm::vec3 c = rings[r][(i + 1) % n];
            const glm::vec3 e = rings[r + 1][i];
            const glm::vec3 g = rings[r + 1][(i + 1) % n];
            const glm::vec4 color = colors[face++ % colors.size()];
            // At the bottom pole a and c coincide, so this triangle would have no area; the other
            // one loses its area at the top pole, where g and e meet. A sphere of 12 sides and 6
            // bands therefore has 12 x 10 = 120 triangles.
            if (r != 0) {
                b.Triangle(a, c, g, color, Centroid(a, c, g) - centre);
            }
            if (r + 2 != rings.size()) {
                b.Triangle(a, g, e, color, Centroid(a, g, e) - centre);
            }
        }
    }
}

Mesh BuildSphere(const MeshDescription& d) {
    const int around = SegmentsOr(d, 12, 3);
    // Half as many bands as sides gives about equal angle steps both ways. At least 2 are needed:
    // with a single band both triangles of each face would be skipped.
    auto rings = SphereRings(around, std::max(around / 2, 2));
    for (auto& ring : rings) {
        for (auto& p : ring) {
            p *= d.size * 0.5f;
        }
    }
    MeshBuilder b;
    SphereFaces(b, rings, glm::vec3(0.0f), {WHITE});
    return b.Take();
}

// A grid of (cells + 1)^2 shared vertices, row by row from -z to +z, each row from -x to +x.
Mesh BuildGrid(const MeshDescription& d, int cells) {
    MeshBuilder b;
    for (int row = 0; row <= cells; ++row) {
        for (int col = 0; col <= cells; ++col) {
            const float u = static_cast<float>(col) / static_cast<float>(cells) - 0.5f;
            const float v = static_cast<float>(row) / static_cast<float>(cells) - 0.5f;
            b.Vertex({u * d.size.x, 0.0f, v * d.size.z}, WHITE);
        }
    }
    // Indices count the vertices in the order added above. On a plane the stride is 11, so the
    // cell at row 1, column 2 has corners 13, 14, 25 and 24.
    const auto stride = static_cast<std::uint32_t>(cells + 1);
    for (std::uint32_t row = 0; row < static_cast<std::uint32_t>(cells); ++row) {
        for (std::uint32_t col = 0; col < static_cast<std::uint32_t>(cells); ++col) {
            const std::uint32_t i = row * stride + col;
            b.IndexedTriangle(i, i + 1, i + stride + 1, {0, 1, 0});
            b.IndexedTriangle(i, i + stride + 1, i + stride, {0, 1, 0});
        }
    }
    return b.Take();
}

// A plateau: an uneven grassy top of staggered rings with a sandy rim, cliffs that narrow
// towards the bottom. Facets get slightly different greens so the top does not look painted.
Mesh BuildIsland(const MeshDescription& d) {
    const int n = SegmentsOr(d, 14, 5);
    // Each draw moves the generator on, so adding, removing or reordering draws below changes the
    // island a given seed stands for.
    std::mt19937 random(static_cast<std::uint32_t>(d.seed));
    std::uniform_real_distribution<float> wobble(0.9f, 1.0f);
    std::uniform_real_distribution<float> bump(-0.05f, 0.05f);
    std::uniform_real_distribution<float> jitter(-0.3f, 0.3f);
    std::uniform_real_distribution<float> shade(0.0f, 1.0f);
    const glm::vec3 radius{d.size.x * 0.5f, 1.0f, d.size.z * 0.5f};
    const float depth = d.size.y;
    std::vector<float> outline;
    for (int i = 0; i < n; ++i) {
        outline.push_back(wobble(random));
    }
    // Ring k of the top at a fraction of the outline; odd rings turned by half a step.
    const float fractions[] = {0.3f, 0.62f, 0.93f};
    constexpr int RINGS = 3;
    std::vector<glm::vec3> top[RINGS];
    for (int k = 0; k < RINGS; ++k) {
        const bool rim = k == RINGS - 1;
        for (int i = 0; i < n; ++i) {
            // Jitter of at most 0.3 of a step each way keeps neighbours in a ring at least 0.4 of
            // a step apart, so they cannot change places. The rim takes none and lies at exactly y
            // = 0, as the cliffs start from its points.
            const float turn = (k % 2 == 1 ? 0.5f : 0.0f) + (rim ? 0.0f : jitter(random));
            const float angle = glm::two_pi<float>() * (static_cast<float>(i) + turn) / n;
            const float w = rim ? outline[static_cast<std::size_t>(i)] : 1.0f;
            glm::vec3 p{std::cos(angle) * w, 0.0f, std::sin(angle) * w};
            p *= radius * fractions[k];
            p.y = rim ? 0.0f : bump(random);
            top[k].push_back(p);
        }
    }
    auto grass = [&] { return glm::mix(GRASS_DARK, GRASS, shade(random)); };
    const glm::vec3 up{0, 1, 0};
    const glm::vec3 centre{0.0f, bump(random), 0.0f};
    MeshBuilder b;
    const auto count = static_cast<std::size_t>(n);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t j = (i + 1) % count;
        b.Triangle(centre, top[0][i], top[0][j], grass(), up);
        for (int k = 0; k + 1 < RINGS; ++k) {
            const auto& in = top[k];
            const auto& out = top[k + 1];
            // Staggered rings: odd outer rings sit half a step ahead of the inner one.
            if (k % 2 == 0) {
                b.Triangle(in[i], out[i], in[j], grass(), up);
                b.Triangle(in[j], out[i], out[j], grass(), up);
            } else {
                // Here the inner ring is the turned one, so out[i] lies between the inner points h
                // and i. Adding count first keeps the unsigned index from wrapping below 0 at i =
                // 0.
                const std::size_t h = (i + count - 1) % count;
                b.Triangle(in[h], out[i], in[i], grass(), up);
                b.Triangle(in[i], out[i], out[j], grass(), up);
            }
        }
    }
    const auto& rim = top[RINGS - 1];
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t j = (i + 1) % count;
        // Undoes the rim's scale of 0.93, leaving the outline's own factor; the radius has a
        // height of 1 so that this division works. With a size of 10 x 2 x 10 and an outline of 1,
        // the rim lies at 4.65, the shore at 5 and y -0.24, the waist at 4.6 and y -1.1, the
        // bottom at 3.1 and y -2.
        const glm::vec3 dir0 = rim[i] / (radius * fractions[RINGS - 1]);
        const glm::vec3 dir1 = rim[j] / (radius * fractions[RINGS - 1]);
        const glm::vec3 shore0 = dir0 * radius + glm::vec3(0.0f, -0.12f * depth, 0.0f);
        const glm::vec3 shore1 = dir1 * radius + glm::vec3(0.0f, -0.12f * depth, 0.0f);
        const glm::vec3 waist0 = dir0 * radius * 0.92f + glm::vec3(0.0f, -0.55f * depth, 0.0f);
        const glm::vec3 waist1 = dir1 * radius * 0.92f + glm::vec3(0.0f, -0.55f * depth, 0.0f);
        const glm::vec3 bottom0 = dir0 * radius * 0.62f + glm::vec3(0.0f, -depth, 0.0f);
        const glm::vec3 bottom1 = dir1 * radius * 0.62f + glm::vec3(0.0f, -depth, 0.0f);
        const glm::vec3 out = rim[i] + rim[j];
        b.Quad(rim[i], shore0, shore1, rim[j], SAND, out + up * depth);
        b.Quad(shore0, waist0, waist1, shore1, i % 2 == 0 ? CLIFF : CLIFF_DARK, out);
        b.Quad(waist0, bottom0, bottom1, waist1, CLIFF_DARK, out - up * depth);
        b.Triangle(glm::vec3(0.0f, -depth, 0.0f), bottom0, bottom1, CLIFF_DARK, -up);
    }
    return b.Take();
}

// A boulder: a coarse sphere with every point pushed in or out, its lower part cut flat.
Mesh BuildRock(const MeshDescription& d) {
    const int around = SegmentsOr(d, 7, 4);
    std::mt19937 random(static_cast<std::uint32_t>(d.seed) * 7919u + 1u);
    std::uniform_real_distribution<float> wobble(0.78f, 1.0f);
    std::uniform_real_distribution<float> shade(0.82f, 1.0f);
    auto rings = SphereRings(around, 4);
    for (std::size_t r = 0; r < rings.size(); ++r) {
        // The copies of a pole must stay together, or the triangles meeting there would come
        // apart. The top pole staying at 1 also makes the rock reach its full height.
        const bool pole = r == 0 || r + 1 == rings.size();
        for (auto& p : rings[r]) {
            if (!pole) {
                p *= wobble(random);
            }
            // With 4 bands the second ring has y = -0.71 before the wobble and at most -0.55 after
            // it, so it lands on the cut along with the pole, and together they form the flat
            // base.
            p.y = std::max(p.y, -0.35f);
        }
    }
    std::vector<glm::vec4> colors;
    for (int i = 0; i < 16; ++i) {
        const float s = shade(random);
        colors.push_back({s, s, s, 1.0f});
    }
    // Map the cut sphere (y from -0.35 to 1) onto height 0 .. size.y.
    for (auto& ring : rings) {
        for (auto& p : ring) {
            p = {p.x * d.size.x * 0.5f, (p.y + 0.35f) / 1.35f * d.size.y, p.z * d.size.z * 0.5f};
        }
    }
    MeshBuilder b;
    SphereFaces(b, rings, {0.0f, d.size.y * 0.35f, 0.0f}, colors);
    return b.Take();
}

// A cut crystal: a short crown over a deep pavilion.
Mesh BuildGem(const MeshDescription& d) {
    const int n = SegmentsOr(d, 6, 3);
    const glm::vec3 half = d.size * 0.5f;
    const glm::vec3 top{0.0f, half.y, 0.0f};
    const glm::vec3 bottom{0.0f, -half.y, 0.0f};
    MeshBuilder b;
    for (int i = 0; i < n; ++i) {
        // The circle's points have y = 0, so multiplying by half only widens them. For a height of
        // 1 the girdle is at 0.1, leaving 0.4 for the crown and 0.6 for the pavilion.
        const glm::vec3 girdle0 = Around(i, n) * half + glm::vec3(0.0f, 0.2f * half.y, 0.0f);
        const glm::vec3 girdle1 = Around(i + 1, n) * half + glm::vec3(0.0f, 0.2f * half.y, 0.0f);
        const glm::vec3 table0 = Around(i, n) * half * 0.55f + top;
        const glm::vec3 table1 = Around(i + 1, n) * half * 0.55f + top;
        b.Quad(girdle0, girdle1, table1, table0, WHITE, girdle0 + girdle1 + top);
        b.Triangle(top, table0, table1, WHITE, {0, 1, 0});
        b.Triangle(bottom, girdle0, girdle1, WHITE, girdle0 + girdle1 + bottom);
    }
    return b.Take();
}

// A solid turned about the y axis through a polygon: `polygon` is the outline seen from above
// (unit points in the xz plane, in order around), `profile` the rings from the bottom up, each
// the polygon's scale (0 a point) and its height as a fraction of the size from -0.5 to 0.5.
// A ring of some width at either end is closed by a flat cap.
Mesh BuildTurned(const MeshDescription& d, std::span<const glm::vec2> polygon,
                 std::span<const glm::vec2> profile) {
    const glm::vec3 half = d.size * 0.5f;
    const auto at = [&](std::size_t ring, std::size_t i) {
        const glm::vec2 p = polygon[i % polygon.size()] * profile[ring].x;
        return glm::vec3(p.x * half.x, profile[ring].y * d.size.y, p.y * half.z);
    };
    MeshBuilder b;
    const std::size_t n = polygon.size();
    for (std::size_t r = 0; r + 1 < profile.size(); ++r) {
        const glm::vec3 axis{0.0f, (profile[r].y + profile[r + 1].y) * 0.5f * d.size.y, 0.0f};
        for (std::size_t i = 0; i < n; ++i) {
            const glm::vec3 a = at(r, i), c = at(r, i + 1), e = at(r + 1, i), g = at(r + 1, i + 1);
            const glm::vec3 out = (a + c + e + g) * 0.25f - axis;
            // A ring of scale 0 has all its corners in one place, so the band there needs one
            // triangle a side. The exact comparison holds because the profiles spell out 0.0f.
            if (profile[r].x == 0.0f) {
                b.Triangle(a, g, e, WHITE, out);
            } else if (profile[r + 1].x == 0.0f) {
                b.Triangle(a, c, e, WHITE, out);
            } else {
                b.Quad(a, c, g, e, WHITE, out);
            }
        }
    }
    // The profile must not be empty, or size() - 1 would wrap. The cabochon gets only a lower cap,
    // the cushion only an upper one, the crystal none.
    for (const std::size_t r : {std::size_t{0}, profile.size() - 1}) {
        if (profile[r].x == 0.0f) {
            continue;
        }
        const glm::vec3 centre{0.0f, profile[r].y * d.size.y, 0.0f};
        const glm::vec3 facing{0.0f, r == 0 ? -1.0f : 1.0f, 0.0f};
        for (std::size_t i = 0; i < n; ++i) {
            b.Triangle(centre, at(r, i), at(r, i + 1), WHITE, facing);
        }
    }
    return b.Take();
}

// Unit points around a circle, for outlines seen from above.
std::vector<glm::vec2> Circle(int count) {
    std::vector<glm::vec2> points;
    for (int i = 0; i < count; ++i) {
        const glm::vec3 p = Around(i, count);
        points.push_back({p.x, p.z});
    }
    return points;
}

// A polished dome on a low, slightly tapered base: round (or oval) from above.
Mesh BuildCabochon(const MeshDescription& d) {
    const std::vector<glm::vec2> polygon = Circle(SegmentsOr(d, 12, 5));
    constexpr glm::vec2 PROFILE[] = {{0.82f, -0.5f}, {1.0f, -0.28f}, {0.94f, 0.0f},
                                     {0.76f, 0.24f}, {0.45f, 0.43f}, {0.0f, 0.5f}};
    return BuildTurned(d, polygon, PROFILE);
}

// A tall six-sided prism with a pointed tip and a short point below.
Mesh BuildCrystal(const MeshDescription& d) {
    const std::vector<glm::vec2> polygon = Circle(SegmentsOr(d, 6, 3));
    // For a height of 2 the lower point takes 0.32, the straight part 1.04 and the tip 0.64.
    constexpr glm::vec2 PROFILE[] = {{0.0f, -0.5f}, {1.0f, -0.34f}, {1.0f, 0.18f}, {0.0f, 0.5f}};
    return BuildTurned(d, polygon, PROFILE);
}

// A square cut with clipped corners: a flat table, a steep crown, a straight girdle and a shallow
// point below, square from above.
Mesh BuildCushion(const MeshDescription& d) {
    constexpr float C = 0.6f;  // where a corner's clip meets the side
    // The outline has a fixed eight corners, so segments has no effect on this shape.
    constexpr glm::vec2 POLYGON[] = {{1.0f, C},   {C, 1.0f},   {-C, 1.0f}, {-1.0f, C},
                                     {-1.0f, -C}, {-C, -1.0f}, {C, -1.0f}, {1.0f, -C}};
    constexpr glm::vec2 PROFILE[] = {{0.0f, -0.5f}, {1.0f, -0.1f}, {1.0f, 0.12f}, {0.66f, 0.5f}};
    return BuildTurned(d, POLYGON, PROFILE);
}

// A handle of wood and a two-pointed head of iron (or gold).
Mesh BuildPickaxe(const MeshDescription& d, glm::vec4 headColor) {
    const glm::vec3 s = d.size;
    MeshBuilder b;
    const float handle = 0.07f * s.x;
    // The handle is square in section, its width taken from size.x alone. It ends at 0.92 of the
    // height, inside the head, which spans 0.79 to 0.93, so the two overlap without a gap.
    b.Box({-handle, 0.0f, -handle}, {handle, 0.92f * s.y, handle}, WOOD);
    const float headY = 0.86f * s.y;
    const float headH = 0.07f * s.y;
    const float headD = 0.1f * s.z;
    b.Box({-0.16f * s.x, headY - headH, -headD}, {0.16f * s.x, headY + headH, headD}, headColor);
    for (float side : {-1.0f, 1.0f}) {
        // Each point tapers from the head's end at 0.16 of the width to a tip at 0.5, so the whole
        // head spans size.x. The tips droop to 0.74 of the height.
        const glm::vec3 tip{side * 0.5f * s.x, headY - 0.12f * s.y, 0.0f};
        const float x = side * 0.16f * s.x;
        const glm::vec3 q[4] = {{x, headY - headH, -headD},
                                {x, headY + headH, -headD},
                                {x, headY + headH, headD},
                                {x, headY - headH, headD}};
        const glm::vec3 base{x, headY, 0.0f};
        for (int i = 0; i < 4; ++i) {
            const glm::vec3 a = q[i];
            const glm::vec3 c = q[(i + 1) % 4];
            // Seen from the middle of the point's own axis, a side's centroid lies outward. The
            // face at the base is left out because it would lie against the head.
            b.Triangle(a, c, tip, headColor, Centroid(a, c, tip) - (base + tip) * 0.5f);
        }
    }
    return b.Take();
}

}  // namespace

Mesh ProceduralMeshes::Build(const MeshDescription& d) {
    switch (d.shape) {
        case MeshShape::box:
            return BuildBox(d);
        case MeshShape::cylinder:
            return BuildCylinder(d);
        case MeshShape::sphere:
            return BuildSphere(d);
        case MeshShape::plane:
            return BuildGrid(d, 10);
        case MeshShape::water:
            return BuildGrid(d, SegmentsOr(d, 24, 1));
        case MeshShape::island:
            return BuildIsland(d);
        case MeshShape::rock:
            return BuildRock(d);
        case MeshShape::gem:
            return BuildGem(d);
        case MeshShape::cabochon:
            return BuildCabochon(d);
        case MeshShape::crystal:
            return BuildCrystal(d);
        case MeshShape::cushion:
            return BuildCushion(d);
        case MeshShape::pickaxe:
            return BuildPickaxe(d, IRON);
        case MeshShape::goldPickaxe:
            return BuildPickaxe(d, GOLD);
    }
    // The cases cover every listed shape, so only a value from outside the enumeration gets here.
    return BuildBox(d);
}

const Mesh& ProceduralMeshes::Get(const MeshDescription& d) {
    using Key = std::tuple<int, float, float, float, int, int>;
    // Entries stay for the life of the program, and each mesh has its own allocation, so returned
    // references hold as later meshes are added. Keys compare exactly: a cylinder with segments 0
    // and one with 12 are built separately, and a size that changes every frame would add a mesh
    // every frame.
    static std::map<Key, std::unique_ptr<Mesh>> cache;
    const Key key{static_cast<int>(d.shape), d.size.x, d.size.y, d.size.z, d.segments, d.seed};
    auto& slot = cache[key];
    // If Build() throws, the slot stays empty and the next call for the key builds again.
    if (!slot) {
        slot = std::make_unique<Mesh>(Build(d));
    }
    return *slot;
}

}  // namespace engine
