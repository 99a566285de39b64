#pragma once

#include "engine/render/Color.h"

#include <string>

namespace engine {

class Button;
class GameObject;
class Image;
class InputField;
class Slider;
class Text;
class Toggle;
class Transform;

// Ready-made widgets with a plain look, each on a new object under the parent. Callers place them
// through the returned widget's RectTransform.
namespace DefaultControls {

GameObject* CreateCanvas(const std::string& name, int sortOrder = 0);
// An empty UI object with a RectTransform.
GameObject* CreateUIObject(const std::string& name, Transform* parent);
Image* CreatePanel(const std::string& name, Transform* parent, Color color = {0.1f, 0.1f, 0.12f, 0.85f});
Text* CreateText(const std::string& name, Transform* parent, const std::string& text, float fontSize = 24.0f);
// Children: "Text".
Button* CreateButton(const std::string& name, Transform* parent, const std::string& label);
// Children: "Background", "Fill Area/Fill", "Handle Slide Area/Handle".
Slider* CreateSlider(const std::string& name, Transform* parent);
// Children: "Background" (with "Checkmark"), "Label".
Toggle* CreateToggle(const std::string& name, Transform* parent, const std::string& label);
// Children: "Placeholder", "Text".
InputField* CreateInputField(const std::string& name, Transform* parent, const std::string& placeholder);

} // namespace DefaultControls

} // namespace engine
