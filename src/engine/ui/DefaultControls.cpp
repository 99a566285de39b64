/*
 * Assembles widgets from plain objects, all created in World::Current(). Every widget but the
 * canvas starts in CreateUIObject, which gives the object the RectTransform that Rect relies on;
 * sizes, graphics and children follow. The slider, toggle and input field are last given pointers
 * to the children they work with. Children are made in drawing order, since earlier siblings are
 * drawn below later ones.
 */
#include "engine/ui/DefaultControls.h"

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine::DefaultControls {

namespace {

const Color widgetColor{0.92f, 0.92f, 0.92f, 1.0f};
const Color accentColor{0.95f, 0.6f, 0.15f, 1.0f};
const Color darkText{0.12f, 0.12f, 0.12f, 1.0f};

// Dereferences without a check, so the object must already have a RectTransform.
RectTransform& Rect(GameObject& o) {
    return *o.GetComponent<RectTransform>();
}

Image* AddImage(GameObject& o, Color color, Image::Shape shape = Image::Shape::Rectangle) {
    auto* image = o.AddComponent<Image>();
    image->color = color;
    image->shape = shape;
    return image;
}

// Stretch replaces the 160x30 size that CreateText sets, so the label follows its parent's rect.
Text* StretchedText(const std::string& name, Transform* parent, const std::string& text, float size,
                    Color color) {
    Text* label = CreateText(name, parent, text, size);
    label->color = color;
    Rect(*label->gameObject()).Stretch();
    return label;
}

} // namespace

// Made without a parent, so the canvas is a root with a layer of its own.
GameObject* CreateCanvas(const std::string& name, int sortOrder) {
    GameObject* o = World::Current().CreateGameObject(name);
    o->AddComponent<RectTransform>();
    o->AddComponent<Canvas>()->sortOrder = sortOrder;
    return o;
}

GameObject* CreateUIObject(const std::string& name, Transform* parent) {
    GameObject* o = World::Current().CreateGameObject(name, parent);
    o->AddComponent<RectTransform>();
    return o;
}

Image* CreatePanel(const std::string& name, Transform* parent, Color color) {
    return AddImage(*CreateUIObject(name, parent), color);
}

Text* CreateText(const std::string& name, Transform* parent, const std::string& text, float fontSize) {
    GameObject* o = CreateUIObject(name, parent);
    Rect(*o).sizeDelta = {160.0f, 30.0f};
    auto* label = o->AddComponent<Text>();
    label->text = text;
    label->fontSize = fontSize;
    return label;
}

Button* CreateButton(const std::string& name, Transform* parent, const std::string& label) {
    GameObject* o = CreateUIObject(name, parent);
    Rect(*o).sizeDelta = {160.0f, 40.0f};
    AddImage(*o, widgetColor, Image::Shape::RoundedRectangle);
    auto* button = o->AddComponent<Button>();
    StretchedText("Text", &o->transform(), label, 22.0f, darkText)->alignment = TextAlign::Center;
    return button;
}

Slider* CreateSlider(const std::string& name, Transform* parent) {
    GameObject* o = CreateUIObject(name, parent);
    Rect(*o).sizeDelta = {160.0f, 20.0f};
    auto* slider = o->AddComponent<Slider>();
    // Background, fill and handle are created in this order so that each is drawn over the one
    // before.
    Rect(*CreatePanel("Background", &o->transform(), {0.25f, 0.25f, 0.25f, 1.0f})->gameObject()).Stretch();
    GameObject* fillArea = CreateUIObject("Fill Area", &o->transform());
    Rect(*fillArea).Stretch();
    Image* fill = CreatePanel("Fill", &fillArea->transform(), accentColor);
    Rect(*fill->gameObject()).Stretch();
    GameObject* handleArea = CreateUIObject("Handle Slide Area", &o->transform());
    Rect(*handleArea).Stretch();
    Image* handle =
        AddImage(*CreateUIObject("Handle", &handleArea->transform()), widgetColor, Image::Shape::Circle);
    RectTransform& handleRect = Rect(*handle->gameObject());
    // These anchors span the area's full height at its left edge, so the 8 below adds to that
    // height while the 20 is the whole width: 20 by 28 units in a slider 20 high.
    handleRect.SetAnchors({0, 0}, {0, 1});
    handleRect.sizeDelta = {20.0f, 8.0f};
    slider->SetTargetGraphic(handle);
    slider->SetFillRect(&Rect(*fill->gameObject()));
    slider->SetHandleRect(&handleRect);
    return slider;
}

Toggle* CreateToggle(const std::string& name, Transform* parent, const std::string& label) {
    GameObject* o = CreateUIObject(name, parent);
    Rect(*o).sizeDelta = {160.0f, 30.0f};
    auto* toggle = o->AddComponent<Toggle>();
    Image* box = CreatePanel("Background", &o->transform(), widgetColor);
    RectTransform& boxRect = Rect(*box->gameObject());
    // Anchor and pivot share the middle of the left edge, so the box sits flush left and centred
    // vertically, with 2 units free above and below in the 30 unit row.
    boxRect.SetAnchors({0, 0.5f}, {0, 0.5f});
    boxRect.pivot = {0, 0.5f};
    boxRect.sizeDelta = {26.0f, 26.0f};
    Image* check = CreatePanel("Checkmark", &box->gameObject()->transform(), accentColor);
    // Leaves a 16 unit square inside the 26 unit box.
    Rect(*check->gameObject()).Stretch(5, 5, 5, 5);
    Text* text = StretchedText("Label", &o->transform(), label, 22.0f, Color::white());
    // Starts 8 units to the right of the 26 unit box.
    Rect(*text->gameObject()).Stretch(34, 0, 0, 0);
    text->raycastTarget = true; // tapping the words flips it too
    toggle->SetTargetGraphic(box);
    toggle->SetGraphic(check);
    return toggle;
}

InputField* CreateInputField(const std::string& name, Transform* parent, const std::string& placeholder) {
    GameObject* o = CreateUIObject(name, parent);
    Rect(*o).sizeDelta = {200.0f, 36.0f};
    AddImage(*o, widgetColor);
    auto* field = o->AddComponent<InputField>();
    Text* hint =
        StretchedText("Placeholder", &o->transform(), placeholder, 20.0f, {0.45f, 0.45f, 0.45f, 1.0f});
    // Keeps 8 units free on the left and right, as for the text below, so typing starts where the
    // hint stood.
    Rect(*hint->gameObject()).Stretch(8, 0, 8, 0);
    Text* text = StretchedText("Text", &o->transform(), "", 20.0f, darkText);
    Rect(*text->gameObject()).Stretch(8, 0, 8, 0);
    // InputField::Draw counts on a single line: it places the caret by the width of the whole
    // text, measured from the box's left edge.
    text->wrap = false;
    field->SetPlaceholder(hint);
    field->SetTextComponent(text);
    return field;
}

} // namespace engine::DefaultControls
