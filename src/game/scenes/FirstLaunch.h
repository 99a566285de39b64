#pragma once

namespace engine {
class GameObject;
}

namespace game {

// The garage's start: the consent popup (with the privacy policy link and the accept button) and
// the setup that switches the services and the garage music on after consent; the version label.
class FirstLaunch {
public:
    static constexpr const char* Name = "AppStart";
    static constexpr int sortOrder = 800;
    static constexpr const char* PrivacyPolicyLink = "https://scrapdrive.example.org/privacy";

    // music: the garage's music object, built switched off.
    static void Build(engine::GameObject* music);
};

} // namespace game
