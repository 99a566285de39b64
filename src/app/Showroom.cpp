/*
 * Builds a demonstration scene entirely in code: a grid, a few shapes, a steerable rover, an
 * on-screen joystick and a panel of widgets. Register hands Build to the scene manager, and Build
 * creates the objects and gives references to them to a ShowroomDirector. From then on the
 * director does the work of each frame, moving the rover, refreshing the read-outs and showing
 * hits, while the widgets' own listeners answer clicks and input. The helpers create their objects
 * in the current world, so that must be the one the scene is meant for.
 */
#include "app/Showroom.h"

#include "engine/animation/Animator.h"
#include "engine/camera/Camera.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/CircleRenderer.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/PolygonRenderer.h"
#include "engine/render/RectangleRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/text/NumberFormat.h"
#include "engine/ui/Button.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "platform/damagenumbers/DamageNumbers.h"
#include "platform/joystick/Joystick.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace app {

using namespace engine;

namespace {

// Half the side of the grid in world units: lines run from -32 to 32.
constexpr float gridExtent = 32.0f;
constexpr float roverSpeed = 6.0f;
// Seconds between two hits, as is cooldownPeriod for one filling of the cooldown disc.
constexpr float hitInterval = 0.8f;
constexpr float cooldownPeriod = 3.0f;

// Turns its object about the viewing axis while enabled.
class Spinner : public Component {
public:
    float degreesPerSecond = 45.0f;
    // Scaled by the frame time, so the speed does not depend on the frame rate: 45 degrees per
    // second makes a full turn in 8 s. A negative speed turns the other way, as the star does.
    void Update() override { transform().Rotate({0, 0, degreesPerSecond * world().deltaTime()}); }
};

// Drives the rover from the joystick (or the arrow keys), keeps the read-outs up to date and
// shows hits as pop-ups over the shapes.
class ShowroomDirector : public Component {
public:
    // Build and BuildPanel fill these in after the component is added. Update looks at each
    // reference before using it and leaves out the part whose object is not there.
    Ref<platform::Joystick> joystick;
    Ref<GameObject> rover;
    std::vector<Ref<GameObject>> targets;
    Ref<Image> cooldown;
    Ref<Image> bar;
    Ref<Slider> slider;
    Ref<Text> status;
    platform::DamageNumberTemplate hit;
    platform::DamageNumberTemplate cheer;

    void Update() override {
        Vector2 steer = Steering();
        if (GameObject* r = rover.Get()) {
            // The length of steer scales the speed: 0.5 moves the rover 3 units per second, 1
            // moves it 6.
            r->transform().Translate(Vector3(steer) * (roverSpeed * world().deltaTime()));
            // A squared length of 0.01 is a length of 0.1. Below that the rover keeps its last
            // heading, so it does not snap round when the steering is let go. The angle is taken
            // from up because the rover's outline has its nose at (0, 1).
            if (steer.sqrMagnitude() > 0.01f)
                r->transform().SetEulerAngles({0, 0, Vector2::SignedAngle(Vector2::up(), steer)});
        }
        // Rises from 0 towards 1 and starts again every 3 s: at 7.5 s the remainder is 1.5, which
        // fills half.
        if (Image* c = cooldown.Get())
            c->fillAmount = std::fmod(world().time(), cooldownPeriod) / cooldownPeriod;
        // The bar is read from the slider each frame, so the slider needs no listener for it.
        if (Image* b = bar.Get(); b && slider) b->fillAmount = slider->normalizedValue();
        if (Text* s = status.Get())
            s->text = "Steering <color=#F5A623>" + NumberFormat::OneDecimal(steer.x) + ", " +
                      NumberFormat::OneDecimal(steer.y) + "</color>";
        // The time is added inside the condition, so it counts on every frame. ShowHit sets it
        // back to 0 rather than subtracting the interval, so with 0.85 s gathered the extra 0.05
        // is dropped.
        if ((sinceHit_ += world().deltaTime()) >= hitInterval) ShowHit();
    }

