/*
 * Checks pooled pop-up numbers by spawning them, stepping a world by hand and reading the result
 * back as pool counts, as screen positions or as recorded draw calls. The camera puts the origin
 * at the centre of a 1280x720 window, so expected positions are 640 and 360 plus an offset in
 * pixels. World distances become pixels through the camera's scale at depth 60.
 */
#include "platform/damagenumbers/DamageNumbers.h"
#include "engine/camera/Camera.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/DrawRecorder.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

using namespace engine;
using platform::DamageNumbers;
using platform::DamageNumberTemplate;

namespace {

// Seconds per step, so seven frames are 0.7 s of a pop-up's life.
constexpr float frame = 0.1f;

// A camera 60 units above the ground looking down on the origin, and a 1280x720 window.
class DamageNumbersTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject* cam = world.CreateGameObject("Camera");
        cam->SetTag(Camera::kMainCameraTag);
        cam->transform().SetPosition({0, 0, -60});
        cam->AddComponent<Camera>();
        // The name is the key of the pool. With these times a pop-up is opaque for its first half
        // second and fades over the second.
        hit.name = "hit";
        hit.lifetime = 1.0f;
        hit.fadeTime = 0.5f;
        hit.riseSpeed = 100.0f;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            world.Tick(frame);
    }

    World world;
    // Bound to a system owned by world, so it must stay declared after it.
    DamageNumbers& numbers = world.System<DamageNumbers>();
    DamageNumberTemplate hit;
};

} // namespace

TEST_F(DamageNumbersTest, PoolsAreReusedOnceAPopUpsLifeIsOver) {
    for (int i = 0; i < 3; ++i)
        numbers.Spawn(hit, {0, 0, 0}, 10.0f * i);
    EXPECT_EQ(numbers.PoolSize("hit"), 3);
    // 1.1 s, a full step past the lifetime of 1 s, so rounding in the summed steps cannot leave
    // one alive.
    Frames(11);
    EXPECT_EQ(numbers.LiveCount(), 0);
    for (int i = 0; i < 3; ++i)
        numbers.Spawn(hit, {0, 0, 0}, "again");
    // The three finished entries are taken again; only the fourth live pop-up below makes the pool
    // grow.
    EXPECT_EQ(numbers.PoolSize("hit"), 3);
    numbers.Spawn(hit, {0, 0, 0}, "one more");
    EXPECT_EQ(numbers.PoolSize("hit"), 4);
    EXPECT_EQ(numbers.LiveCount(), 4);
}

TEST_F(DamageNumbersTest, PrewarmFillsThePoolBeforeTheFirstBurst) {
    numbers.Prewarm(hit, 5);
    numbers.Prewarm(hit, 2); // never shrinks
    EXPECT_EQ(numbers.PoolSize("hit"), 5);
    EXPECT_EQ(numbers.LiveCount(), 0);
    for (int i = 0; i < 5; ++i)
        numbers.Spawn(hit, {0, 0, 0}, 1.0f);
    EXPECT_EQ(numbers.PoolSize("hit"), 5);
    DamageNumberTemplate heal = hit;
    // A copy that differs in name alone gets a pool of its own and leaves the first one's size as
    // it was.
    heal.name = "heal";
    numbers.Spawn(heal, {0, 0, 0}, 1.0f);
    EXPECT_EQ(numbers.PoolSize("hit"), 5);
    EXPECT_EQ(numbers.PoolSize("heal"), 1);
}

