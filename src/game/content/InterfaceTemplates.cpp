/*
 * Turns the arrow settings of the interface file into a template. Load reads each value into a
 * shared ArrowLook, reporting broken rules as it goes, and registers the template only if nothing
 * was reported. The template's callback later runs BuildArrow, which makes the object from that
 * look.
 */
#include "game/content/InterfaceTemplates.h"

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/render/Color.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"
#include "game/content/GameContent.h"
#include "game/content/JsonReader.h"
#include "game/player/ArrowImage.h"
#include "game/player/DirectionArrow.h"

#include <memory>

namespace game {

namespace {

struct ArrowLook {
    engine::Vector2 size;
    engine::Color color;
    float gapMin = 0.0f;
    float gapMax = 0.0f;
    std::shared_ptr<const engine::AnimatorController> animator;
};

// A controller without the trigger is reported but still returned; the error check at the end of
// Load keeps it from reaching a template.
std::shared_ptr<const engine::AnimatorController> ReadAnimator(const JsonReader& field) {
    std::string error;
    auto controller = engine::AnimatorController::FromJson(field.Json(), error);
    if (!controller) {
        field.Fail("is not an animator: " + error);
        return nullptr;
    }
    if (!controller->FindParameter(DirectionArrow::DisappearTrigger))
        field.Fail("has no \"Disappear\" trigger");
    return std::make_shared<const engine::AnimatorController>(std::move(*controller));
}

// The arrow lives on the level's canvas: its picture is its own object, so it goes with it.
void BuildArrow(engine::GameObject& root, const ArrowLook& look) {
    // Without a canvas of that name the arrow is still built, just not attached to one.
    if (engine::GameObject* canvas = engine::UI::Find(InterfaceTemplates::kLevelCanvas))
        root.transform().SetParent(&canvas->transform(), false);
    auto* rect = root.AddComponent<engine::RectTransform>();
    rect->SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    rect->sizeDelta = look.size;
    auto* picture = root.AddComponent<ArrowImage>();
    picture->color = look.color;
    root.AddComponent<engine::Animator>()->SetController(look.animator);
    auto* arrow = root.AddComponent<DirectionArrow>();
    arrow->arrowImage = picture;
    arrow->distanceGapMin = look.gapMin;
    arrow->distanceGapMax = look.gapMax;
}

} // namespace

void InterfaceTemplates::Load(const JsonReader& root, GameContent& content, const ContentErrors& errors) {
    // A wrong shape ends the load here, before any field is read; the failure is already reported.
    if (!root.Object({"directionArrow"})) return;
    const JsonReader arrow = root.Field("directionArrow");
    if (!arrow.Object({"size", "color", "gap", "animator"})) return;
    // Shared because the template's callback captures it and needs it after Load has returned.
    auto look = std::make_shared<ArrowLook>();
    const std::vector<JsonReader> size = arrow.Field("size").Items();
    if (size.size() == 2)
        look->size = {size[0].Number(1.0f, 1000.0f), size[1].Number(1.0f, 1000.0f)}; // pixels
    else
        arrow.Field("size").Fail("must hold a width and a height");
    look->color = arrow.Field("color").HexColor();
    // World units from the car: the far end must stay inside the view of a standing car.
    const std::vector<JsonReader> gap = arrow.Field("gap").Items();
    if (gap.size() == 2) {
        look->gapMin = gap[0].Number(0.5f, 50.0f);
        // The lower bound follows the near distance, so the two stay at least 0.5 apart: a near
        // value of 10 allows 10.5 to 60. Even the largest near value, 50, leaves 50.5 to 60.
        look->gapMax = gap[1].Number(look->gapMin + 0.5f, 60.0f);
    } else {
        arrow.Field("gap").Fail("must hold the nearest and the farthest distance from the car");
    }
    look->animator = ReadAnimator(arrow.Field("animator"));
    // Looks at the whole error collector, so a failure reported before this load also keeps the
    // template out.
    if (errors.Failed()) return;
    content.templates.Add(
        engine::Template(kDirectionArrow, [look](engine::GameObject& r) { BuildArrow(r, *look); }));
}

} // namespace game