    // Called by the panel's Pop button. Without a rover there is no place to show the text, and
    // nothing happens.
    void Cheer() {
        if (GameObject* r = rover.Get())
            world().System<platform::DamageNumbers>().Spawn(cheer, r->transform().position(), "LEVEL UP!",
                                                            r->transform());
    }

private:
    Vector2 Steering() const {
        platform::Joystick* j = joystick.Get();
        // The joystick wins while it is held; otherwise the input axes steer, also when there is
        // no joystick at all.
        if (j && j->IsHeld()) return j->Direction();
        return {Input::GetAxis("Horizontal"), Input::GetAxis("Vertical")};
    }

    void ShowHit() {
        // Reset before the checks below, so an empty list or a vanished target waits a full
        // interval instead of trying again on the next frame.
        sinceHit_ = 0.0f;
        if (targets.empty()) return;
        // The index relies on the integer Range leaving out its upper bound: three targets must
        // give 0, 1 or 2. An empty list has been turned away above, as it has no valid index.
        GameObject* target =
            targets[static_cast<std::size_t>(Random::Range(0, static_cast<int>(targets.size())))].Get();
        if (target)
            world().System<platform::DamageNumbers>().Spawn(hit, target->transform().position(),
                                                            Random::Range(1.0f, 99.0f));
    }

    float sinceHit_ = 0.0f;
};

GameObject* Shape(const std::string& name, Vector3 at) {
    GameObject* o = World::Current().CreateGameObject(name);
    o->transform().SetPosition(at);
    return o;
}

void BuildGround() {
    GameObject* ground = Shape("Ground", {});
    // Steps of 2 from -32 are exact in float, so v reaches both 32 and exactly 0. That gives 33
    // values and, with two directions, 66 lines.
    for (float v = -gridExtent; v <= gridExtent; v += 2.0f) {
        for (bool alongX : {true, false}) {
            GameObject* line = World::Current().CreateGameObject("Line", &ground->transform());
            auto* r = line->AddComponent<LineRenderer>();
            r->points = alongX ? std::vector<Vector2>{{-gridExtent, v}, {gridExtent, v}}
                               : std::vector<Vector2>{{v, -gridExtent}, {v, gridExtent}};
            // The comparison with 0 picks out the two lines through the origin and draws them
            // thicker.
            r->width = v == 0.0f ? 0.12f : 0.05f;
            r->color = {0.35f, 0.38f, 0.42f, 1.0f};
            r->sortingOrder = -10;
        }
    }
}

std::vector<Ref<GameObject>> BuildShapes() {
    GameObject* disc = Shape("Disc", {-7, 4, 0});
    disc->AddComponent<CircleRenderer>()->color = {0.3f, 0.7f, 0.95f, 1};
    disc->GetComponent<CircleRenderer>()->radius = 1.5f;
    GameObject* ring = Shape("Ring", {-7, 4, 0});
    auto* ringShape = ring->AddComponent<CircleRenderer>();
    ringShape->radius = 2.2f;
    ringShape->thickness = 0.2f;
    ringShape->color = {1, 1, 1, 0.6f};
    GameObject* box = Shape("Box", {7, 4, 0});
    auto* boxShape = box->AddComponent<RectangleRenderer>();
    boxShape->size = {3, 2};
    boxShape->color = {0.9f, 0.35f, 0.3f, 1};
    box->AddComponent<Spinner>();
    GameObject* star = Shape("Star", {0, 8, 0});
    auto* starShape = star->AddComponent<PolygonRenderer>();
    std::vector<Vector2> points;
    // Ten corners, 36 degrees apart, take turns between radius 2 and 0.8, which makes five points.
    // With sine for x and cosine for y the first corner is straight up at (0, 2), and the second
    // is at about (0.47, 0.65).
    for (int i = 0; i < 10; ++i) {
        float angle = Mathf::PI * 2 * static_cast<float>(i) / 10, radius = i % 2 ? 0.8f : 2.0f;
        points.push_back({std::sin(angle) * radius, std::cos(angle) * radius});
    }
    starShape->SetPoints(std::move(points));
    starShape->color = {0.98f, 0.8f, 0.2f, 1};
    star->AddComponent<Spinner>()->degreesPerSecond = -30.0f;
    // These become the targets of the hits. The ring is not among them; it has the same centre as
    // the disc.
    return {disc, box, star};
}

GameObject* BuildRover() {
    GameObject* rover = Shape("Rover", {0, -2, 0});
    auto* body = rover->AddComponent<PolygonRenderer>();
    // An arrowhead with its nose at (0, 1) and a notch at (0, -0.3). ShowroomDirector::Update
    // turns it on the basis that it points up when unrotated, so a new outline must keep that
    // heading.
    body->SetPoints({{0, 1}, {0.7f, -0.7f}, {0, -0.3f}, {-0.7f, -0.7f}});
    body->color = {0.4f, 0.9f, 0.45f, 1};
    body->sortingOrder = 5;
    auto* trail = rover->AddComponent<TrailRenderer>();
    trail->color = {0.4f, 0.9f, 0.45f, 0.5f};
    trail->startWidth = 0.6f;
    trail->time = 0.8f;
    return rover;
}

RectTransform& Placement(Component* widget) {
    // The widget's object must have a RectTransform, since the result is dereferenced without a
    // check.
    return *widget->GetComponent<RectTransform>();
}

// Stacked down the panel from its top edge.
template <class W> W* Row(W* widget, float top, float height = 36.0f) {
    RectTransform& r = Placement(widget);
    // Anchored to both top corners, so the width follows the panel: -32 in sizeDelta leaves 340 -
    // 32 = 308, a margin of 16 on each side.
    r.SetAnchors({0, 1}, {1, 1});
    r.pivot = {0.5f, 1};
    // top counts downwards from the panel's edge while y grows upwards, hence the minus. A row at
    // 64 with the default height of 36 ends at 100, just above the button at 104.
    r.anchoredPosition = {0, -top};
    r.sizeDelta = {-32, height};
    return widget;
}

// A gentle endless pulse for the badge, as the game's UI animations are authored.
std::shared_ptr<const AnimatorController> PulseController() {
    std::string error;
    // Text that is not JSON would make parse throw; error tells only of what FromJson itself
    // refuses.
    auto controller = AnimatorController::FromJson(nlohmann::json::parse(R"({"layers": [{"states": [
        {"name": "Pulse", "length": 1.2, "loop": true,
         "clip": {"scale": [[0, 1], [0.5, 1.2], [1, 1]], "alpha": [[0, 1], [0.5, 0.6], [1, 1]]}}]}]})"),
                                                   error);
    if (!controller) Log::Error("Showroom: the badge pulse does not load: " + error);
    // After a failure the badge's animator is given null, and the rest of the panel is still
    // built.
    return controller ? std::make_shared<AnimatorController>(std::move(*controller)) : nullptr;
}

