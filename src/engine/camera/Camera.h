#pragma once

#include "engine/core/Component.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// Perspective camera. It looks along its transform's forward (+z at no rotation) with its up (+y)
// at the top of the screen, so a camera at z = -60 looks down at the ground (z = 0).
//
// Coordinates:
// - viewport: (0, 0) bottom-left to (1, 1) top-right; z is the distance in front of the camera.
// - screen: pixels from the bottom-left corner, y up, as the game's rules measure them; z as above.
// - top-left pixels: what a renderer or a mouse reports, y down; see WorldToTopLeftPoint.
// Points behind the camera (z < 0) come out mirrored; callers that draw skip them.
class Camera : public Component {
public:
    static constexpr const char* kMainCameraTag = "MainCamera";

    // The first enabled camera tagged "MainCamera", else the first enabled camera, else null.
    // Look it up when needed; never keep the pointer past the frame.
    static Camera* main();

    float fieldOfView() const { return fieldOfView_; } // vertical, degrees
    void SetFieldOfView(float degrees);
    float nearClipPlane() const { return nearClip_; }
    float farClipPlane() const { return farClip_; }
    void SetClipPlanes(float nearClip, float farClip);

    // Pixel size of what the camera renders to; the renderer sets it.
    Vector2 screenSize() const { return screenSize_; }
    void SetScreenSize(Vector2 pixels);
    float aspect() const { return screenSize_.x / screenSize_.y; }

    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;

    // From the near plane through the screen point (bottom-left pixels; z is ignored), away from
    // the camera.
    Ray ScreenPointToRay(Vector3 screen) const;

    // Between bottom-left screen pixels and top-left pixels (the renderer's, the mouse's).
    Vector3 WorldToTopLeftPoint(Vector3 world) const { return FlipY(WorldToScreenPoint(world)); }
    Vector3 TopLeftToScreenPoint(Vector3 topLeft) const { return FlipY(topLeft); }

    // Pixels one world unit covers at this distance in front of the camera (sizes of drawn shapes).
    float PixelsPerUnit(float distance) const;
    // World height the camera sees, top to bottom, at this distance in front of it.
    float VisibleHeight(float distance) const;

    // Colour grade and vignette over what this camera draws of the world.
    bool renderPostProcessing() const { return renderPostProcessing_; }
    void SetRenderPostProcessing(bool on) { renderPostProcessing_ = on; }

    void OnEnable() override;
    void OnDisable() override;

private:
    Vector3 FlipY(Vector3 p) const { return {p.x, screenSize_.y - p.y, p.z}; }

    float fieldOfView_ = 60.0f;
    float nearClip_ = 0.3f;
    float farClip_ = 1000.0f;
    Vector2 screenSize_{1280.0f, 720.0f};
    bool renderPostProcessing_ = false;
};

} // namespace engine
