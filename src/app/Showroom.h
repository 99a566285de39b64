#pragma once

namespace engine {
class SceneManager;
}

namespace app {

// A scene that shows what the engine can put on the screen: shapes on a ground grid seen through
// the camera (a rover the joystick or the arrow keys drive), every kind of widget, the floating
// joystick and pop-up texts. Paths for scripts:
//   Showroom/Panel/Label       "Press the button" until Showroom/Panel/Button is pressed, then
//                              "Button pressed"
//   Showroom/Panel/Slider, Showroom/Panel/Toggle, Showroom/Panel/Input ("Hello, <name>!" in
//   Showroom/Panel/Greeting after an edit), Showroom/Panel/Cooldown (radial fill),
//   Showroom/Panel/Bar (the slider's value as a horizontal fill), Showroom/Panel/Pop (a pop-up
//   over the rover), Controls/Joystick.
class Showroom {
public:
    static constexpr const char* sceneName = "Showroom";
    static constexpr const char* labelBefore = "Press the button";
    static constexpr const char* labelAfter = "Button pressed";

    static void Register(engine::SceneManager& scenes);
    static void Build();
};

} // namespace app
