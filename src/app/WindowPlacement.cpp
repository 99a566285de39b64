/*
 * Fills window options from the preference store and writes a live window's placement back to it;
 * the store's instance has to exist before either call.
 */
#include "app/WindowPlacement.h"

#include "engine/render/Window.h"
#include "engine/store/PreferenceStore.h"

namespace app {

void WindowPlacement::Restore(engine::WindowOptions& options) {
    const engine::PreferenceStore& store = *engine::PreferenceStore::Instance();
    // The width stands for the whole set, since Keep writes the five keys together; without it the
    // caller's defaults stay.
    if (!store.HasKey(WidthKey)) return;
    const int width = store.GetInt(WidthKey, options.width);
    const int height = store.GetInt(HeightKey, options.height);
    // Width and height are taken as a pair: a kept 100 x 600 leaves the default size, yet the
    // place and full-screen flag below still apply.
    if (width >= kLeastWidth && height >= kLeastHeight) {
        options.width = width;
        options.height = height;
    }
    options.x = store.GetInt(XKey, 0);
    options.y = store.GetInt(YKey, 0);
    options.fullscreen = store.GetInt(FullscreenKey, 0) == 1;
}

void WindowPlacement::Keep(const engine::Window& window) {
    engine::PreferenceStore& store = *engine::PreferenceStore::Instance();
    const engine::Window::Placement placement = window.CurrentPlacement();
    store.SetInt(XKey, placement.x);
    store.SetInt(YKey, placement.y);
    store.SetInt(WidthKey, placement.width);
    store.SetInt(HeightKey, placement.height);
    store.SetInt(FullscreenKey, placement.fullscreen ? 1 : 0);
}

} // namespace app
