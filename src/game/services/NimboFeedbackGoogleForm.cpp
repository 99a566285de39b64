/*
 * Collects a star rating and a text, posts them from a coroutine and shows the outcome on a
 * sending popup. Awake wires the buttons; Send checks the input and starts Upload, which waits
 * frame by frame for the post to finish. The popup's retry event leads back to Send, which reads
 * the input again, so text and stars must stay untouched until an upload succeeds.
 */
#include "game/services/NimboFeedbackGoogleForm.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/services/NimboEventManager.h"
#include "game/services/NimboSendingPopup.h"
#include "platform/web/FormPoster.h"

#include <algorithm>
#include <cctype>
#include <memory>

namespace Nimbo {

namespace {

constexpr const char* StateChangedEvent = "FeedbackFormStateChanged";

// Empty text counts as blank, since all_of is true for an empty range. The unsigned char matters:
// isspace is undefined for negative values, which bytes of non-ASCII text can be.
bool Blank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

} // namespace

void NimboFeedbackGoogleForm::Awake() {
    if (sendButton) sendButton->onClick.Add(this, &NimboFeedbackGoogleForm::Send);
    // An empty slot is skipped but keeps its index, so a star's value is its position in the list.
    for (std::size_t i = 0; i < starRatingButtons.size(); ++i)
        if (starRatingButtons[i])
            starRatingButtons[i]->onClick.Add(this, this + i, [this, i] { StarRating(static_cast<int>(i)); });
    if (sendingPopup) {
        sendingPopup->OnRetry.Add(this, &NimboFeedbackGoogleForm::Send);
        sendingPopup->OnContinue.Add(this, this, [this] { gameObject()->SetActive(false); });
    }
    // The address is checked here once, so it has to be filled in before Awake.
    if (cannotSendDisplay) cannotSendDisplay->gameObject()->SetActive(formLink.empty());
    if (sendButton) sendButton->interactable = !formLink.empty();
}

void NimboFeedbackGoogleForm::OnEnable() {
    Report("Opened");
}

void NimboFeedbackGoogleForm::OnDisable() {
    Report("Closed");
}

void NimboFeedbackGoogleForm::Report(const std::string& state) {
    if (NimboEventManager* events = NimboEventManager::Instance())
        events->LogEvent(StateChangedEvent, "State", state);
}

void NimboFeedbackGoogleForm::StarRating(int i) {
    for (std::size_t j = 0; j < starRatingButtons.size(); ++j) {
        engine::Button* star = starRatingButtons[j].Get();
        // The comparison must be signed: as an unsigned number, an i of -1 would be huge and light
        // every star.
        if (star && star->transform().childCount() > 0)
            star->transform().GetChild(0)->gameObject()->SetActive(static_cast<int>(j) <= i);
    }
    starCount = i + 1;
}

void NimboFeedbackGoogleForm::Send() {
    const std::string text = userFeedbackInput ? userFeedbackInput->text() : "";
    // A rating or some visible text is enough to send; with neither, the form just closes and
    // resets.
    if (!Blank(text) || starCount != 0) {
        if (formLink.empty()) {
            engine::Log::Warning("NimboFeedbackGoogleForm: No form address, cannot send feedback!");
            return;
        }
        StartCoroutine(Upload(text));
        return;
    }
    gameObject()->SetActive(false);
    ResetForm();
}

void NimboFeedbackGoogleForm::ResetForm() {
    if (userFeedbackInput) userFeedbackInput->SetText("");
    StarRating(-1);
}

// The text is taken by value so that the coroutine owns it; Send's local string is gone while the
// upload still waits.
engine::Routine NimboFeedbackGoogleForm::Upload(std::string text) {
    const std::vector<platform::FormField> form{{TextField, text}, {RatingField, std::to_string(starCount)}};
    if (sendingPopup) sendingPopup->gameObject()->SetActive(true);
    platform::FormPoster* poster = platform::FormPoster::Instance();
    std::shared_ptr<platform::FormUpload> upload =
        poster ? poster->Post(formLink, form, timeOutTime) : nullptr;
    // Without a poster there is no upload, so the wait is skipped and the failed branch runs.
    while (upload && !upload->done.load())
        co_await engine::NextFrame{};
    if (upload && upload->succeeded.load()) {
        engine::Log::Info("NimboFeedbackGoogleForm: Sent feedback!");
        ResetForm();
        if (sendingPopup) sendingPopup->SetState(NimboSendingPopup::SendingState::Succeeded);
        Report("SendingSuccessful");
    } else {
        if (sendingPopup) sendingPopup->SetState(NimboSendingPopup::SendingState::Failed);
        engine::Log::Info("NimboFeedbackGoogleForm: Failed to send feedback!");
        Report("SendingFailed");
    }
}

} // namespace Nimbo
