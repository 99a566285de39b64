#pragma once

namespace game {

struct GameContent;

// The objects of the garage that outlive scene loads: the level data, the skill-tree bonus, the
// settings with the frame-rate read-out and,
// once the player has accepted the privacy policy, the tracking services. A later duplicate of
// any of them removes itself.
class PersistentServices {
public:
    static constexpr const char* AcceptedPrivacyPolicyKey = "AcceptedPrivacyPolicy";

    static void Create(const GameContent& content);
    static bool PrivacyPolicyAccepted();
};

} // namespace game
