#pragma once

#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/UINode.h"
#include "engine/ui/WidgetInfo.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Canvas;
class InputField;
class PointerHandler;
class Renderer;
struct InputEvent;

// The world's screen-space UI: lays out and draws every canvas, finds what a touch lands on,
// routes pointer, text and key input to widgets, and reads widgets by path for scripts.
// A path is the names of the game objects from the root canvas down: "InGame/HUD/MoneyDisplay".
class UISystem : public WorldSystem {
public:
    // Among the render system's overlays: over the world and its pop-ups.
    static constexpr int drawOrder = 100;

    explicit UISystem(World& world);

    // Layout happens at this size; the drawing follows the renderer's, input follows resizes.
    Vector2 ScreenSize() const { return screenSize_; }
    void SetScreenSize(Vector2 size) { screenSize_ = size; }

    void Draw(Renderer& renderer);
    // Canvases that draw as layers, bottom first.
    std::vector<Canvas*> Layers() const;
    // Enabled canvases on active objects keep themselves here, so drawing never searches objects.
    void AddEnabled(Canvas& canvas) { enabled_.push_back(&canvas); }
    void RemoveEnabled(Canvas& canvas) { std::erase(enabled_, &canvas); }

    // Where an object under a canvas sits now; nothing for objects outside every canvas.
    std::optional<UINode> Resolve(const GameObject& object) const;
    // The topmost object whose raycast-target widget is under the screen pixel.
    GameObject* Raycast(Vector2 screenPoint) const;
    // The pointer handler that takes a press on this object: the first enabled one from the
    // object up to its canvas.
    PointerHandler* HandlerFor(GameObject& hit) const;
    // What a finger aimed at the object lands on instead (another panel drawn over all of it);
    // null when the object itself, or what holds it, is on top at its centre or near a corner.
    GameObject* CoverOf(const GameObject& object) const;

    GameObject* Find(std::string_view path) const;
    std::string PathOf(const GameObject& object) const;
    WidgetInfo Describe(const GameObject& object) const;
    // Every object under a root canvas, active or not, in hierarchy order.
    nlohmann::json Dump() const;
    // Taps the widget at the path; empty on success, otherwise why it was refused (covered
    // included: a finger cannot reach a button under an open panel).
    std::string Press(std::string_view path);

    InputField* Focused() const { return focused_.Get(); }
    void SetFocus(InputField* field);

private:
    std::vector<Canvas*> RootCanvases() const;
    UINode RootNode(const GameObject& canvasObject) const;
    void PinToWorld(const Canvas& canvas, UINode& node) const;
    // The child's canvas, if it has one, comes from the caller, who looked at it already.
    UINode ChildNode(const UINode& parent, const GameObject& child, const Canvas* childCanvas) const;
    // The node of an object at or below its root canvas's object, worked out from the root down.
    UINode NodeBelow(const GameObject& root, const GameObject& object) const;
    // Visible objects of one layer in drawing order, leaving out nested layers; visit(object, node).
    template <class Visit> void VisitLayer(Canvas& layer, const Visit& visit) const;
    template <class Visit> void VisitVisible(GameObject& object, const UINode& node, const Visit& visit) const;
    void OnInput(const InputEvent& e);

    World& world_;
    Vector2 screenSize_{1280.0f, 720.0f};
    PointerRouter router_;
    Ref<InputField> focused_;
    std::vector<Canvas*> enabled_; // in the order they were enabled
    mutable std::vector<Canvas*> roots_;
    mutable std::optional<unsigned> rootsVersion_; // the objects' version roots_ was found at
};

} // namespace engine
