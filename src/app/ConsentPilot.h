#pragma once

namespace app {

// The autopilot's answer to the consent popup: it accepts, so an unattended first launch runs on.
class ConsentPilot {
public:
    static constexpr const char* PopupPath = "AppStart/Popup";
    static constexpr const char* AcceptPath = "AppStart/Popup/Panel/AcceptButton";

    enum class Answer { NotAsked, Accepted, AcceptedIntoTheFirstLevel };
    // Taps accept when the popup is up.
    static Answer AcceptWhenAsked();
};

} // namespace app
