#pragma once

#include "engine/camera/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace engine {

// A drawing layer of UI. Root canvases (and nested ones that override sorting) are drawn in
// ascending sortOrder, each over the whole screen; inside a layer, parents draw before children
// and earlier siblings before later ones. Touches reach the top layer first.
// A world-space root canvas is a label pinned to a place in the world: its rect (the object's
// RectTransform size, at its pivot) sits where its camera sees the object, at the usual UI scale;
// it shows only while that camera is enabled and has the place in front of it.
class Canvas : public Component {
public:
    enum class RenderMode { ScreenSpace, WorldSpace };
    enum class ScaleMode {
        ConstantPixelSize,   // one canvas unit is one pixel (times scaleFactor)
        ScaleWithScreenSize, // the canvas keeps referenceResolution's proportions on any window
    };

    RenderMode renderMode = RenderMode::ScreenSpace;
    Ref<Camera> worldCamera; // for WorldSpace
    int sortOrder = 0;
    // A nested canvas normally draws as part of its parent's layer; with this it is its own layer.
    bool overrideSorting = false;
    ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{1280.0f, 720.0f};
    // 0 follows the width, 1 the height, between them a blend (in log space, so 2x and 0.5x cancel).
    float matchWidthOrHeight = 0.5f;
    float scaleFactor = 1.0f; // for ConstantPixelSize

    // Pixels per canvas unit on a screen of this size.
    float ScaleFactor(Vector2 screenSize) const;
    // Draws and receives touches as a layer of its own.
    bool IsLayer() const;
    // The topmost canvas this one sits in (itself for a root canvas).
    Canvas* RootCanvas() const;
    // Layers of the same sortOrder draw in the order their canvases were made.
    bool DrawsBelow(const Canvas& other) const {
        return sortOrder != other.sortOrder ? sortOrder < other.sortOrder : made_ < other.made_;
    }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    static unsigned long long NextSerial();
    unsigned long long made_ = NextSerial();
};

} // namespace engine
