/*
 * Turns strings into textures once and hands the same texture back on later frames, with text
 * measuring beside it. Get finds a key through index_, whose iterators point into the entries_
 * list; a miss opens the font, renders the text and puts the result at the front. Trim drops
 * entries from the back and then advances frame_, so it belongs after the frame's last Get. A
 * pointer from Get holds until Trim drops that entry, because list nodes do not move.
 */
#include "engine/render/sdl/SdlTextCache.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Whole pixels let near sizes share a font and a texture: 15.6 and 16.2 both give 16. A size of
// 0.3 rounds to 0 and is raised to 1.
int PixelSize(float size) {
    return std::max(1, static_cast<int>(std::lround(size)));
}

} // namespace

SdlTextCache::SdlTextCache(SDL_Renderer* renderer, std::filesystem::path fontFile)
    : renderer_(renderer), fontFile_(std::move(fontFile)) {
    ttfReady_ = TTF_Init() == 0;
    if (!ttfReady_)
        Log::Error(std::string("SdlTextCache: no text, the font library failed: ") + TTF_GetError());
}

SdlTextCache::~SdlTextCache() {
    // Textures and fonts have to go while the font library is still running, so TTF_Quit comes
    // last.
    entries_.clear();
    for (auto& [key, font] : fonts_)
        TTF_CloseFont(font);
    if (ttfReady_) TTF_Quit();
}

TTF_Font* SdlTextCache::Font(int pixelSize, bool bold) {
    if (!ttfReady_ || fontMissing_) return nullptr;
    // Size and style share one number: 16 regular is 32, 16 bold is 33.
    TTF_Font*& font = fonts_[pixelSize * 2 + (bold ? 1 : 0)];
    if (font) return font;
    font = TTF_OpenFont(fontFile_.string().c_str(), pixelSize);
    if (!font) {
        fontMissing_ = true;
        Log::Error("SdlTextCache: no text, cannot open the font " + fontFile_.string() + ": " +
                   TTF_GetError());
        return nullptr;
    }
    if (bold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    return font;
}

SdlTextCache::Texture SdlTextCache::Render(const std::string& text, TTF_Font* font, SDL_Color color) {
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text.c_str(), color);
    if (!surface) return {};
    Texture made{SdlPtr<SDL_Texture>(SDL_CreateTextureFromSurface(renderer_, surface)), surface->w,
                 surface->h};
    SDL_FreeSurface(surface);
    if (made.texture) SDL_SetTextureBlendMode(made.texture.get(), SDL_BLENDMODE_BLEND);
    return made;
}

const SdlTextCache::Texture* SdlTextCache::Get(const std::string& text, float size, bool bold,
                                               SDL_Color color) {
    if (text.empty()) return nullptr;
    color.a = 255;
    // The colour packs into 24 bits: 255, 128, 0 becomes 0xFF8000.
    Key key{text, PixelSize(size), bold, (Uint32(color.r) << 16) | (Uint32(color.g) << 8) | color.b};
    if (auto found = index_.find(key); found != index_.end()) {
        // Splicing relinks the node without copying it, so the iterator kept in index_ stays good.
        entries_.splice(entries_.begin(), entries_, found->second);
    } else {
        TTF_Font* font = Font(key.size, bold);
        if (!font) return nullptr;
        // Kept even when it failed, so a text that cannot be drawn is not tried every frame.
        entries_.push_front({key, Render(text, font, color), frame_});
        index_.emplace(std::move(key), entries_.begin());
    }
    Entry& entry = entries_.front();
    entry.lastFrame = frame_;
    return entry.texture.texture ? &entry.texture : nullptr;
}

Vector2 SdlTextCache::Measure(const std::string& text, float size, bool bold) {
    int pixelSize = PixelSize(size);
    TTF_Font* font = Font(pixelSize, bold);
    if (!font) return {0.0f, static_cast<float>(pixelSize)};
    float lineHeight = static_cast<float>(TTF_FontLineSkip(font));
    if (text.empty()) return {0.0f, lineHeight};
    if (widths_.size() >= widthCapacity) widths_.clear();
    // The colour is left at 0 because it does not change the width.
    auto [known, isNew] = widths_.try_emplace(Key{text, pixelSize, bold, 0}, 0);
    if (isNew) {
        int height = 0;
        TTF_SizeUTF8(font, text.c_str(), &known->second, &height);
    }
    return {static_cast<float>(known->second), lineHeight};
}

void SdlTextCache::Trim() {
    // The back is the least recently used entry. Once it was used in this frame, so were all those
    // before it, and the list may stay above capacity until a later frame.
    while (entries_.size() > capacity && entries_.back().lastFrame < frame_) {
        // The index entry goes first, as its key is read from the list entry about to be removed.
        index_.erase(entries_.back().key);
        entries_.pop_back();
    }
    ++frame_;
}

} // namespace engine
