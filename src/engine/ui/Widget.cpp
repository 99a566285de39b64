/*
 * By default, a touch anywhere in the node's screen rectangle counts.
 */
#include "engine/ui/Widget.h"

namespace engine {

bool Widget::HitTest(const UINode& node, Vector2 screenPoint) const {
    return node.ScreenRect().Contains(screenPoint);
}

} // namespace engine
