#include "engine/render/HeadlessRenderer.h"

namespace engine {

namespace {

// Close to the shipped font's average advance and line height, in ems.
constexpr float averageAdvance = 0.6f;
constexpr float lineHeight = 1.17f;

std::size_t CodePoints(const std::string& utf8) {
    std::size_t count = 0;
    for (unsigned char c : utf8)
        if ((c & 0xC0) != 0x80) ++count;
    return count;
}

} // namespace

Vector2 HeadlessRenderer::MeasureText(const std::string& plainText, float size) {
    return {static_cast<float>(CodePoints(plainText)) * size * averageAdvance, size * lineHeight};
}

} // namespace engine
