#include "engine/render/LineRenderer.h"

#include "engine/render/Geometry.h"

namespace engine {

void LineRenderer::AddTo(WorldMesh& mesh) const {
    if (points.size() < 2) return;
    path_.clear();
    // A closed line is drawn from the first point round to it again, with a neighbour on either
    // side so both ends get the same mitred join.
    if (loop) path_.push_back(points.back());
    path_.insert(path_.end(), points.begin(), points.end());
    if (loop) path_.insert(path_.end(), {points[0], points[1]});
    Geometry::EdgeOffsets(path_, offsets_);
    LocalFrame frame = Frame();
    const float half = width * 0.5f;
    const std::size_t first = loop ? 1 : 0;
    const std::size_t last = loop ? path_.size() - 2 : path_.size() - 1;
    for (std::size_t i = first; i <= last; ++i)
        mesh.AddStripStep(frame(path_[i] + offsets_[i] * half), frame(path_[i] - offsets_[i] * half), color,
                          i == first);
}

} // namespace engine
