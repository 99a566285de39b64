#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

namespace engine {

// An on/off switch; a tap flips it, with the audio system's toggle click. Its check mark graphic is shown
// exactly when it is on.
class Toggle : public Selectable {
public:
    Event<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    Graphic* graphic() const { return graphic_.Get(); }
    void SetGraphic(Graphic* checkMark);

    const char* Kind() const override { return "Toggle"; }
    bool Press() override;
    void OnPointerClick(const PointerEvent&) override { Press(); }
    void Describe(WidgetInfo& info) const override { info.isOn = isOn_; }

private:
    void ShowCheckMark();

    bool isOn_ = false;
    Ref<Graphic> graphic_;
};

} // namespace engine
