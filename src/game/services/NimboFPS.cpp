/*
 * Writes the frame rate into a label at a fixed interval; while the label is hidden, the timer
 * stands still.
 */
#include "game/services/NimboFPS.h"

#include "engine/core/Time.h"
#include "engine/scene/SceneManager.h"
#include "engine/text/NumberFormat.h"
#include "engine/ui/Text.h"

namespace game {

bool NimboFPS::Show() const {
    return fpsDisplay && fpsDisplay->gameObject()->activeSelf();
}

void NimboFPS::SetShow(bool show) {
    if (fpsDisplay) fpsDisplay->gameObject()->SetActive(show);
}

void NimboFPS::Awake() {
    if (!Claim(this, Duplicate::RemoveObject)) return;
    world().Scenes().DontDestroyOnLoad(*gameObject());
}

void NimboFPS::OnDestroy() {
    Release(this);
}

void NimboFPS::Update() {
    if (!Show()) return;
    const float frame = engine::Time::deltaTime();
    timer += frame;
    if (timer < updateInterval) return;
    // The rate comes from the latest frame alone, not an average: 0.02 seconds give 50. A frame of
    // zero length keeps the old text and avoids a division by zero.
    if (frame > 0.0f) fpsDisplay->text = engine::NumberFormat::OneDecimal(1.0f / frame);
    timer -= updateInterval;
}

} // namespace game
