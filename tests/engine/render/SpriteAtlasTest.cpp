#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteFill.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;

namespace {

constexpr std::uint32_t kRed = 0xFFFF0000u;
constexpr std::uint32_t kBlue = 0xFF0000FFu;

std::uint32_t At(const SpriteAtlas& atlas, const Sprite& s, int x, int y) {
    return atlas.Pixels(s.page)[static_cast<std::size_t>(s.y + y) * SpriteAtlas::pageSize +
                                static_cast<std::size_t>(s.x + x)];
}

// A picture of two units by one: the left half red, the right half blue.
const Sprite* RedBlue(SpriteAtlas& atlas, int* painted = nullptr) {
    return atlas.Add({1, 2}, {-1.0f, -0.5f}, {1.0f, 0.5f}, 8.0f,
                     [&](WorldMesh& mesh, const LocalFrame& frame) {
                         if (painted) ++*painted;
                         mesh.AddRect(frame, {-1.0f, -0.5f}, {0.0f, 0.5f}, Color::red());
                         mesh.AddRect(frame, {0.0f, -0.5f}, {1.0f, 0.5f}, Color::blue());
                     });
}

} // namespace

TEST(SpriteAtlasTest, APictureIsDrawnOnceWithAClearEdgeAndKeptUnderItsKey) {
    SpriteAtlas atlas;
    int painted = 0;
    const Sprite* first = RedBlue(atlas, &painted);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(RedBlue(atlas, &painted), first);
    EXPECT_EQ(atlas.Find({1, 2}), first);
    EXPECT_EQ(atlas.Find({2, 1}), nullptr);
    EXPECT_EQ(painted, 1) << "asked again, the kept picture is used";

    EXPECT_EQ(first->width, 16 + 2) << "eight pixels a unit and a clear one each side";
    EXPECT_EQ(first->height, 8 + 2);
    EXPECT_NEAR(first->low.x, -1.0f - 1.0f / 8.0f, 1e-6f) << "the box grows by the clear pixels";
    EXPECT_NEAR(first->high.y, 0.5f + 1.0f / 8.0f, 1e-6f);
    EXPECT_EQ(At(atlas, *first, 4, 4), kRed);
    EXPECT_EQ(At(atlas, *first, 13, 4), kBlue);
    for (int y = 0; y < first->height; ++y) {
        EXPECT_EQ(At(atlas, *first, 0, y) >> 24, 0u) << y;
        EXPECT_EQ(At(atlas, *first, first->width - 1, y) >> 24, 0u) << y;
    }
    EXPECT_EQ(At(atlas, *first, 0, 4), kRed & 0x00FFFFFFu) << "a clear pixel takes its neighbours' colour";
}

// Pictures never share pixels, and the atlas stops at its pages: a full one refuses new pictures
// for the rest of the frame and starts again empty at the next.
TEST(SpriteAtlasTest, PicturesKeepApartAndAFullAtlasStartsAgain) {
    SpriteAtlas atlas;
    auto paint = [](WorldMesh& mesh, const LocalFrame& frame) {
        mesh.AddRect(frame, {0, 0}, {1, 1}, Color::green());
    };
    std::vector<Sprite> placed;
    std::uint64_t key = 0;
    while (const Sprite* s = atlas.Add({0, ++key}, {0, 0}, {1, 1}, 300.0f, paint))
        placed.push_back(*s);
    const std::size_t perPage = (SpriteAtlas::pageSize / 302) * (SpriteAtlas::pageSize / 302);
    EXPECT_EQ(placed.size(), perPage * SpriteAtlas::maxPages);
    EXPECT_EQ(atlas.PageCount(), SpriteAtlas::maxPages);
    for (std::size_t i = 0; i < placed.size(); ++i)
        for (std::size_t j = i + 1; j < placed.size(); ++j) {
            const Sprite& a = placed[i];
            const Sprite& b = placed[j];
            const bool apart = a.page != b.page || a.x + a.width <= b.x || b.x + b.width <= a.x ||
                               a.y + a.height <= b.y || b.y + b.height <= a.y;
            EXPECT_TRUE(apart) << i << " and " << j;
        }
    EXPECT_EQ(atlas.Add({0, 0}, {0, 0}, {0.1f, 0.1f}, 10.0f, paint), nullptr)
        << "full for the rest of the frame";
    EXPECT_EQ(atlas.Add({0, 0}, {0, 0}, {5, 5}, 300.0f, paint), nullptr) << "larger than a page";

    atlas.BeginFrame();
    EXPECT_EQ(atlas.Count(), 0u);
    EXPECT_EQ(atlas.Find({0, 1}), nullptr);
    EXPECT_NE(atlas.Add({0, 0}, {0, 0}, {0.1f, 0.1f}, 10.0f, paint), nullptr);
    EXPECT_EQ(atlas.PageCount(), SpriteAtlas::maxPages) << "the pages are used again";
}