TEST_F(DamageNumbersTest, PopUpsRiseAndFadeOverTheirLife) {
    numbers.Spawn(hit, {0, 0, 0}, 52.5f);
    auto shown = numbers.Showing({1280, 720});
    ASSERT_EQ(shown.size(), 1u);
    // A half rounds up here; rounding to even would give 52.
    EXPECT_EQ(shown[0].text, "53");
    EXPECT_EQ(shown[0].screen, (Vector2{640, 360}));
    EXPECT_EQ(shown[0].alpha, 1.0f);
    // After 0.7 s the rise is 70 pixels, and y shrinks upwards. Of the 0.5 s fade 0.3 s is left,
    // so alpha is 0.3 / 0.5 = 0.6. The larger window passed further down scales only the rise, to
    // 140; the anchor stays at 360.
    Frames(7);
    shown = numbers.Showing({1280, 720});
    EXPECT_NEAR(shown[0].screen.y, 360 - 70, 1e-2f);
    EXPECT_NEAR(shown[0].alpha, 0.6f, 1e-3f);
    // On a window twice as tall it rises twice as many pixels.
    EXPECT_NEAR(numbers.Showing({2560, 1440})[0].screen.y, 360 - 140, 1e-2f);
}

TEST_F(DamageNumbersTest, FollowsAnObjectAndStaysWhereItWentWhenItIsGone) {
    GameObject* car = world.CreateGameObject("Car");
    car->transform().SetPosition({10, 0, 0});
    hit.riseSpeed = 0;
    // Spawned 2 units above the car, an offset the pop-up must keep both while it follows and
    // after the car is gone.
    numbers.Spawn(hit, {10, 2, 0}, "LEVEL UP!", car->transform());
    // 60 is the distance from the camera to the plane the car moves in.
    float pixelsPerUnit = Camera::main()->PixelsPerUnit(60);
    car->transform().SetPosition({20, 0, 0});
    EXPECT_NEAR(numbers.Showing({1280, 720})[0].screen.x, 640 + 20 * pixelsPerUnit, 1e-2f);
    world.Destroy(car);
    // One frame carries out the destruction and uses only 0.1 s of the pop-up's life, so it is
    // still showing.
    Frames(1);
    Vector2 left = numbers.Showing({1280, 720})[0].screen;
    EXPECT_NEAR(left.x, 640 + 20 * pixelsPerUnit, 1e-2f);
    EXPECT_NEAR(left.y, 360 - 2 * pixelsPerUnit, 1e-2f);
}

TEST_F(DamageNumbersTest, DrawnAsCentredTextInTheFrameOverItsOutline) {
    testing_ui::DrawRecorder renderer({1280, 720});
    world.System<RenderSystem>().SetRenderer(&renderer);
    hit.color = {1, 0, 0, 1};
    numbers.Spawn(hit, {0, 0, 0}, 7.0f);
    Frames(1);
    // Four outline copies and then the text, which comes last so that it lies on top of them.
    ASSERT_EQ(renderer.calls.size(), 5u);
    const auto& text = renderer.calls.back();
    EXPECT_EQ(text.text, "7");
    // The colour matches exactly because fading has not begun after 0.1 s.
    EXPECT_EQ(text.color, hit.color);
    EXPECT_EQ(text.size, hit.fontSize);
    EXPECT_NEAR(text.rect.x + text.rect.w / 2, 640, 1e-2f);
    // Sums the sideways and vertical shifts of the four copies; a total above 4 means more than a
    // pixel each on average.
    float spread = 0.0f;
    for (size_t i = 0; i + 1 < renderer.calls.size(); ++i) {
        EXPECT_EQ(renderer.calls[i].text, "7");
        EXPECT_EQ(renderer.calls[i].color, hit.outline);
        spread += std::abs(renderer.calls[i].rect.x - text.rect.x) +
                  std::abs(renderer.calls[i].rect.y - text.rect.y);
    }
    EXPECT_GT(spread, 4.0f); // each copy sits off the text

    DamageNumberTemplate plain = hit; // no outline asked for, none drawn
    plain.name = "Plain";
    plain.outline.a = 0.0f;
    numbers.Spawn(plain, {0, 0, 0}, 8.0f);
    Frames(1);
    EXPECT_EQ(renderer.calls.size(), 6u); // the first number's five, the second alone
    // The recorder is a local and dies before the fixture's world, so the render system must let
    // go of it first.
    world.System<RenderSystem>().SetRenderer(nullptr);
}

