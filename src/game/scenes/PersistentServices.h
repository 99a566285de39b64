#pragma once

namespace engine {
class GameObject;
}

namespace game {

struct GameContent;

// The objects of the garage that outlive scene loads: the level data, the skill-tree bonus, the
// settings with the frame-rate read-out, the tutorial and the tracking and ad services, which
// are built switched off: the garage's setup switches them on after consent. A later duplicate
// of any of them removes itself.
class PersistentServices {
public:
    static void Create(const GameContent& content);
    // The switched-off services, for the garage's setup.
    static engine::GameObject* Tracking();
    static engine::GameObject* ThirdParty();
    // A level started straight from the command line: consent given earlier starts the services.
    static void StartServicesIfAccepted();
};

} // namespace game
