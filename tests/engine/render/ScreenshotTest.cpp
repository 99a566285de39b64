/*
 * Draws frames, saves them as PNG files and reads the pixels back, so the checks cover what really
 * reaches the picture. The offscreen tests need no display; the window tests run only when an
 * environment variable is set. DrawScene gives both kinds of renderer the same picture, while Load
 * and Shot turn the saved file back into pixels. STB_IMAGE_IMPLEMENTATION puts the body of the
 * image loader into this source, so no other source linked into the same program may define it as
 * well.
 */
#include "engine/render/Window.h"

#include <gtest/gtest.h>

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

using namespace engine;

namespace {

// The source directory is fixed at build time, so the font is found whatever directory the test is
// started from.
const std::filesystem::path font = std::filesystem::path(SCRAPDRIVE_SOURCE_DIR) / "data" / shippedFontFile;
const Color background{0.1f, 0.1f, 0.2f, 1.0f};

struct Png {
    int width = 0;
    int height = 0;
    std::set<unsigned> colours;
    // Rows are stored one after another from the top, so pixel (40, 30) of a picture 320 wide is
    // entry 9640. at() throws when the index falls outside the pixels, which also catches a
    // picture that failed to load.
    unsigned At(int x, int y) const { return pixels.at(static_cast<std::size_t>(y * width + x)); }
    std::vector<unsigned> pixels;
};

Png Load(const std::filesystem::path& file) {
    Png png;
    int channels = 0;
    // The 4 asks for red, green, blue and alpha whatever the file holds, so the step of four bytes
    // below is right for any PNG.
    unsigned char* data = stbi_load(file.string().c_str(), &png.width, &png.height, &channels, 4);
    // A file that can't be read gives a Png with no pixels and no colours.
    if (!data) return png;
    for (int i = 0; i < png.width * png.height; ++i) {
        const unsigned char* p = data + i * 4;
        // Packed by shifts with red on top, so the value reads as 0xRRGGBBAA on any machine:
        // opaque red is 0xFF0000FF.
        unsigned rgba = (unsigned(p[0]) << 24) | (unsigned(p[1]) << 16) | (unsigned(p[2]) << 8) | p[3];
        png.pixels.push_back(rgba);
        png.colours.insert(rgba);
    }
    stbi_image_free(data);
    return png;
}

// Each channel within 2 of the given one.
bool Near(unsigned rgba, int red, int green, int blue) {
    // Blending may round up or down, so a small difference is allowed; alpha is not compared.
    auto close = [](int a, int b) { return a - b <= 2 && b - a <= 2; };
    return close(int(rgba >> 24), red) && close(int((rgba >> 16) & 0xFF), green) &&
           close(int((rgba >> 8) & 0xFF), blue);
}

// A few shapes (one see-through) and a line of text over the background, then shown.
void DrawScene(Renderer& r) {
    r.BeginFrame(background);
    r.DrawRect({10, 10, 60, 40}, Color::red());
    r.DrawRect({10, 60, 40, 30}, Color::white().WithAlpha(0.5f));
    r.DrawCircle({150, 60}, 30, Color::green());
    r.DrawPolygon({{200, 100}, {260, 100}, {230, 150}}, Color::yellow());
    r.DrawLine({10, 200}, {300, 220}, 4, Color::white());
    r.DrawText("Score <color=#FF0000>42</color>", {10, 120, 200, 40}, TextStyle{});
    r.EndFrame();
    r.Present();
}

// A small window that keeps its last frame for a screenshot.
std::unique_ptr<Window> OpenWindow(int width, int height, std::string& reason) {
    WindowOptions options;
    options.width = width;
    options.height = height;
    // Without vsync, Present need not wait for the display.
    options.vsync = false;
    options.fontFile = font;
    // The tests save after Present, when a window's picture may otherwise be gone.
    options.keepLastFrame = true;
    return CreateWindowRenderer(options, reason);
}

std::filesystem::path TempPng(const std::string& name) {
    // The process id keeps test processes running at the same time from overwriting each other's
    // files.
    return std::filesystem::path(::testing::TempDir()) / (name + std::to_string(::getpid()) + ".png");
}

TEST(ScreenshotTest, OffscreenFrameIsSavedAsAPngOfTheScreen) {
    std::string reason;
    std::unique_ptr<Renderer> r = CreateOffscreenRenderer({320, 240}, font, reason);
    ASSERT_TRUE(r) << reason;
    std::filesystem::path file = TempPng("offscreen");
    // Saving must fail before the first frame instead of writing an empty picture.
    EXPECT_FALSE(r->SaveScreenshot(file)) << "nothing drawn yet";

    DrawScene(*r);
    ASSERT_TRUE(r->SaveScreenshot(file));
    Png png = Load(file);
    std::filesystem::remove(file);
    EXPECT_EQ(png.width, 320);
    EXPECT_EQ(png.height, 240);
    EXPECT_GT(png.colours.size(), 5u) << "shapes, text and their smoothed edges";
    EXPECT_EQ(png.At(40, 30), 0xFF0000FFu) << "inside the red rectangle";
    EXPECT_EQ(png.At(150, 60), 0x00FF00FFu) << "centre of the green circle";
    // The background's 0.1 is 25.5 of 255, rounded up to 0x1A, and its 0.2 is 51, or 0x33.
    EXPECT_EQ(png.At(300, 10), 0x1A1A33FFu) << "background";
}

TEST(ScreenshotTest, SeeThroughShapesBlendInDrawingOrder) {
    std::string reason;
    std::unique_ptr<Renderer> r = CreateOffscreenRenderer({100, 100}, font, reason);
    ASSERT_TRUE(r) << reason;
    r->BeginFrame(Color::blue());
    r->DrawRect({0, 0, 60, 100}, Color::red().WithAlpha(0.5f));
    r->DrawRect({40, 0, 60, 50}, Color::green());
    r->DrawCircle({80, 80}, 10, Color::white().WithAlpha(0.5f));
    r->EndFrame();
    std::filesystem::path file = TempPng("blend");
    // The frame can be saved after EndFrame; no Present is needed off screen.
    ASSERT_TRUE(r->SaveScreenshot(file));
    Png png = Load(file);
    std::filesystem::remove(file);
    // Half of red's 255 rounds to 128, which leaves 127 of the blue below it.
    EXPECT_TRUE(Near(png.At(20, 80), 128, 0, 127)) << std::hex << png.At(20, 80) << " half red over blue";
    // This point lies in both rectangles, so it is green only if the later one is drawn on top.
    EXPECT_TRUE(Near(png.At(50, 20), 0, 255, 0)) << std::hex << png.At(50, 20) << " opaque green drawn later";
    // White at half strength lifts red and green from 0 to 128, while blue is 255 in both colours
    // and stays.
    EXPECT_TRUE(Near(png.At(80, 80), 128, 128, 255)) << std::hex << png.At(80, 80) << " half white over blue";
}

// Off screen, flat shapes are filled apart from the shaded ones; the order still holds.
TEST(ScreenshotTest, ShadedAndFlatTrianglesKeepTheirDrawingOrder) {
    std::string reason;
    std::unique_ptr<Renderer> r = CreateOffscreenRenderer({100, 100}, font, reason);
    ASSERT_TRUE(r) << reason;
    r->BeginFrame(Color::blue());
    r->DrawRect({0, 0, 50, 100}, Color::red());
    // The corners differ in colour, so this triangle is shaded, between two flat rectangles. Its
    // long side runs where x + y = 100: (30, 30) lies inside it, (30, 80) outside.
    r->DrawTriangles({{{0, 0}, Color::green()}, {{100, 0}, Color::white()}, {{0, 100}, Color::green()}});
    r->DrawRect({0, 0, 20, 20}, Color::black());
    r->EndFrame();
    std::filesystem::path file = TempPng("order");
    ASSERT_TRUE(r->SaveScreenshot(file));
    Png png = Load(file);
    std::filesystem::remove(file);
    EXPECT_EQ(png.At(10, 10), 0x000000FFu) << "flat over shaded";
    unsigned shaded = png.At(30, 30);
    // Green is 255 at all three corners, so it is 255 anywhere between them, while the red
    // rectangle underneath has none. The check needs no exact shade.
    EXPECT_EQ(shaded >> 16 & 0xFF, 0xFFu) << std::hex << shaded << " green to white, over the red";
    EXPECT_EQ(png.At(30, 80), 0xFF0000FFu) << "red beside the shaded triangle";
    EXPECT_EQ(png.At(80, 80), 0x0000FFFFu) << "background";
}

TEST(ScreenshotTest, TextIsDrawnWithTheShippedFont) {
    std::string reason;
    std::unique_ptr<Renderer> r = CreateOffscreenRenderer({320, 240}, font, reason);
    ASSERT_TRUE(r) << reason;
    Vector2 size = r->MeasureText("Score 42", 24);
    // The bounds are loose enough for small differences in glyph shapes, but a missing font or a
    // wrong scale would fall outside them.
    EXPECT_GT(size.x, 60.0f);
    EXPECT_LT(size.x, 160.0f);
    EXPECT_GT(size.y, 24.0f);
    EXPECT_LT(size.y, 34.0f);

    DrawScene(*r);
    std::filesystem::path file = TempPng("text");
    ASSERT_TRUE(r->SaveScreenshot(file));
    Png png = Load(file);
    std::filesystem::remove(file);
    int reddish = 0;
    // Scans the text's box for pixels with much red and little green. The low green leaves out the
    // white letters and the corner of the yellow triangle that reaches into the box.
    for (int y = 120; y < 160; ++y)
        for (int x = 10; x < 210; ++x)
            reddish += (png.At(x, y) >> 24) > 0xC0 && ((png.At(x, y) >> 16) & 0xFF) < 0x40;
    EXPECT_GT(reddish, 20) << "the coloured digits";
}

// Registered a second time to run under a virtual display; skipped elsewhere. A window draws
// its shapes as one blended batch: opaque and see-through ones must come out as off screen.
TEST(ScreenshotTest, WindowFrameIsSavedAfterItIsShown) {
    if (!std::getenv("SCRAPDRIVE_WINDOW_TEST")) GTEST_SKIP() << "runs under xvfb-run";
    std::string reason;
    std::unique_ptr<Window> window = OpenWindow(320, 240, reason);
    ASSERT_TRUE(window) << reason;
    for (int frame = 0; frame < 3; ++frame) {
        window->PumpEvents();
        DrawScene(window->renderer());
    }
    std::filesystem::path file = TempPng("window");
    ASSERT_TRUE(window->renderer().SaveScreenshot(file));
    Png png = Load(file);
    std::filesystem::remove(file);
    Vector2 screen = window->renderer().ScreenSize();
    // Compared with the size the window reports, which need not be the size asked for.
    EXPECT_EQ(png.width, static_cast<int>(screen.x));
    EXPECT_EQ(png.height, static_cast<int>(screen.y));
    EXPECT_GT(png.colours.size(), 5u);
    EXPECT_EQ(png.At(40, 30), 0xFF0000FFu) << "inside the red rectangle";
    EXPECT_EQ(png.At(150, 60), 0x00FF00FFu) << "centre of the green circle";
    EXPECT_EQ(png.At(300, 10), 0x1A1A33FFu) << "background";
    // Half of 255 plus half of the background's 26 is about 141, and with its blue of 51 it is
    // 153.
    EXPECT_TRUE(Near(png.At(30, 75), 141, 141, 153)) << std::hex << png.At(30, 75) << " half white";
}

// Copies of one text in a row may go to the window together: each keeps its own see-through and
// its place among the shapes drawn before and after it.
TEST(ScreenshotTest, WindowTextKeepsItsPlaceAmongShapes) {
    if (!std::getenv("SCRAPDRIVE_WINDOW_TEST")) GTEST_SKIP() << "runs under xvfb-run";
    std::string reason;
    std::unique_ptr<Window> window = OpenWindow(400, 160, reason);
    ASSERT_TRUE(window) << reason;
    Renderer& r = window->renderer();
    // A full block: solid in the middle of its box.
    auto block = [&](float x, Color color) {
        r.DrawText("\u2588", {x, 40, 80, 80},
                   TextStyle{.size = 48.0f,
                             .color = color,
                             .align = TextAlign::Center,
                             .verticalAlign = TextVerticalAlign::Middle});
    };
    window->PumpEvents();
    r.BeginFrame(background);
    // The same text is drawn four times with shapes and another alpha in between. Grouping copies
    // must not carry a copy past a rectangle or pass on the half alpha: the first must end up
    // under its rectangle, the last over its own.
    block(0, Color::white());
    r.DrawRect({0, 40, 80, 80}, Color::red());
    block(100, Color::white().WithAlpha(0.5f));
    block(200, Color::white());
    r.DrawRect({300, 40, 80, 80}, Color::red());
    block(300, Color::white());
    r.EndFrame();
    r.Present();
    std::filesystem::path file = TempPng("window-text");
    ASSERT_TRUE(r.SaveScreenshot(file));
    Png png = Load(file);
    std::filesystem::remove(file);
    // The points checked are the middles of the four boxes, where the block glyph is solid and no
    // smoothed edge shows.
    EXPECT_EQ(png.At(40, 80), 0xFF0000FFu) << "a shape drawn after a text covers it";
    EXPECT_TRUE(Near(png.At(140, 80), 141, 141, 153)) << std::hex << png.At(140, 80) << " half white";
    EXPECT_EQ(png.At(240, 80), 0xFFFFFFFFu) << "the next copy is opaque again";
    EXPECT_EQ(png.At(340, 80), 0xFFFFFFFFu) << "a text drawn after a shape covers it";
}

} // namespace

