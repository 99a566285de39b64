/*
 * Builds a test scene in code: a ring of cubes, a turning box test in the middle that recolours
 * the cubes it covers, and a panel of live read-outs. Register hands Build to the scene manager,
 * and Build creates the objects and wires them together. From then on EffectsBenchDirector reads
 * the box test each frame, moves a translucent rectangle to match it and refreshes the texts. The
 * cubes are shared: the box test, the damage number spawner and the read-out all work from the
 * same list.
 */
#include "app/EffectsBench.h"

#include "engine/camera/Camera.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/CircleRenderer.h"
#include "engine/render/RectangleRenderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/effects/DamageNumberTestSpawner.h"
#include "game/effects/Rotator.h"
#include "game/effects/_PhysicsBoxTest.h"
#include "game/weapons/DamageNumberProvider.h"
#include "platform/damagenumbers/DamageNumbers.h"

#include <cmath>
#include <string>

namespace app {

using namespace engine;

namespace {

constexpr float ringRadius = 6.0f;
constexpr float cubeSize = 2.0f;
constexpr float sweepSpeed = 45.0f; // degrees per second
constexpr float reachLength = 10.0f;
constexpr float reachWidth = 3.0f;
// The bench sits right of the panel.
const Vector2 benchCentre{5.0f, 0.0f};

// Shows the sweeper's box where the box test takes it, and keeps the read-outs up to date.
class EffectsBenchDirector : public Component {
public:
    // Build and BuildPanel fill these after the component is added. Update checks each one, so a
    // missing rectangle or text only drops its own part, while a missing sweeper stops the whole
    // update.
    Ref<game::_PhysicsBoxTest> sweeper;
    Ref<GameObject> reach;
    Ref<Text> numbers;
    Ref<Text> covered;

