/*
 * Holds the typed text as UTF-8 and keeps label and placeholder in step with it. Typing and
 * backspace both go through SetText, which applies the limit, refreshes the display and raises the
 * change event. Focus itself lives in the UI system; the field only asks for it or gives it up.
 */
#include "engine/ui/InputField.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

#include <cmath>

namespace engine {

namespace {

// In UTF-8 the bytes after a character's first have the form 10xxxxxx, so counting the others
// counts code points.
bool IsContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

std::size_t CodePoints(const std::string& s) {
    std::size_t n = 0;
    for (char c : s)
        n += !IsContinuationByte(c);
    return n;
}

// The longest prefix of s holding at most limit code points.
std::string FirstCodePoints(const std::string& s, std::size_t limit) {
    std::size_t count = 0;
    // With limit 2, "aéb" is cut at index 3, where the third code point starts, so the two bytes
    // of é stay together.
    for (std::size_t i = 0; i < s.size(); ++i)
        if (!IsContinuationByte(s[i]) && count++ == limit) return s.substr(0, i);
    return s;
}

constexpr float caretBlinkPeriod = 1.0f;
constexpr float caretWidth = 2.0f;

} // namespace

void InputField::SetText(const std::string& text) {
    std::string next =
        characterLimit > 0 ? FirstCodePoints(text, static_cast<std::size_t>(characterLimit)) : text;
    // Compared after the cut, so text that differs only beyond the limit raises no event.
    if (next == text_) return;
    text_ = std::move(next);
    ShowText();
    onValueChanged.Invoke(text_);
}

bool InputField::isFocused() const {
    return world().System<UISystem>().Focused() == this;
}

void InputField::SetTextComponent(Text* label) {
    textComponent_ = label;
    ShowText();
}

void InputField::SetPlaceholder(Graphic* placeholder) {
    placeholder_ = placeholder;
    ShowText();
}

void InputField::Type(const std::string& utf8) {
    if (!isFocused() || !IsInteractable()) return;
    if (characterLimit > 0 && CodePoints(text_) >= static_cast<std::size_t>(characterLimit)) return;
    SetText(text_ + utf8);
}

void InputField::Backspace() {
    if (!isFocused() || !IsInteractable() || text_.empty()) return;
    std::size_t end = text_.size() - 1;
    // Steps back to the character's first byte; removing one byte of é would leave broken UTF-8.
    while (end > 0 && IsContinuationByte(text_[end]))
        --end;
    SetText(text_.substr(0, end));
}

// Losing the focus raises onEndEdit.
void InputField::EndEdit() {
    if (isFocused()) world().System<UISystem>().SetFocus(nullptr);
}

bool InputField::Press() {
    if (!IsInteractable()) return false;
    world().System<UISystem>().SetFocus(this);
    return true;
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    // Gives up the focus so that a disabled field does not keep it.
    EndEdit();
}

// A blinking caret after the text while focused.
void InputField::Draw(const WidgetDraw& draw) {
    Text* label = textComponent_.Get();
    // The caret shows in the first half of each second: at 3.2 it is drawn, at 3.7 it is not.
    if (!label || !isFocused() || std::fmod(draw.time, caretBlinkPeriod) >= caretBlinkPeriod / 2) return;
    std::optional<UINode> node = world().System<UISystem>().Resolve(*label->gameObject());
    if (!node || !node->visible) return;
    TextStyle style = label->Style(*node);
    Rect box = node->ScreenRect();
    float width = text_.empty() ? 0.0f : draw.renderer.MeasureText(text_, style.size).x;
    float height = style.size * 1.1f;
    draw.renderer.DrawRect({box.x + width + 1.0f, box.y + (box.h - height) / 2, caretWidth, height},
                           style.color);
}

void InputField::ShowText() {
    if (Text* label = textComponent_.Get()) label->text = text_;
    if (Graphic* p = placeholder_.Get()) p->SetEnabled(text_.empty());
}

} // namespace engine
