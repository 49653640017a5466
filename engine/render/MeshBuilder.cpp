#include "engine/render/MeshBuilder.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <utility>

namespace engine {

namespace {

// Clockwise seen from the side a face is on means cross(b - a, c - a) points to that side in
// the engine's left-handed world.
bool FacesWay(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 facing) {
    return glm::dot(glm::cross(b - a, c - a), facing) >= 0.0f;
}

// The axis a face looks along most: of its own normal, or of the direction given when the
// corners fall on a line.
int MainAxis(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 facing) {
    glm::vec3 n = glm::abs(glm::cross(b - a, c - a));
    if (n.x + n.y + n.z <= 0.0f) {
        n = glm::abs(facing);
    }
    return n.y >= n.x && n.y >= n.z ? 1 : (n.x >= n.z ? 0 : 2);
}

// The unit normal of the side a triangle faces; the direction given where the corners fall on a
// line.
glm::vec3 FaceNormal(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 facing) {
    glm::vec3 n = glm::cross(b - a, c - a);
    const float length = glm::length(n);
    if (length <= 0.0f) {
        return glm::normalize(facing);
    }
    n /= length;
    return glm::dot(n, facing) >= 0.0f ? n : -n;
}

float InverseOf(float side) {
    return side > 0.0f ? 1.0f / side : 1.0f;
}

// Seen from above: u along +x, v along +z; from the side: the horizontal axis, and v down the
// height so that a picture stands upright (its top row at the top of the face). `f` is the
// point's place in the bounds, 0 to 1 on each axis.
glm::vec2 UvAt(glm::vec3 f, int axis) {
    switch (axis) {
        case 0:
            return {f.z, 1.0f - f.y};
        case 1:
            return {f.x, f.z};
        default:
            return {f.x, 1.0f - f.y};
    }
}

}  // namespace

Mesh MeshBuilder::Take() {
    if (!mesh_.vertices.empty()) {
        glm::vec3 lo = mesh_.vertices.front().position;
        glm::vec3 hi = lo;
        for (const Mesh::Vertex& v : mesh_.vertices) {
            lo = glm::min(lo, v.position);
            hi = glm::max(hi, v.position);
        }
        const glm::vec3 size = hi - lo;
        const glm::vec3 inverse{InverseOf(size.x), InverseOf(size.y), InverseOf(size.z)};
        for (std::size_t i = 0; i < mesh_.vertices.size(); ++i) {
            Mesh::Vertex& v = mesh_.vertices[i];
            v.uv = UvAt((v.position - lo) * inverse, axes_[i]);
        }
    }
    axes_.clear();
    return std::move(mesh_);
}

void MeshBuilder::Triangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec4 color,
                           glm::vec3 facing) {
    const auto first = static_cast<std::uint32_t>(mesh_.vertices.size());
    const auto axis = static_cast<std::uint8_t>(MainAxis(a, b, c, facing));
    const glm::vec3 normal = FaceNormal(a, b, c, facing);
    mesh_.vertices.push_back({a, color, {}, normal});
    mesh_.vertices.push_back({b, color, {}, normal});
    mesh_.vertices.push_back({c, color, {}, normal});
    axes_.insert(axes_.end(), {axis, axis, axis});
    IndexedTriangle(first, first + 1, first + 2, facing);
}

void MeshBuilder::Quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec4 color,
                       glm::vec3 facing) {
    Triangle(a, b, c, color, facing);
    Triangle(a, c, d, color, facing);
}

void MeshBuilder::Box(glm::vec3 lo, glm::vec3 hi, glm::vec4 color) {
    const glm::vec3 p[8] = {{lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, hi.y, lo.z},
                            {lo.x, hi.y, lo.z}, {lo.x, lo.y, hi.z}, {hi.x, lo.y, hi.z},
                            {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}};
    Quad(p[0], p[1], p[2], p[3], color, {0, 0, -1});
    Quad(p[4], p[5], p[6], p[7], color, {0, 0, 1});
    Quad(p[0], p[4], p[7], p[3], color, {-1, 0, 0});
    Quad(p[1], p[5], p[6], p[2], color, {1, 0, 0});
    Quad(p[0], p[1], p[5], p[4], color, {0, -1, 0});
    Quad(p[3], p[2], p[6], p[7], color, {0, 1, 0});
}

std::uint32_t MeshBuilder::Vertex(glm::vec3 position, glm::vec4 color) {
    mesh_.vertices.push_back({position, color, {}, {0.0f, 1.0f, 0.0f}});
    axes_.push_back(1);
    return static_cast<std::uint32_t>(mesh_.vertices.size() - 1);
}

void MeshBuilder::IndexedTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c,
                                  glm::vec3 facing) {
    if (!FacesWay(mesh_.vertices[a].position, mesh_.vertices[b].position,
                  mesh_.vertices[c].position, facing)) {
        std::swap(b, c);
    }
    mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
}

}  // namespace engine
