/*
 * Builds the garage rows and level buttons in code, as templates whose callbacks fill a root
 * object. Stack places each root below its parent's top edge by sibling index, and Label adds the
 * plain texts of the two row kinds. Texts start empty, and the header promises child positions, so
 * the order of creation inside a callback matters.
 */
#include "game/content/GarageTemplates.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Vector2;

// A UI root stacked below its earlier siblings.
void Stack(GameObject& root, Vector2 size, float step) {
    auto& rect = *root.AddComponent<engine::RectTransform>();
    rect.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    rect.pivot = {0.5f, 1.0f};
    rect.sizeDelta = size;
    // The step exceeds the row height, which makes the gap: a stat row at index 2 starts at y =
    // -60, is 28 high and ends 2 units above index 3 at -90. The index is read once, while the row
    // is built.
    rect.anchoredPosition = {0.0f, -step * static_cast<float>(root.transform().GetSiblingIndex())};
}

// Anchored to the parent's left edge over its full height, so a height delta of zero means as tall
// as the row.
engine::Text* Label(GameObject& parent, const char* name, float x, float width, engine::TextAlign align,
                    float size = 20.0f) {
    engine::Text* text = engine::DefaultControls::CreateText(name, &parent.transform(), "", size);
    auto* rect = text->GetComponent<engine::RectTransform>();
    rect->SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
    rect->pivot = {0.0f, 0.5f};
    rect->anchoredPosition = {x, 0.0f};
    rect->sizeDelta = {width, 0.0f};
    text->alignment = align;
    text->wrap = false;
    return text;
}

} // namespace

engine::Template GarageTemplates::StatRow() {
    return engine::Template("GarageStatRow", [](GameObject& root) {
        Stack(root, {300.0f, 28.0f}, 30.0f);
        Label(root, "Name", 8.0f, 170.0f, engine::TextAlign::Left)->color = {0.8f, 0.82f, 0.86f, 1.0f};
        // The box ends at 170 + 122 = 292, leaving 8 units free at the right of the 300-wide row,
        // as the name has at the left.
        Label(root, "Value", 170.0f, 122.0f, engine::TextAlign::Right)->bold = true;
    });
}

engine::Template GarageTemplates::SlotRow() {
    return engine::Template("GarageSlotRow", [](GameObject& root) {
        Stack(root, {300.0f, 34.0f}, 38.0f);
        engine::Image* badge =
            engine::DefaultControls::CreatePanel("Icon", &root.transform(), {0.16f, 0.17f, 0.2f, 1.0f});
        badge->shape = engine::Image::Shape::RoundedRectangle;
        auto* rect = badge->GetComponent<engine::RectTransform>();
        rect->SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
        rect->pivot = {0.0f, 0.5f};
        rect->anchoredPosition = {8.0f, 0.0f};
        rect->sizeDelta = {52.0f, 30.0f};
        engine::Text* icon = engine::DefaultControls::CreateText("Badge", &badge->transform(), "", 18.0f);
        icon->GetComponent<engine::RectTransform>()->Stretch();
        icon->alignment = engine::TextAlign::Center;
        icon->bold = true;
        icon->color = {1.0f, 0.85f, 0.35f, 1.0f};
        // The badge covers x from 8 to 60, so the name starts 12 units after it.
        Label(root, "Slot", 72.0f, 200.0f, engine::TextAlign::Left);
    });
}

engine::Template GarageTemplates::LevelButton() {
    return engine::Template("LevelListButton", [](GameObject& root) {
        Stack(root, {420.0f, 56.0f}, 64.0f);
        root.AddComponent<engine::Image>()->shape = engine::Image::Shape::RoundedRectangle;
        root.AddComponent<engine::Button>();
        engine::Text* label = engine::DefaultControls::CreateText("Text", &root.transform(), "", 24.0f);
        label->GetComponent<engine::RectTransform>()->Stretch();
        label->alignment = engine::TextAlign::Center;
        label->color = {0.1f, 0.1f, 0.12f, 1.0f};
    });
}

} // namespace game
