#pragma once

#include "engine/core/Component.h"

namespace engine {

// Fades and locks a whole subtree: alpha multiplies into every widget below; a group that is not
// interactable makes every selectable below it not interactable; blocksRaycasts off lets touches
// pass through the subtree.
class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
};

} // namespace engine
