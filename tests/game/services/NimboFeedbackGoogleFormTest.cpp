/*
 * Drives the feedback screen from its buttons and text field through to the form post, and back
 * through the popup that reports the result. In the fixture tests a fake poster keeps each post,
 * and the test decides when and how it ends; the form notices this on the next tick. Form states
 * are read back from the recorded design events. The last test swaps in the real poster and a
 * local server to check the bytes that arrive.
 */
#include "game/services/NimboFeedbackGoogleForm.h"
#include "game/services/NimboSendingPopup.h"

#include "../../platform/web/LocalHttpServer.h"
#include "AnalyticsFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/scenes/FeedbackScreen.h"
#include "game/services/NimboEventManager.h"
#include "platform/web/CurlFormPoster.h"

#include <chrono>
#include <thread>

using namespace Nimbo;

namespace {

// Keeps every post; the test decides how each ends.
class FakeFormPoster : public platform::FormPoster {
public:
    // Keeps the same shared upload that Post returns, so a result written here is what the form
    // sees when it looks.
    struct Sent {
        std::string address;
        std::vector<platform::FormField> fields;
        int timeout;
        std::shared_ptr<platform::FormUpload> upload;
    };
    std::shared_ptr<platform::FormUpload> Post(const std::string& address,
                                               const std::vector<platform::FormField>& fields,
                                               int timeoutSeconds) override {
        posts.push_back(Sent{address, fields, timeoutSeconds, std::make_shared<platform::FormUpload>()});
        return posts.back().upload;
    }
    // Ends the latest post, so there must be one already. The result is set before `done`, so that
    // whoever sees `done` also finds the final result.
    void Finish(bool succeeded) {
        posts.back().upload->succeeded = succeeded;
        posts.back().upload->done = true;
    }
    std::vector<Sent> posts;
};

class FeedbackFormTest : public AnalyticsFixture {
protected:
    // The link has to be in place before the screen is built and woken. The event manager is
    // created first as well, since FormEvents reads the form's states from the design events it
    // sends.
    void Open(const std::string& link = "http://127.0.0.1:9/formResponse") {
        poster.formLink = link;
        Create<NimboEventManager>("Tracking");
        {
            engine::BuildScope scope(world); // as a scene is built: everything set before it wakes
            engine::GameObject* canvas = engine::DefaultControls::CreateCanvas("Garage");
            screen = game::FeedbackScreen::Build(&canvas->transform());
        }
        form = screen->GetComponent<NimboFeedbackGoogleForm>();
        screen->SetActive(true);
        popup = form->sendingPopup.Get();
        world.Tick(0.02f);
    }
    // Asks whether the part is really visible: a part that is active itself still counts as hidden
    // when a parent is inactive.
    bool Shown(const engine::Component* part) const { return part->gameObject()->activeInHierarchy(); }
    std::vector<std::string> FormEvents() const {
        std::vector<std::string> states;
        // Takes the events that start with the prefix and cuts off its 25 characters, colon
        // included: "FeedbackFormStateChanged:Opened" becomes "Opened".
        for (const auto& e : game.designEvents)
            if (e.event.rfind("FeedbackFormStateChanged:", 0) == 0) states.push_back(e.event.substr(25));
        return states;
    }

    FakeFormPoster poster;
    engine::GameObject* screen = nullptr;
    NimboFeedbackGoogleForm* form = nullptr;
    NimboSendingPopup* popup = nullptr;
};

} // namespace

TEST_F(FeedbackFormTest, StarsAndTextGoOutAsTheTwoFieldsAndASuccessResetsTheForm) {
    Open();
    // The buttons count from zero, so the third one, index 2, means 3 stars. The first child of a
    // button is its lit star: on for index 2 and off for index 3.
    form->starRatingButtons[2]->Press();
    EXPECT_EQ(form->StarCount(), 3);
    EXPECT_TRUE(form->starRatingButtons[2]->transform().GetChild(0)->gameObject()->activeSelf());
    EXPECT_FALSE(form->starRatingButtons[3]->transform().GetChild(0)->gameObject()->activeSelf());
    form->sendButton->Press();
    world.Tick(0.02f);
    ASSERT_EQ(poster.posts.size(), 1u);
    EXPECT_EQ(poster.posts[0].address, "http://127.0.0.1:9/formResponse");
    EXPECT_EQ(poster.posts[0].timeout, 3);
    ASSERT_EQ(poster.posts[0].fields.size(), 2u);
    EXPECT_EQ(poster.posts[0].fields[0].name, "entry.539228215");
    // No text was typed. Stars alone are enough to send, and the text field still goes along, so
    // the post has two fields.
    EXPECT_EQ(poster.posts[0].fields[0].value, "");
    EXPECT_EQ(poster.posts[0].fields[1].name, "entry.327163471");
    EXPECT_EQ(poster.posts[0].fields[1].value, "3");
    EXPECT_TRUE(Shown(popup));
    EXPECT_TRUE(popup->loadingCircle->activeSelf()) << "busy while sending";
    poster.Finish(true);
    world.Tick(0.02f);
    EXPECT_TRUE(Shown(popup->succeededText.Get()));
    EXPECT_TRUE(Shown(popup->continueButton.Get()));
    EXPECT_FALSE(Shown(popup->retryButton.Get()));
    // The stars are cleared as soon as the success is seen, before the player presses continue.
    EXPECT_EQ(form->StarCount(), 0) << "reset";
    popup->continueButton->Press();
    EXPECT_FALSE(screen->activeSelf()) << "continue closes the form";
    world.Tick(0.02f);
    EXPECT_EQ(FormEvents(), (std::vector<std::string>{"Opened", "SendingSuccessful", "Closed"}));
}

