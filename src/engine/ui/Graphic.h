#pragma once

#include "engine/core/Ref.h"
#include "engine/render/Color.h"
#include "engine/ui/Widget.h"

namespace engine {

class Selectable;

// A widget that puts colour on the screen. Its drawn colour is its own colour, tinted by the
// selectable that uses it as target graphic (pressed or disabled look), faded by canvas groups.
class Graphic : public Widget {
public:
    Color color = Color::white();

    Color DrawnColor(float groupAlpha) const;

private:
    friend class Selectable;
    Ref<Selectable> tintSource_;
};

} // namespace engine