void BuildPanel(ShowroomDirector& director, Transform* canvas) {
    Image* panel = DefaultControls::CreatePanel("Panel", canvas, {0.08f, 0.09f, 0.11f, 0.88f});
    panel->shape = Image::Shape::RoundedRectangle;
    RectTransform& p = Placement(panel);
    // Anchored along the whole left edge: 340 wide, 16 from the side, and 32 less than the canvas
    // in height.
    p.SetAnchors({0, 0}, {0, 1});
    p.pivot = {0, 0.5f};
    p.anchoredPosition = {16, 0};
    p.sizeDelta = {340, -32};
    Transform* t = &panel->gameObject()->transform();

    Text* title = Row(
        DefaultControls::CreateText("Title", t, "<color=#F5A623>Scrap</color>drive showroom", 26), 16, 40);
    title->bold = true;
    Text* label = Row(DefaultControls::CreateText("Label", t, Showroom::labelBefore), 64);
    Button* button = Row(DefaultControls::CreateButton("Button", t, "Press me"), 104, 40);
    // The function holds a plain pointer to label, so label must still exist whenever the button
    // calls it.
    button->onClick.Add(label, static_cast<const void*>(label),
                        [label] { label->text = Showroom::labelAfter; });
    Slider* slider = Row(DefaultControls::CreateSlider("Slider", t), 164, 20);
    slider->SetValue(0.4f);
    Image* bar = Row(DefaultControls::CreatePanel("Bar", t, {0.3f, 0.7f, 0.95f, 1}), 196, 12);
    bar->fillMethod = Image::FillMethod::Horizontal;
    Toggle* toggle = Row(DefaultControls::CreateToggle("Toggle", t, "Spin the shapes"), 224, 30);
    toggle->SetIsOn(true);
    // Added after SetIsOn, so setting the starting value does not reach this listener.
    toggle->onValueChanged.Add(toggle, static_cast<const void*>(toggle), [](bool on) {
        // Looks the spinners up at each change instead of remembering them, so nothing here
        // depends on the box or the star still being there.
        for (Spinner* s : World::Current().FindObjectsOfType<Spinner>())
            s->SetEnabled(on);
    });
    InputField* input = Row(DefaultControls::CreateInputField("Input", t, "Your name"), 268);
    input->characterLimit = 16;
    Text* greeting = Row(DefaultControls::CreateText("Greeting", t, ""), 310);
    // Ending with "Ada" shows "Hello, Ada!", and ending with an empty field clears the greeting.
    input->onEndEdit.Add(greeting, static_cast<const void*>(greeting), [greeting](const std::string& name) {
        greeting->text = name.empty() ? "" : "Hello, " + name + "!";
    });
    Image* cooldown = DefaultControls::CreatePanel("Cooldown", t, {0.98f, 0.8f, 0.2f, 1});
    cooldown->shape = Image::Shape::Circle;
    cooldown->fillMethod = Image::FillMethod::Radial360;
    // Placed by hand because Row would stretch it across the panel. It covers 356 to 420 from the
    // top, which leaves 16 before the Pop button at 436.
    RectTransform& c = Placement(cooldown);
    c.SetAnchors({0, 1}, {0, 1});
    c.pivot = {0, 1};
    c.anchoredPosition = {16, -356};
    c.sizeDelta = {64, 64};
    Image* badge = DefaultControls::CreatePanel("Badge", t, {0.4f, 0.9f, 0.45f, 1});
    badge->shape = Image::Shape::Circle;
    RectTransform& b = Placement(badge);
    b.SetAnchors({0, 1}, {0, 1});
    // 388 is the middle of the cooldown disc, 356 + 64 / 2. Unlike there, the pivot is left at its
    // default.
    b.anchoredPosition = {128, -388};
    b.sizeDelta = {40, 40};
    badge->gameObject()->AddComponent<Animator>()->SetController(PulseController());
    Button* pop = Row(DefaultControls::CreateButton("Pop", t, "Pop-up"), 436, 40);
    pop->onClick.Add(&director, &ShowroomDirector::Cheer);
    // Starts empty, as Update writes the text anew each frame.
    Text* status = Row(DefaultControls::CreateText("Status", t, "", 20), 492);

    // Only what Update works with is handed over; the label, toggle and greeting are served by
    // their own listeners.
    director.cooldown = cooldown;
    director.bar = bar;
    director.slider = slider;
    director.status = status;
}

} // namespace

