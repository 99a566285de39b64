#pragma once

namespace app {

// The autopilot's hand on the screens that stop a run: it revives by video when one is offered,
// and on the end screen doubles the money when that is offered, then continues. It waits a moment
// on each screen, as a player reads it, and gives up on a video the network does not deliver.
class EndOfRunPilot {
public:
    static constexpr float lookTime = 1.0f;      // before choosing anything
    static constexpr float videoPatience = 4.0f; // for a video to load, or a reward to arrive

    void Update(float dt);

private:
    void OnRevivePanel();
    void OnEndScreen(const char* screen);

    float shownFor = 0.0f;   // how long the current screen has been up
    float pressedAt = -1.0f; // when its video button was pressed; -1 before
    bool continued = false;  // its continue button was pressed
};

} // namespace app
