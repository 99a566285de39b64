/*
 * Builds the start-up canvas with the consent popup and the version label, plus a separate setup
 * object that is given the services and the garage music. The policy component is created first
 * because the popup's buttons are bound to it, and it then receives the popup in return. Popup and
 * music both start switched off.
 */
#include "game/scenes/FirstLaunch.h"

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/scenes/PersistentServices.h"
#include "game/scenes/SceneWidgets.h"
#include "game/services/NimboPrivacyPolicy.h"
#include "game/services/NimboSetupManager.h"
#include "game/services/NimboVersionText.h"

namespace game {

namespace {

using engine::DefaultControls::CreateButton;
using engine::DefaultControls::CreateText;
using SceneWidgets::Place;

constexpr const char* consentText =
    "Welcome to Scrapdrive!\nWe count how the game is played and show videos to keep it free. "
    "Please read and accept our privacy policy to start.";

// The policy is the target of both buttons, so it must live as long as they do. It sits on the
// canvas and not on the popup, so hiding the popup leaves it active.
engine::GameObject* BuildPopup(engine::Transform* canvas, Nimbo::NimboPrivacyPolicy& policy) {
    engine::Image* shade = SceneWidgets::FullScreenImage("Popup", canvas, {0.0f, 0.0f, 0.0f, 0.6f});
    shade->raycastTarget = true;
    engine::Image* panel =
        engine::DefaultControls::CreatePanel("Panel", &shade->transform(), {0.08f, 0.09f, 0.11f, 0.97f});
    panel->shape = engine::Image::Shape::RoundedRectangle;
    Place(*panel, {0.5f, 0.5f}, {0.0f, 0.0f}, {640.0f, 360.0f}).pivot = {0.5f, 0.5f};
    engine::Text* text = CreateText("Text", &panel->transform(), consentText, 26.0f);
    text->alignment = engine::TextAlign::Center;
    // The margin of 130 keeps the text clear of the buttons, whose top edge is at 40 + 64 = 104.
    text->GetComponent<engine::RectTransform>()->Stretch(32.0f, 130.0f, 32.0f, 32.0f);
    engine::Button* link = CreateButton("PrivacyPolicyButton", &panel->transform(), "Privacy policy");
    Place(*link, {0.5f, 0.0f}, {-150.0f, 40.0f}, {260.0f, 64.0f}).pivot = {0.5f, 0.0f};
    link->onClick.Add(&policy, &Nimbo::NimboPrivacyPolicy::OpenPrivacyPolicy);
    engine::Button* accept = CreateButton("AcceptButton", &panel->transform(), "Accept");
    // With centred pivots the buttons cover -280 to -20 and 20 to 280, inside the panel's half
    // width of 320.
    Place(*accept, {0.5f, 0.0f}, {150.0f, 40.0f}, {260.0f, 64.0f}).pivot = {0.5f, 0.0f};
    accept->onClick.Add(&policy, &Nimbo::NimboPrivacyPolicy::AcceptPrivacyPolicy);
    shade->gameObject()->SetActive(false);
    return shade->gameObject();
}

} // namespace

void FirstLaunch::Build(engine::GameObject* music) {
    engine::GameObject* canvas = engine::DefaultControls::CreateCanvas(Name, sortOrder);
    auto* policy = canvas->AddComponent<Nimbo::NimboPrivacyPolicy>();
    policy->PrivacyPolicyLink = PrivacyPolicyLink;
    policy->Popup = BuildPopup(&canvas->transform(), *policy);
    engine::Text* version = CreateText("VersionText", &canvas->transform(), "", 16.0f);
    version->alignment = engine::TextAlign::Right;
    version->color = {0.7f, 0.72f, 0.78f, 0.8f};
    Place(*version, {1.0f, 0.0f}, {-12.0f, 6.0f}, {300.0f, 22.0f});
    version->gameObject()->AddComponent<Nimbo::NimboVersionText>();
    auto* setup =
        engine::World::Current().CreateGameObject("SetupManager")->AddComponent<Nimbo::NimboSetupManager>();
    setup->Tracking = PersistentServices::Tracking();
    setup->ThirdParty = PersistentServices::ThirdParty();
    // A null music object is allowed: the setup then keeps its default for the field. Otherwise
    // the music is silenced before it is handed over.
    if (music) {
        music->SetActive(false);
        setup->Music = music;
    }
}

} // namespace game
