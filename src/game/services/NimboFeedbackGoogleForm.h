#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <string>
#include <vector>

namespace engine {
class Button;
class InputField;
class Text;
} // namespace engine

namespace Nimbo {

class NimboSendingPopup;

// The feedback screen: a star rating and a free text, sent as one form post to the form address.
// A failed upload keeps both for a retry.
class NimboFeedbackGoogleForm : public engine::Component {
public:
    static constexpr const char* TextField = "entry.539228215";
    static constexpr const char* RatingField = "entry.327163471";

    // Authored
    std::string formLink; // from the settings; empty: nothing can be sent
    engine::Ref<engine::InputField> userFeedbackInput;
    std::vector<engine::Ref<engine::Button>> starRatingButtons; // child 0 of each: the lit star
    engine::Ref<engine::Button> sendButton;
    engine::Ref<NimboSendingPopup> sendingPopup;
    engine::Ref<engine::Text> cannotSendDisplay; // shown when there is no address
    int timeOutTime = 3;

    int StarCount() const { return starCount; }
    // Stars 0 to i lit (counting from 0); -1 clears them.
    void StarRating(int i);
    void Send();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine Upload(std::string text);
    void ResetForm();
    void Report(const std::string& state);

    int starCount = 0;
};

} // namespace Nimbo
