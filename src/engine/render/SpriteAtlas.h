#pragma once

#include "engine/math/Vector2.h"
#include "engine/render/Renderer.h"
#include "engine/render/WorldMesh.h"

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

// A picture kept in an atlas: where its pixels lie on which page, and the local box of the
// shapes it was drawn from, which the quad that shows it covers.
struct Sprite {
    int page = 0;
    int x = 0, y = 0, width = 0, height = 0; // pixels on the page, rows downwards
    Vector2 low, high;                       // local box: low is the picture's bottom-left corner
};

// Pictures drawn once from shapes and kept, so a figure seen a thousand times a frame is a
// thousand textured quads instead of a thousand sets of shapes. The engine draws each picture
// itself from the shapes a renderer hands it, smoothing its edges, so no image file is needed.
// Pages are pageSize square, 0xAARRGGBB, colour not multiplied by alpha; a clear pixel carries
// its neighbours' colour so that filtering between pixels leaves no dark fringe. There are at
// most maxPages: once they are full, a new picture is refused for the rest of the frame and
// everything is forgotten when the next frame begins (pictures are drawn again as asked).
class SpriteAtlas {
public:
    static constexpr int pageSize = 1024;
    static constexpr int maxPages = 4;
    // Edges are worked out on a finer grid: this many samples each way per pixel.
    static constexpr int smoothing = 4;

    // The caller's name for a picture: equal keys, same picture.
    struct Key {
        std::uint64_t high = 0;
        std::uint64_t low = 0;
        bool operator==(const Key&) const = default;
    };
    // Adds the picture's shapes: the frame maps local units onto the picture's pixels.
    using Paint = std::function<void(WorldMesh& mesh, const LocalFrame& frame)>;

    SpriteAtlas();
    SpriteAtlas(const SpriteAtlas&) = delete;
    SpriteAtlas& operator=(const SpriteAtlas&) = delete;

    // Told apart from every other atlas made in this run.
    std::uint64_t Id() const { return id_; }

    const Sprite* Find(const Key& key) const;
    // What a caller keeps of the picture it last found, so that one asked for frame after frame
    // is not looked up again while the atlas still holds it.
    struct Remembered {
        Key key;
        const Sprite* sprite = nullptr;
        std::uint64_t round = 0;
    };
    // As Find, asking the remembered picture first; remembers what it finds.
    const Sprite* Find(const Key& key, Remembered& last) const;
    // Draws the shapes lying within the local box low..high, at pixelsPerUnit, into a new picture
    // with a clear pixel round it. Null when the atlas is full or the picture larger than a page.
    const Sprite* Add(const Key& key, Vector2 low, Vector2 high, float pixelsPerUnit, const Paint& paint);
    // A frame begins: a full atlas starts again empty.
    void BeginFrame();
    // The quad of a picture's inside, its clear frame left out: what a back-end that takes the
    // nearest pixel draws, the same look with less to fill.
    static SpriteQuad Inside(const SpriteQuad& quad);

    std::size_t Count() const { return sprites_.size(); }
    int PageCount() const { return static_cast<int>(pages_.size()); }
    const std::uint32_t* Pixels(int page) const {
        return pages_[static_cast<std::size_t>(page)].pixels.data();
    }
    // For a back-end that keeps a copy of a page: the rows [first, second) drawn since the stamp
    // it last copied, and the stamp that covers them. Stamps grow across every atlas.
    std::pair<int, int> RowsChangedSince(int page, std::uint64_t stamp) const;
    std::uint64_t Stamp(int page) const;

private:
    struct KeyHash {
        std::size_t operator()(const Key& key) const {
            return std::hash<std::uint64_t>{}(key.high * 0x9E3779B97F4A7C15ull ^ key.low);
        }
    };
    // Pictures go on shelves: rows of pictures left to right, a new shelf under the last.
    struct Shelf {
        int y = 0;
        int height = 0;
        int x = 0;
    };
    struct Change {
        std::uint64_t stamp;
        int top;
        int bottom;
    };
    struct Page {
        std::vector<std::uint32_t> pixels;
        std::vector<Shelf> shelves;
        std::vector<Change> changes;
    };

    // A free place for width x height pixels, opening a shelf or a page if needed.
    bool Place(int width, int height, Sprite& sprite);
    void Draw(const Sprite& sprite, float pixelsPerUnit, const Paint& paint);
    void Clear();

    std::uint64_t id_;
    // Changes whenever pictures go (the atlas starts again), told apart across atlases.
    std::uint64_t round_;
    std::vector<Page> pages_;
    std::unordered_map<Key, Sprite, KeyHash> sprites_;
    bool full_ = false;
    // Kept between pictures so drawing one does not allocate.
    WorldMesh mesh_;
    std::vector<std::uint32_t> fine_;
};

} // namespace engine
