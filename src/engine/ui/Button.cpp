/*
 * Plays the click if there is an audio system, then raises onClick, only while interactable.
 */
#include "engine/ui/Button.h"

#include "engine/audio/AudioSystem.h"

namespace engine {

bool Button::Press() {
    if (!IsInteractable()) return false;
    if (AudioSystem* audio = world().FindSystem<AudioSystem>()) audio->PlayClick(clickSound);
    onClick.Invoke();
    return true;
}

} // namespace engine