    void Update() override {
        game::_PhysicsBoxTest* box = sweeper.Get();
        if (!box) return;
        if (GameObject* r = reach.Get()) {
            // Position and angle come from the box test itself rather than being worked out again
            // here, so the picture shows the area that is really tested.
            r->transform().SetPosition(Vector3(box->BoxCentre()));
            r->transform().SetEulerAngles({0, 0, box->BoxAngle()});
        }
        if (Text* n = numbers.Get())
            n->text =
                "Numbers on screen: " + std::to_string(world().System<platform::DamageNumbers>().LiveCount());
        if (Text* c = covered.Get()) c->text = "In the box: " + Covered(*box);
    }

private:
    static std::string Covered(const game::_PhysicsBoxTest& box) {
        std::string names;
        for (const Ref<GameObject>& entry : box.Cubes) {
            const GameObject* cube = entry.Get();
            const auto* shape = cube ? cube->GetComponent<RectangleRenderer>() : nullptr;
            // A cube counts as covered when it wears the inside colour. This works only while
            // insideMaterial and outsideMaterial differ in colour; with equal ones every cube
            // would be listed.
            if (shape && shape->material().color == box.insideMaterial.color)
                names += (names.empty() ? "" : ", ") + cube->name();
        }
        return names.empty() ? "none" : names;
    }
};

// Spaces the cubes evenly on a circle and gives them the look passed in. Build passes the
// sweeper's outside material, so none is listed as covered before the first test.
std::vector<Ref<GameObject>> BuildCubes(const Material& look) {
    std::vector<Ref<GameObject>> cubes;
    for (int i = 0; i < EffectsBench::cubeCount; ++i) {
        // Angle 0 gives the offset (0, 6), so Cube 1 stands at (5, 6). A quarter of the way round
        // the offset is (-6, 0), which puts a cube at (-1, 0): the ring runs counter-clockwise.
        const float angle = 2.0f * Mathf::PI * static_cast<float>(i) / EffectsBench::cubeCount;
        GameObject* cube = World::Current().CreateGameObject("Cube " + std::to_string(i + 1));
        // The first cube stands straight ahead of the sweeper; the rest follow its turn.
        cube->transform().SetPosition(
            Vector3(benchCentre + Vector2{-std::sin(angle), std::cos(angle)} * ringRadius));
        auto* shape = cube->AddComponent<RectangleRenderer>();
        shape->size = {cubeSize, cubeSize};
        shape->SetMaterial(look);
        // The collider has the size of the drawn square, so a cube is hit just where it is seen.
        cube->AddComponent<BoxCollider2D>()->SetSize({cubeSize, cubeSize});
        cubes.emplace_back(cube);
    }
    return cubes;
}

// Laid down like the game's cars, so its forward axis runs along the ground, and turning.
game::_PhysicsBoxTest* BuildSweeper() {
    World& world = World::Current();
    GameObject* hub = world.CreateGameObject("Hub");
    hub->transform().SetPosition(Vector3(benchCentre));
    auto* disc = hub->AddComponent<CircleRenderer>();
    disc->radius = 0.8f;
    disc->color = {0.98f, 0.8f, 0.2f, 1};
    disc->sortingOrder = 5;
    GameObject* sweeper = world.CreateGameObject("Sweeper");
    sweeper->transform().SetPosition(Vector3(benchCentre));
    // Tilting by -90 degrees about x turns the forward axis from +z to +y, so the sweep starts out
    // pointing at Cube 1.
    sweeper->transform().SetRotation(Quaternion::Euler(-90.0f, 0.0f, 0.0f));
    auto* rotator = sweeper->AddComponent<game::Rotator>();
    rotator->Direction = {0, 0, sweepSpeed};
    // After the tilt the sweeper's own z axis lies in the ground plane, and turning about it would
    // only roll the box. The world z axis makes it sweep round, one full turn in 8 seconds at 45
    // degrees per second.
    rotator->space = Space::World;
    auto* box = sweeper->AddComponent<game::_PhysicsBoxTest>();
    box->forwardSize = reachLength;
    box->sideSize = reachWidth;
    return box;
}

GameObject* BuildReach() {
    GameObject* reach = World::Current().CreateGameObject("Reach");
    auto* shape = reach->AddComponent<RectangleRenderer>();
    // Width runs along x and length along y, from the same two constants the sweeper gets. Change
    // the constants, not one of the uses, or the rectangle and the tested box drift apart.
    shape->size = {reachWidth, reachLength};
    shape->color = {0.98f, 0.8f, 0.2f, 0.18f};
    shape->sortingOrder = 2;
    return reach;
}

// Adds one text row whose upper edge lies top units below the panel's upper edge.
Text* Line(Transform* panel, const char* name, const std::string& text, float top) {
    Text* line = DefaultControls::CreateText(name, panel, text);
    RectTransform& r = *line->GetComponent<RectTransform>();
    r.SetAnchors({0, 1}, {1, 1});
    r.pivot = {0.5f, 1};
    r.anchoredPosition = {0, -top};
    // The anchors stretch the row across the panel, so -32 is a difference in width: 16 units of
    // margin on each side, or 348 wide in a panel of 380.
    r.sizeDelta = {-32, 36};
    return line;
}

void BuildPanel(EffectsBenchDirector& director, Transform* canvas) {
    Image* panel = DefaultControls::CreatePanel("Panel", canvas, {0.08f, 0.09f, 0.11f, 0.88f});
    panel->shape = Image::Shape::RoundedRectangle;
    RectTransform& p = *panel->GetComponent<RectTransform>();
    p.SetAnchors({0, 1}, {0, 1});
    p.pivot = {0, 1};
    p.anchoredPosition = {16, -16};
    // The height fits the rows exactly: the last one starts at 140 and is 36 high, which makes
    // 176. Another row needs a taller panel.
    p.sizeDelta = {380, 176};
    Transform* t = &panel->gameObject()->transform();
    Line(t, "Title", "<color=#F5A623>Effects</color> bench", 16)->bold = true;
    Line(t, "Hint", "Hold the mouse over a cube", 60);
    // The two read-outs start empty, and the director writes their text in its Update.
    director.numbers = Line(t, "Numbers", "", 100);
    director.covered = Line(t, "Covered", "", 140);
}

} // namespace

void EffectsBench::Register(SceneManager& scenes) {
    scenes.Register(sceneName, &EffectsBench::Build);
}

void EffectsBench::Build() {
    World& world = World::Current();
    GameObject* camera = world.CreateGameObject("Main Camera");
    camera->SetTag(Camera::kMainCameraTag);
    camera->transform().SetPosition({0, 0, -30});
    camera->AddComponent<Camera>();
    world.CreateGameObject("DamageNumbers")->AddComponent<game::DamageNumberProvider>();

    game::_PhysicsBoxTest* sweeper = BuildSweeper();
    // The sweeper has to exist first, because the cubes take their starting look from its outside
    // material.
    sweeper->Cubes = BuildCubes(sweeper->outsideMaterial);
    auto* spawner = world.CreateGameObject("Spawner")->AddComponent<game::DamageNumberTestSpawner>();
    // Uses the first cube, so the list must be filled by now and cubeCount must be at least 1;
    // front() on an empty list is undefined.
    spawner->Cube = sweeper->Cubes.front();

    GameObject* canvas = DefaultControls::CreateCanvas("EffectsBench", 10);
    // The director sits on the canvas object, so it lives as long as the panel it updates.
    auto* director = canvas->AddComponent<EffectsBenchDirector>();
    director->sweeper = sweeper;
    director->reach = BuildReach();
    BuildPanel(*director, &canvas->transform());
}

} // namespace app
