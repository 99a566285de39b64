/*
 * Spells indexed triangles out as a plain vertex list in index order, so shared vertices are
 * repeated.
 */
#include "engine/render/Renderer.h"

namespace engine {

void Renderer::DrawIndexedTriangles(const std::vector<Vertex>& vertices, std::span<const int> indices) {
    std::vector<Vertex> expanded;
    expanded.reserve(indices.size());
    for (int i : indices)
        expanded.push_back(vertices[static_cast<std::size_t>(i)]);
    DrawTriangles(expanded);
}

} // namespace engine