// A figure keeps the picture it last found; it is given back only for the same name, from the
// same atlas, while that atlas has not started again.
TEST(SpriteAtlasTest, ARememberedPictureIsGivenBackOnlyWhileTheAtlasKeepsIt) {
    SpriteAtlas atlas;
    const Sprite* picture = RedBlue(atlas);
    ASSERT_NE(picture, nullptr);
    SpriteAtlas::Remembered last;
    EXPECT_EQ(atlas.Find({1, 2}, last), picture);
    EXPECT_EQ(last.sprite, picture);
    EXPECT_EQ(atlas.Find({1, 2}, last), picture) << "asked again";
    EXPECT_EQ(atlas.Find({2, 1}, last), nullptr) << "another name is looked up";
    EXPECT_EQ(last.sprite, picture) << "nothing found, nothing forgotten";

    SpriteAtlas other;
    const Sprite* elsewhere = RedBlue(other);
    ASSERT_NE(elsewhere, nullptr);
    EXPECT_EQ(other.Find({1, 2}, last), elsewhere) << "the same name in another atlas is its own picture";

    auto paint = [](WorldMesh& mesh, const LocalFrame& frame) {
        mesh.AddRect(frame, {0, 0}, {1, 1}, Color::green());
    };
    for (std::uint64_t key = 10; other.Add({0, key}, {0, 0}, {1, 1}, 300.0f, paint); ++key) {
    }
    other.BeginFrame();
    EXPECT_EQ(other.Find({1, 2}, last), nullptr) << "a full atlas started again holds nothing";
    const Sprite* again = RedBlue(other);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(other.Find({1, 2}, last), again);
}

TEST(SpriteAtlasTest, ACopyOfAPageLearnsWhichRowsChanged) {
    SpriteAtlas atlas;
    const Sprite* picture = RedBlue(atlas);
    ASSERT_NE(picture, nullptr);
    const std::uint64_t copied = atlas.Stamp(picture->page);
    EXPECT_EQ(atlas.RowsChangedSince(picture->page, 0),
              std::make_pair(picture->y, picture->y + picture->height));
    const auto [top, bottom] = atlas.RowsChangedSince(picture->page, copied);
    EXPECT_GE(top, bottom) << "nothing new since the copy";
    const Sprite* tall = atlas.Add({3, 3}, {0, 0}, {1, 4}, 8.0f, [](WorldMesh&, const LocalFrame&) {});
    ASSERT_NE(tall, nullptr);
    const auto [from, to] = atlas.RowsChangedSince(picture->page, copied);
    EXPECT_LE(from, tall->y);
    EXPECT_GE(to, tall->y + tall->height);
}

// The software fill puts a picture where its quad says, turned and scaled with it.
TEST(SpriteFillTest, APictureLandsWhereItsQuadSays) {
    SpriteAtlas atlas;
    const Sprite* picture = RedBlue(atlas);
    ASSERT_NE(picture, nullptr);
    constexpr std::uint32_t ground = 0xFF202020u;
    std::vector<std::uint32_t> pixels(64 * 64, ground);
    const PixelRows target{pixels.data(), 64, 64, 64};
    auto at = [&](int x, int y) { return pixels[static_cast<std::size_t>(y * 64 + x)]; };
    // A quarter turn clockwise on the screen, twice the picture's size: its width runs down,
    // from y = 4 (a clear pixel to 6, red to 22, blue to 38, clear to 40), its height to the
    // left from x = 44.
    SpriteQuad quad{{Vector2{44, 4}, Vector2{44, 40}, Vector2{24, 40}, Vector2{24, 4}},
                    picture->page,
                    picture->x,
                    picture->y,
                    picture->width,
                    picture->height};
    SpriteFill::Fill(target, atlas, {&quad, 1});
    struct Case {
        int x, y;
        std::uint32_t colour;
    };
    const Case cases[] = {
        {34, 10, kRed},   {28, 18, kRed},   {40, 19, kRed},                    // the left half, near the top
        {34, 30, kBlue},  {28, 35, kBlue},  {40, 26, kBlue},                   // the right half, below
        {20, 20, ground}, {48, 20, ground}, {34, 1, ground}, {34, 44, ground}, // outside
        {24, 20, ground}, {43, 20, ground}, // the clear pixel round the picture
    };
    for (const Case& c : cases)
        EXPECT_EQ(at(c.x, c.y), c.colour) << c.x << ", " << c.y;
    EXPECT_EQ(at(34, 21), kRed) << "the nearest picture pixel, either side of the halves' edge";
    EXPECT_EQ(at(34, 22), kBlue);
}