namespace {

// The world under test: a ground over part of the screen, a half see-through box across its edge
// that may move, a see-through circle beside the ground.
void DrawWorld(Renderer& r, float boxX) {
    r.DrawRect({0, 0, 200, 60}, Color{0.3f, 0.25f, 0.2f, 1.0f});
    r.DrawRect({boxX, 40, 40, 30}, Color::white().WithAlpha(0.5f));
    r.DrawCircle({160, 90}, 20, Color::green().WithAlpha(0.75f));
}

std::vector<unsigned> Shot(Renderer& r, const std::string& name) {
    const std::filesystem::path file = TempPng(name);
    // An empty result stands for a failed save.
    if (!r.SaveScreenshot(file)) return {};
    Png png = Load(file);
    std::filesystem::remove(file);
    return png.pixels;
}

} // namespace

// A world kept by the window and drawn again only where it changed looks as if drawn anew; the
// interface over it is not kept with it.
TEST(ScreenshotTest, WindowKeptWorldLooksAsIfDrawnAnew) {
    if (!std::getenv("SCRAPDRIVE_WINDOW_TEST")) GTEST_SKIP() << "runs under xvfb-run";
    std::string reason;
    std::unique_ptr<Window> window = OpenWindow(200, 120, reason);
    ASSERT_TRUE(window) << reason;
    Renderer& r = window->renderer();
    // One frame: the world (kept, redrawn inside `changed`, or drawn as usual), then a label.
    auto frame = [&](float boxX, float labelX, std::optional<Rect> changed) {
        window->PumpEvents();
        r.BeginFrame(background);
        // Without a changed area the world is drawn the ordinary way. With one, the window answers
        // with the area it wants drawn again, which may be larger than the one given.
        std::optional<Rect> redrawn = changed ? r.BeginKeptWorld(1.0f, *changed) : std::nullopt;
        EXPECT_EQ(changed.has_value(), redrawn.has_value()) << "a window keeps its world";
        if (!redrawn) r.BeginWorld(1.0f);
        // A width of zero means the kept picture is still right, so the world isn't drawn at all.
        if (!redrawn || redrawn->w > 0) DrawWorld(r, boxX);
        r.EndWorld(false);
        // Drawn after EndWorld, so the label belongs to the frame and not to the kept world; if it
        // were kept, its old place would show in later frames.
        r.DrawRect({labelX, 95, 30, 20}, Color::red());
        r.EndFrame();
        r.Present();
    };
    frame(100, 60, std::nullopt);
    const std::vector<unsigned> drawn = Shot(r, "world-drawn");
    // Two failed shots would both be empty and compare equal, so the reference picture must hold
    // pixels before the checks below mean anything.
    ASSERT_FALSE(drawn.empty());

    // The first kept frame has no earlier picture to build on, so the whole screen is given as
    // changed.
    frame(20, 10, Rect{0, 0, 200, 120});
    EXPECT_TRUE(Shot(r, "world-first") != drawn) << "the box and the label moved";
    // The box moves from x 20 to 60 over to x 100 to 140, at y 40 to 70. One pixel more on each
    // side gives x 19 to 141 and y 39 to 71, so smoothed edges are redrawn too.
    frame(100, 60, Rect{19, 39, 122, 32});
    EXPECT_TRUE(Shot(r, "world-moved") == drawn) << "the box drawn again where it was and where it is";
    frame(100, 60, Rect{});
    EXPECT_TRUE(Shot(r, "world-same") == drawn) << "nothing changed: the kept picture";
    frame(100, 60, Rect{});
    EXPECT_TRUE(Shot(r, "world-again") == drawn) << "and again";
}