TEST_F(DamageNumbersTest, ABurstOnOneSpotStepsSideways) {
    hit.scatter = 20.0f;
    for (int i = 0; i < 6; ++i)
        numbers.Spawn(hit, {0, 0, 0}, 7.0f);
    std::vector<float> xs;
    for (const auto& shown : numbers.Showing({1280, 720}))
        xs.push_back(shown.screen.x);
    // The offsets are 0, +20, -20, +10 and -10, then the sixth pop-up starts over at 0.
    EXPECT_EQ(xs, (std::vector<float>{640, 660, 620, 650, 630, 640}));
    // Only the step doubles with the window: 640 + 2 * 20 = 680.
    EXPECT_EQ(numbers.Showing({2560, 1440})[1].screen.x, 680.0f) << "the step grows with the window";
}

// Whatever else followed, ended or went meanwhile, a pop-up on an object that goes stays where the
// object went.
TEST_F(DamageNumbersTest, APopUpStaysWhereItsObjectWentWhateverHappenedMeanwhile) {
    struct Case {
        const char* name;
        std::vector<std::string> meanwhile; // "plain", "follow A", "A goes", "wait out"
    };
    // Each case is a list of steps played while the watched pop-up hangs on its car. No step may
    // name an object that went earlier, since the map below keeps its old pointer.
    const Case cases[] = {
        {"nothing", {}},
        {"a plain pop-up that ended", {"plain", "wait out"}},
        {"a followed pop-up that ended", {"follow A", "wait out"}},
        {"a followed object that went", {"follow A", "A goes"}},
        {"two on one object that went", {"follow A", "follow A", "A goes"}},
        {"one ended, then one whose object went", {"follow A", "wait out", "follow B", "B goes"}},
        {"an object that went with nothing on it", {"A goes"}},
    };
    hit.riseSpeed = 0;
    DamageNumberTemplate lasting = hit;
    lasting.name = "lasting";
    // Long enough to outlast each case, while pop-ups from hit end after 1 s.
    lasting.lifetime = 100.0f;
    for (const Case& c : cases) {
        // A new world for each case, so pop-ups and followed objects do not carry over.
        World w;
        GameObject* cam = w.CreateGameObject("Camera");
        cam->SetTag(Camera::kMainCameraTag);
        cam->transform().SetPosition({0, 0, -60});
        cam->AddComponent<Camera>();
        DamageNumbers& n = w.System<DamageNumbers>();
        std::map<std::string, GameObject*> objects{{"A", w.CreateGameObject("A")},
                                                   {"B", w.CreateGameObject("B")}};
        GameObject* car = w.CreateGameObject("Car");
        // Spawned before the others, so that they come and go around an entry that is already
        // following.
        n.Spawn(lasting, {0, 2, 0}, "last", car->transform());
        for (const std::string& step : c.meanwhile) {
            if (step == "plain") n.Spawn(hit, {0, 0, 0}, "plain");
            // The text after the seven characters of the prefix is the object's name: "follow A"
            // gives A.
            if (step.rfind("follow ", 0) == 0)
                n.Spawn(hit, {0, 0, 0}, "on", objects[step.substr(7)]->transform());
            if (step.size() == 6 && step.substr(1) == " goes") w.Destroy(objects[step.substr(0, 1)]);
            // Waiting out takes 12 frames, 1.2 s, which outlives a hit pop-up; other steps get one
            // frame to take effect.
            for (int i = 0; i < (step == "wait out" ? 12 : 1); ++i)
                w.Tick(frame);
        }
        // Moved and destroyed with no frame between, so the pop-up has to take the position at the
        // moment of going, not the one from the last frame.
        car->transform().SetPosition({20, 0, 0});
        w.Destroy(car);
        w.Tick(frame);
        const auto shown = n.Showing({1280, 720});
        // Searched by text because the cases can leave other pop-ups showing, so its index is not
        // fixed.
        const auto last =
            std::find_if(shown.begin(), shown.end(), [](const auto& s) { return s.text == "last"; });
        ASSERT_NE(last, shown.end()) << c.name;
        EXPECT_NEAR(last->screen.x, 640 + 20 * Camera::main()->PixelsPerUnit(60), 1e-2f) << c.name;
    }
}
