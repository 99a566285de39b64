#pragma once

#include "engine/math/Vector2.h"
#include "engine/render/sdl/SdlHandles.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <filesystem>
#include <list>
#include <map>
#include <string>
#include <unordered_map>

namespace engine {

// Fonts by pixel size, and texts rendered once per colour (solid; see-through is applied when
// drawing, so fading texts keep their texture). Beyond the capacity, the textures least
// recently used go, never one drawn in the current frame.
class SdlTextCache {
public:
    struct Texture {
        SdlPtr<SDL_Texture> texture;
        int width = 0;
        int height = 0;
    };
    static constexpr std::size_t capacity = 512;
    static constexpr std::size_t widthCapacity = 8192;

    SdlTextCache(SDL_Renderer* renderer, std::filesystem::path fontFile);
    ~SdlTextCache();
    SdlTextCache(const SdlTextCache&) = delete;
    SdlTextCache& operator=(const SdlTextCache&) = delete;

    // Null when the text is empty or there is no font. The colour's alpha is not used.
    const Texture* Get(const std::string& text, float size, bool bold, SDL_Color color);
    // Width of the text on one line and the line height.
    Vector2 Measure(const std::string& text, float size, bool bold);
    // At the end of a frame.
    void Trim();
    std::size_t Count() const { return entries_.size(); }

private:
    struct Key {
        std::string text;
        int size;
        bool bold;
        Uint32 rgb;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const {
            std::size_t style = (std::size_t{k.rgb} << 16) ^ (static_cast<std::size_t>(k.size) << 1) ^ k.bold;
            return std::hash<std::string>()(k.text) ^ style * 0x9E3779B97F4A7C15u;
        }
    };
    struct Entry {
        Key key;
        Texture texture;
        long lastFrame;
    };
    using Entries = std::list<Entry>;

    TTF_Font* Font(int pixelSize, bool bold);
    Texture Render(const std::string& text, TTF_Font* font, SDL_Color color);

    SDL_Renderer* renderer_;
    std::filesystem::path fontFile_;
    bool ttfReady_ = false;
    bool fontMissing_ = false;
    std::map<int, TTF_Font*> fonts_; // by size * 2 + bold
    Entries entries_;                // most recently used first
    long frame_ = 0;
    std::unordered_map<Key, Entries::iterator, KeyHash> index_;
    // Widths measured (shaping a text is slow); forgotten all at once when there are too many.
    std::unordered_map<Key, int, KeyHash> widths_;
};

} // namespace engine
