#pragma once

#include "engine/audio/ClickSound.h"
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

// Raises onClick when tapped while interactable, with the audio system's click.
class Button : public Selectable {
public:
    Event<> onClick;
    ClickSound clickSound = ClickSound::Press; // Back for the buttons that close or leave

    const char* Kind() const override { return "Button"; }
    bool Press() override;
    void OnPointerClick(const PointerEvent&) override { Press(); }
};

} // namespace engine
