#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

#include <string>

namespace engine {

class Text;

// A one-line text entry. A tap focuses it; typed text (the window's text input) and backspace
// then edit it; Return or a tap elsewhere ends the edit. Its label shows the text, the
// placeholder shows while the text is empty.
class InputField : public Selectable {
public:
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;
    // Most characters (code points) the text may hold; 0 for no limit.
    int characterLimit = 0;

    const std::string& text() const { return text_; }
    // Cut to the character limit; reports a change.
    void SetText(const std::string& text);
    bool isFocused() const;

    void SetTextComponent(Text* label);
    void SetPlaceholder(Graphic* placeholder);

    // Editing while focused.
    void Type(const std::string& utf8);
    void Backspace();
    void EndEdit();

    const char* Kind() const override { return "InputField"; }
    bool Press() override;
    void OnPointerClick(const PointerEvent&) override { Press(); }
    void Describe(WidgetInfo& info) const override { info.text = text_; }
    void Draw(const WidgetDraw& draw) override;
    void OnDisable() override;

private:
    void ShowText();

    std::string text_;
    Ref<Text> textComponent_;
    Ref<Graphic> placeholder_;
};

} // namespace engine
