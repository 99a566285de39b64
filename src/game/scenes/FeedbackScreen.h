#pragma once

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace game {

// The feedback form: five stars, a line of text, send and close, and the sending popup over it.
// Built hidden; the form address comes from the form poster's settings.
class FeedbackScreen {
public:
    static constexpr const char* Name = "Feedback";
    static constexpr int kStars = 5;

    static engine::GameObject* Build(engine::Transform* canvas);
};

} // namespace game
