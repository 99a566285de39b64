/*
 * Holds an on/off state and mirrors it in the check mark's enabled flag; SetIsOn reports only real
 * changes, after the mark is updated.
 */
#include "engine/ui/Toggle.h"

#include "engine/audio/AudioSystem.h"
#include "engine/ui/Graphic.h"

namespace engine {

void Toggle::SetIsOn(bool on) {
    if (on == isOn_) return;
    SetIsOnWithoutNotify(on);
    onValueChanged.Invoke(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    ShowCheckMark();
}

void Toggle::SetGraphic(Graphic* checkMark) {
    graphic_ = checkMark;
    ShowCheckMark();
}

bool Toggle::Press() {
    if (!IsInteractable()) return false;
    // Without an audio system the toggle still flips, just silently.
    if (AudioSystem* audio = world().FindSystem<AudioSystem>()) audio->PlayClick(ClickSound::Toggle);
    SetIsOn(!isOn_);
    return true;
}

void Toggle::ShowCheckMark() {
    if (Graphic* g = graphic_.Get()) g->SetEnabled(isOn_);
}

} // namespace engine