void Showroom::Register(SceneManager& scenes) {
    // Passes the function itself; nothing is created here.
    scenes.Register(sceneName, &Showroom::Build);
}

void Showroom::Build() {
    World& world = World::Current();
    GameObject* camera = world.CreateGameObject("Main Camera");
    camera->SetTag(Camera::kMainCameraTag);
    camera->transform().SetPosition({0, 0, -30});
    camera->AddComponent<Camera>();
    BuildGround();
    std::vector<Ref<GameObject>> targets = BuildShapes();
    GameObject* rover = BuildRover();

    GameObject* controls = DefaultControls::CreateCanvas("Controls", 0);
    platform::Joystick* joystick = platform::Joystick::Create("Joystick", &controls->transform());
    GameObject* canvas = DefaultControls::CreateCanvas("Showroom", 10);
    // The director must exist before BuildPanel, which binds the Pop button to it and fills in its
    // remaining references.
    auto* director = canvas->AddComponent<ShowroomDirector>();
    director->joystick = joystick;
    director->rover = rover;
    // The local list is given away here and must not be used further down.
    director->targets = std::move(targets);
    director->hit.name = "showroom hit";
    director->hit.color = {1, 0.55f, 0.2f, 1};
    director->cheer.name = "showroom cheer";
    director->cheer.color = {0.45f, 1, 0.5f, 1};
    director->cheer.fontSize = 44;
    director->cheer.lifetime = 1.4f;
    BuildPanel(*director, &canvas->transform());
    // Comes after the name and colour of hit are set, so the template is complete when it is
    // passed on.
    world.System<platform::DamageNumbers>().Prewarm(director->hit, 8);
}

} // namespace app
