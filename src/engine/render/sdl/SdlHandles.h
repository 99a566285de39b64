#pragma once

#include <SDL.h>

#include <memory>

namespace engine {

// Owning pointers to SDL objects, released with SDL's own calls.
struct SdlDeleter {
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
    void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};

template <class T> using SdlPtr = std::unique_ptr<T, SdlDeleter>;

} // namespace engine
