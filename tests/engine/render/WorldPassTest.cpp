/*
 * Draws small 100 by 100 frames offscreen and checks single pixels of the result. Each frame goes
 * through the renderer in a fixed order: begin the frame, begin the world at a render scale, draw,
 * end the world with or without post-processing, draw the interface, end the frame. The picture is
 * then saved as a PNG and decoded again into a flat list of colours. The last test needs no
 * renderer and checks how the pipeline takes a requested scale.
 */
#include "engine/render/RenderPipeline.h"
#include "engine/render/Window.h"

#include <gtest/gtest.h>

#include <stb/stb_image.h> // its code is compiled in ScreenshotTest.cpp

#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

using namespace engine;

namespace {

const std::filesystem::path font = std::filesystem::path(SCRAPDRIVE_SOURCE_DIR) / "data" / shippedFontFile;
constexpr int kSize = 100;

struct Rgb {
    int r, g, b;
};

// The last frame, read back through a screenshot.
std::vector<Rgb> Read(Renderer& r) {
    // The process id in the name keeps test processes that run side by side from overwriting each
    // other's picture.
    const auto file =
        std::filesystem::path(::testing::TempDir()) / ("world" + std::to_string(::getpid()) + ".png");
    std::vector<Rgb> pixels;
    if (!r.SaveScreenshot(file)) return pixels;
    int w = 0, h = 0, channels = 0;
    // Asking for 3 channels makes the pixels three bytes apart even if the PNG has alpha; channels
    // receives the file's own count.
    unsigned char* data = stbi_load(file.string().c_str(), &w, &h, &channels, 3);
    std::filesystem::remove(file);
    if (!data) return pixels;
    for (int i = 0; i < w * h; ++i)
        pixels.push_back({data[i * 3], data[i * 3 + 1], data[i * 3 + 2]});
    stbi_image_free(data);
    return pixels;
}

// Rows lie one after another, so (25, 50) is index 5025. An empty list, left by a failed read,
// makes at() throw.
Rgb At(const std::vector<Rgb>& pixels, int x, int y) {
    return pixels.at(static_cast<std::size_t>(y * kSize + x));
}

// A white bar over black as the world, then a red square as the interface, in the top-left corner.
std::vector<Rgb> DrawFrame(float renderScale, bool postProcessing, Color world = Color::white()) {
    std::string reason;
    std::unique_ptr<Renderer> r = CreateOffscreenRenderer({kSize, kSize}, font, reason);
    EXPECT_TRUE(r) << reason;
    if (!r) return {};
    r->BeginFrame(Color::black());
    r->BeginWorld(renderScale);
    // The bar covers x from 0 to 50. At scale 0.25 its edge falls at 12.75, inside a pixel.
    r->DrawRect({0, 0, 51, kSize}, world);
    r->EndWorld(postProcessing);
    r->DrawRect({0, 0, 10, 10}, Color::red());
    r->EndFrame();
    return Read(*r);
}

// Counts the distinct red values of one row, which is enough for a white bar on black.
int ColoursInRow(const std::vector<Rgb>& pixels, int y) {
    std::set<int> colours;
    for (int x = 0; x < kSize; ++x)
        colours.insert(At(pixels, x, y).r);
    return static_cast<int>(colours.size());
}

} // namespace

TEST(WorldPassTest, ASmallerRenderScaleKeepsTheWorldsPlaceButSoftensItsEdges) {
    const std::vector<Rgb> full = DrawFrame(1.0f, false);
    const std::vector<Rgb> quarter = DrawFrame(0.25f, false);
    ASSERT_EQ(full.size(), quarter.size());
    ASSERT_FALSE(full.empty());
    for (const auto* pixels : {&full, &quarter}) {
        EXPECT_EQ(At(*pixels, 25, 50).r, 255) << "inside the bar";
        EXPECT_EQ(At(*pixels, 80, 50).r, 0) << "beside the bar";
        EXPECT_EQ(At(*pixels, 5, 5).r, 255) << "the interface on top";
        EXPECT_EQ(At(*pixels, 5, 5).g, 0) << "the interface on top";
    }
    EXPECT_EQ(ColoursInRow(full, 50), 2) << "a sharp edge at full scale";
    EXPECT_GT(ColoursInRow(quarter, 50), 2) << "the stretched edge is a ramp";
}

TEST(WorldPassTest, PostProcessingGradesAndVignettesTheWorldButNotTheInterface) {
    const std::vector<Rgb> plain = DrawFrame(1.0f, false, Color{0.5f, 0.5f, 0.5f, 1.0f});
    const std::vector<Rgb> graded = DrawFrame(1.0f, true, Color{0.5f, 0.5f, 0.5f, 1.0f});
    ASSERT_FALSE(graded.empty());
    const Rgb centre = At(graded, 49, 50);
    EXPECT_EQ(At(plain, 49, 50).b, At(plain, 49, 50).r) << "grey without it";
    EXPECT_LT(centre.b, centre.r) << "a warm grade";
    // This point is still inside the bar and clear of the red square, so it started as the same
    // grey as the centre.
    EXPECT_LT(At(graded, 12, 98).r, centre.r) << "darker towards the corner";
    EXPECT_EQ(At(graded, 5, 5).r, 255) << "the interface stays as drawn";
    EXPECT_EQ(At(graded, 5, 5).b, 0) << "the interface stays as drawn";
}

TEST(RenderPipelineTest, TheRenderScaleKeepsToItsRange) {
    struct Case {
        float asked;
        float taken;
    };
    const Case cases[] = {{0.8f, 0.8f}, {0.1f, RenderPipeline::kMinRenderScale}, {2.0f, 1.0f}, {0.6f, 0.6f}};
    for (const Case& c : cases) {
        RenderPipeline pipeline;
        pipeline.SetRenderScale(c.asked);
        EXPECT_FLOAT_EQ(pipeline.renderScale(), c.taken) << c.asked;
    }
    RenderPipeline pipeline;
    pipeline.SetRenderScale(0.5f);
    // NaN compares false with every number, so a plain range check could let it through.
    pipeline.SetRenderScale(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(pipeline.renderScale(), 0.5f) << "nonsense is not taken";
}