// Text without stars is also enough to send, with "0" as the rating. A failure must leave the
// input alone, because retry posts the form's content again as a second post. Abort closes the
// popup and keeps both the screen and the text.
TEST_F(FeedbackFormTest, AfterAFailureRetrySendsTheSameContentAgain) {
    Open();
    form->userFeedbackInput->SetText("More cars please");
    form->sendButton->Press();
    world.Tick(0.02f);
    poster.Finish(false);
    world.Tick(0.02f);
    EXPECT_TRUE(Shown(popup->failedText.Get()));
    EXPECT_TRUE(Shown(popup->retryButton.Get()));
    EXPECT_TRUE(Shown(popup->abortButton.Get()));
    EXPECT_FALSE(popup->loadingCircle->activeSelf());
    EXPECT_EQ(form->userFeedbackInput->text(), "More cars please") << "kept for a retry";
    popup->retryButton->Press();
    world.Tick(0.02f);
    ASSERT_EQ(poster.posts.size(), 2u);
    EXPECT_EQ(poster.posts[1].fields[0].value, "More cars please");
    EXPECT_EQ(poster.posts[1].fields[1].value, "0") << "no stars";
    EXPECT_TRUE(popup->loadingCircle->activeSelf());
    poster.Finish(false);
    world.Tick(0.02f);
    popup->abortButton->Press();
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    EXPECT_TRUE(screen->activeSelf()) << "abort leaves the form as it was";
    EXPECT_EQ(form->userFeedbackInput->text(), "More cars please");
}

TEST_F(FeedbackFormTest, BlankTextWithoutStarsClosesTheFormWithoutSending) {
    Open();
    // Spaces and a tab count as no text. With no stars either there is nothing to send, so the
    // button just closes the form and clears the input.
    form->userFeedbackInput->SetText("  \t ");
    form->sendButton->Press();
    world.Tick(0.02f);
    EXPECT_TRUE(poster.posts.empty());
    EXPECT_FALSE(screen->activeSelf());
    EXPECT_EQ(form->userFeedbackInput->text(), "");
}

TEST_F(FeedbackFormTest, WithoutAnAddressTheFormSaysItCannotSend) {
    Open("");
    EXPECT_TRUE(Shown(form->cannotSendDisplay.Get()));
    EXPECT_FALSE(form->sendButton->interactable);
    // Gives the form something to send, so that an empty form cannot be the reason why nothing is
    // posted. Send is called directly because the button is not interactable.
    form->StarRating(4);
    form->Send();
    world.Tick(0.02f);
    EXPECT_TRUE(poster.posts.empty());
}

// The real poster against a local server: what the server gets.
TEST(FeedbackFormServerTest, ALocalServerReceivesBothFields) {
    engine::World world;
    auto store = engine::PreferenceStore::InMemory();
    LocalHttpServer server(200);
    platform::CurlFormPoster poster;
    poster.formLink = server.Address();
    engine::GameObject* screen = nullptr;
    {
        engine::BuildScope scope(world);
        screen = game::FeedbackScreen::Build(&engine::DefaultControls::CreateCanvas("Garage")->transform());
    }
    screen->SetActive(true);
    auto* form = screen->GetComponent<NimboFeedbackGoogleForm>();
    form->userFeedbackInput->SetText("Zombies & rust: 5/5");
    // The argument is zero-based like the button index, so 4 arrives at the server as 5.
    form->StarRating(4);
    form->Send();
    // The real poster needs real time, so each round ticks the world and then sleeps. 2000 rounds
    // of 2 ms give it at least 4 seconds before the test gives up, and the loop ends early on
    // success.
    for (int i = 0; i < 2000 && !form->sendingPopup->succeededText->gameObject()->activeSelf(); ++i) {
        world.Tick(0.02f);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_TRUE(form->sendingPopup->succeededText->gameObject()->activeSelf());
    const std::vector<std::string> requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    // The blank line before the first field ties the match to the start of the request body. In
    // form encoding a space becomes +, & becomes %26, : becomes %3A and / becomes %2F; an
    // unescaped & would split the text into two fields.
    EXPECT_NE(requests[0].find("\r\n\r\nentry.539228215=Zombies+%26+rust%3A+5%2F5&entry.327163471=5"),
              std::string::npos)
        << requests[0];
}
