/*
 * Computes a canvas's pixel scale, finds its outermost canvas, and keeps it registered with the UI
 * system while enabled.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/UISystem.h"

#include <cmath>

namespace engine {

float Canvas::ScaleFactor(Vector2 screenSize) const {
    if (scaleMode == ScaleMode::ConstantPixelSize || referenceResolution.x <= 0 ||
        referenceResolution.y <= 0 || screenSize.x <= 0 || screenSize.y <= 0)
        return scaleFactor;
    // Blends the logarithms: at the default reference and match, 2560x360 gives 1 and -1, so their
    // middle is 0 and the factor is exp2(0) = 1.
    float byWidth = std::log2(screenSize.x / referenceResolution.x);
    float byHeight = std::log2(screenSize.y / referenceResolution.y);
    return std::exp2(Mathf::Lerp(byWidth, byHeight, matchWidthOrHeight));
}

unsigned long long Canvas::NextSerial() {
    static unsigned long long made = 0;
    return ++made;
}

Canvas* Canvas::RootCanvas() const {
    Canvas* root = const_cast<Canvas*>(this);
    // Walks to the very top without stopping at the first canvas, so the outermost one wins.
    for (Transform* t = transform().parent(); t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<Canvas>()) root = c;
    return root;
}

bool Canvas::IsLayer() const {
    return overrideSorting || RootCanvas() == this;
}

// The UI system listens to input from its creation on; the first canvas brings it up.
void Canvas::Awake() {
    world().System<UISystem>();
}

void Canvas::OnEnable() {
    world().System<UISystem>().AddEnabled(*this);
}

void Canvas::OnDisable() {
    // Does nothing when the world has no UI system.
    if (auto* ui = world().FindSystem<UISystem>()) ui->RemoveEnabled(*this);
}

} // namespace engine
