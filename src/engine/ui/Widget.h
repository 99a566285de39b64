#pragma once

#include "engine/core/Component.h"
#include "engine/ui/UINode.h"
#include "engine/ui/WidgetInfo.h"

namespace engine {

class Renderer;

// What a widget needs to draw itself this frame.
struct WidgetDraw {
    Renderer& renderer;
    const UINode& node;
    float time;
};

// Base of every UI element on a game object under a canvas. The object's RectTransform places it
// (an object without one fills its parent); activation and hierarchy are the game object's.
class Widget : public Component {
public:
    // Whether touches stop at this widget. Hidden or disabled widgets never catch touches.
    bool raycastTarget = true;

    virtual const char* Kind() const = 0;
    virtual void Draw(const WidgetDraw&) {}
    // Adds this widget's readable state (text, fill, value) to the object's description.
    virtual void Describe(WidgetInfo&) const {}
    // Whether a touch at this screen pixel lands on the widget.
    virtual bool HitTest(const UINode& node, Vector2 screenPoint) const;
};

} // namespace engine
