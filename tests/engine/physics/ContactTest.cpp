/*
 * Checks which contacts are reported, to whom and when: triggers entering and leaving, solids
 * colliding, and touches that end because a rule, layer, switch or object changed. Circles made by
 * the scene helpers carry a ContactLog; a test changes something, steps so that physics can
 * notice, then compares the log. Logs are not cleared within a world, so later expectations either
 * repeat the earlier entries or look at the last one.
 */
#include "PhysicsScene.h"

#include "engine/core/Ref.h"

using namespace engine;
using engine::testing::PhysicsScene;
using Strings = std::vector<std::string>;

namespace {

class ContactTest : public PhysicsScene {};

} // namespace

TEST_F(ContactTest, TriggerEntersWhenMovedInAndExitsWhenMovedOut) {
    GameObject* car = Body("car", {0, 0});
    GameObject* zone = Circle("zone", {5, 0}, 0.5f, true);
    Step();
    EXPECT_TRUE(Heard(car).empty());

    // Two circles of radius 0.5 touch below a distance of 1; the centres were 5 apart and are now
    // 0.5 apart.
    car->transform().SetPosition({4.5f, 0, 0});
    Step();
    EXPECT_EQ(Heard(car), Strings{"enter:zone"});
    EXPECT_EQ(Heard(zone), Strings{"enter:car"});

    Step(3); // staying inside says nothing more
    car->transform().SetPosition({10, 0, 0});
    Step();
    EXPECT_EQ(Heard(car), (Strings{"enter:zone", "exit:zone"}));
    EXPECT_EQ(Heard(zone), (Strings{"enter:car", "exit:car"}));
}

TEST_F(ContactTest, TriggerPlacedOnABodyAtRestIsNoticed) {
    GameObject* car = Body("car", {0, 0});
    Step(150); // three seconds standing still
    Circle("circle", {0.2f, 0}, 1.0f, true);
    Step();
    EXPECT_EQ(Heard(car), Strings{"enter:circle"});
}

TEST_F(ContactTest, EitherTriggerMakesATriggerContactTwoSolidsCollide) {
    struct Case {
        bool bodyTrigger, otherTrigger, otherHasBody;
        const char* expected; // what the body hears
    } cases[] = {
        {false, true, false, "enter:other"}, {true, false, false, "enter:other"},
        {true, true, false, "enter:other"},  {true, true, true, "enter:other"},
        {false, false, false, "hit:other"},  {false, false, true, "hit:other"},
    };
    for (const Case& c : cases) {
        FreshWorld();
        GameObject* body = Body("body", {0, 0}, 0.5f, c.bodyTrigger);
        // Centres 0.8 apart with radii of 0.5 overlap from the start, so the first step has to
        // report the contact.
        GameObject* other = c.otherHasBody ? Body("other", {0.8f, 0}, 0.5f, c.otherTrigger)
                                           : Circle("other", {0.8f, 0}, 0.5f, c.otherTrigger);
        Step();
        SCOPED_TRACE(c.expected + std::string(c.bodyTrigger ? " body trigger" : "") +
                     (c.otherTrigger ? " other trigger" : ""));
        EXPECT_EQ(Heard(body), Strings{c.expected});
        EXPECT_EQ(Heard(other).size(), 1u);
    }
}

TEST_F(ContactTest, CollisionTellsEachSideAboutTheOther) {
    GameObject* ball = Body("ball", {0, 0});
    GameObject* wall = world().CreateGameObject("wall");
    wall->transform().SetPosition({1.2f, 0, 0});
    wall->AddComponent<BoxCollider2D>()->SetSize({1, 4});
    struct Keep : Component {
        std::vector<Collision2D> seen;
        // Kept by value, so the fields can be read after the callback has returned.
        void OnCollisionEnter2D(const Collision2D& c) override { seen.push_back(c); }
    };
    auto* ballSide = ball->AddComponent<Keep>();
    auto* wallSide = wall->AddComponent<Keep>();
    // The ball's edge is at 0.5 and the wall's face at 1.2 - 0.5 = 0.7. At 10 * 0.02 = 0.2 per
    // step the ball gets there in one step, and three leave room for the report.
    ball->GetComponent<Rigidbody2D>()->SetVelocity({10, 0});
    Step(3);

    ASSERT_EQ(ballSide->seen.size(), 1u);
    ASSERT_EQ(wallSide->seen.size(), 1u);
    const Collision2D& b = ballSide->seen[0];
    // gameObject, collider and rigidbody describe the party that was met; the fields starting with
    // "other" describe the listener's own side. The wall has no body, hence the null.
    EXPECT_EQ(b.gameObject, wall);
    EXPECT_EQ(b.collider, wall->GetComponent<Collider2D>());
    EXPECT_EQ(b.otherCollider, ball->GetComponent<Collider2D>());
    EXPECT_EQ(b.rigidbody, nullptr);
    EXPECT_EQ(b.otherRigidbody, ball->GetComponent<Rigidbody2D>());
    EXPECT_EQ(b.normal, Vector2(-1, 0)); // from the wall toward the ball
    // The velocity of the met party minus the listener's own, 0 - 10, as it was before the impact;
    // the wall sees the opposite sign.
    EXPECT_EQ(b.relativeVelocity, Vector2(-10, 0));
    ASSERT_GE(b.contactCount, 1);
    EXPECT_NEAR(b.contacts[0].x, 0.7f, 0.05f);

    const Collision2D& w = wallSide->seen[0];
    EXPECT_EQ(w.gameObject, ball);
    EXPECT_EQ(w.rigidbody, ball->GetComponent<Rigidbody2D>());
    EXPECT_EQ(w.normal, Vector2(1, 0));
    EXPECT_EQ(w.relativeVelocity, Vector2(10, 0));
}

TEST_F(ContactTest, CompoundChildColliderReportsToItsOwnObject) {
    GameObject* car = Body("car", {0, 0}, 1.0f);
    GameObject* magnet = Circle("magnet", {0, 0}, 3.0f, true, &car->transform());
    GameObject* orb = Circle("orb", {2.5f, 0}, 0.2f, true);
    EXPECT_EQ(magnet->GetComponent<Collider2D>()->attachedRigidbody(), car->GetComponent<Rigidbody2D>());
    Step();
    // The orb spans 2.3 to 2.7 from the centre: beyond the car's circle of radius 1, inside the
    // magnet's 3. The single entry also shows that car and magnet, overlapping on one body, do not
    // report each other.
    EXPECT_EQ(Heard(magnet), Strings{"enter:orb"});
    EXPECT_TRUE(Heard(car).empty());
    EXPECT_EQ(Heard(orb), Strings{"enter:magnet"});

    // The part rides with its body.
    car->GetComponent<Rigidbody2D>()->SetVelocity({0, 50});
    Step(10); // 10 units up
    EXPECT_EQ(Heard(magnet), (Strings{"enter:orb", "exit:orb"}));
    // This point is 2.5 from the magnet's new centre (0, 10) and outside the car's own circle, so
    // only the magnet can answer.
    EXPECT_EQ(physics().OverlapPoint({2.5f, 10}), magnet->GetComponent<Collider2D>());
}

TEST_F(ContactTest, IgnoredPairsAndLayersDoNotTouch) {
    struct Case {
        bool ignorePair, ignoreLayers;
        bool touches;
    } cases[] = {{false, false, true}, {true, false, false}, {false, true, false}, {true, true, false}};
    for (const Case& c : cases) {
        FreshWorld();
        GameObject* shot = Body("shot", {0, 0}, 0.5f, true);
        GameObject* enemy = Circle("enemy", {0.5f, 0});
        shot->SetLayer(LayerMask::NameToLayer("Projectile"));
        enemy->SetLayer(LayerMask::NameToLayer("Enemy"));
        if (c.ignorePair)
            physics().IgnoreCollision(*shot->GetComponent<Collider2D>(), *enemy->GetComponent<Collider2D>());
        if (c.ignoreLayers) physics().IgnoreLayerCollision(8, 9);
        Step();
        SCOPED_TRACE(std::string(c.ignorePair ? "pair " : "") + (c.ignoreLayers ? "layers" : ""));
        EXPECT_EQ(Heard(shot).size(), c.touches ? 1u : 0u);
        EXPECT_EQ(physics().GetIgnoreCollision(*shot->GetComponent<Collider2D>(),
                                               *enemy->GetComponent<Collider2D>()),
                  c.ignorePair);
        // Read with the layers swapped, since their order must not matter.
        EXPECT_EQ(physics().GetIgnoreLayerCollision(9, 8), c.ignoreLayers);
    }
}

// Every pair of layers in both orders, both sides of the sixteenth layer and one outside the 32,
// through rules set before the first step, rules changed and layers changed: a pair touches
// exactly when neither its layers nor the pair itself are told to ignore each other.
TEST_F(ContactTest, EveryLayerPairTouchesExactlyWhenTheRulesLetIt) {
    const int layers[] = {0, 1, 8, 9, 15, 16, 20, 31, 40};
    struct Pair {
        GameObject* shot;
        GameObject* other;
    };
    std::vector<Pair> pairs;
    for (int a : layers)
        for (int b : layers) {
            // A grid with nine pairs to a row, 12 apart. A pair spans -0.5 to 1 around its spot,
            // so its objects meet nobody but each other.
            const Vector2 at{12.0f * static_cast<float>(pairs.size() % 9),
                             12.0f * static_cast<float>(pairs.size() / 9)};
            GameObject* shot = Body("shot", at, 0.5f, true);
            GameObject* other = Circle("other", at + Vector2{0.5f, 0});
            shot->SetLayer(a);
            other->SetLayer(b);
            pairs.push_back({shot, other});
        }
    auto check = [&](const char* stage) {
        SCOPED_TRACE(stage);
        for (const Pair& p : pairs) {
            Collider2D& a = *p.shot->GetComponent<Collider2D>();
            Collider2D& b = *p.other->GetComponent<Collider2D>();
            const bool allowed = !physics().GetIgnoreLayerCollision(p.shot->layer(), p.other->layer()) &&
                                 !physics().GetIgnoreCollision(a, b);
            const Strings& heard = Heard(p.shot);
            // The last entry tells the present state; an empty log means the two have not touched
            // at all.
            const bool touching = !heard.empty() && heard.back() == "enter:other";
            EXPECT_EQ(touching, allowed) << "layers " << p.shot->layer() << " and " << p.other->layer();
        }
    };
    for (auto [a, b] : {std::pair{8, 9}, {1, 1}, {15, 16}, {16, 31}, {0, 20}, {9, 15}, {31, 31}})
        physics().IgnoreLayerCollision(a, b);
    // A pair's index is 9 * place of the shot's layer + place of the other's. Every seventh pair,
    // such as 7 with layers 0 and 31, gets a rule of its own on top of the layer rules.
    for (std::size_t i = 0; i < pairs.size(); i += 7)
        physics().IgnoreCollision(*pairs[i].shot->GetComponent<Collider2D>(),
                                  *pairs[i].other->GetComponent<Collider2D>());
    Step();
    check("rules set before the first step");

    physics().IgnoreLayerCollision(8, 9, false);
    physics().IgnoreLayerCollision(16, 31, false);
    physics().IgnoreLayerCollision(0, 8);
    physics().IgnoreLayerCollision(20, 31);
    physics().IgnoreCollision(*pairs[0].shot->GetComponent<Collider2D>(),
                              *pairs[0].other->GetComponent<Collider2D>(), false);
    Step();
    check("rules changed");

    for (std::size_t i = 0; i < pairs.size(); i += 3)
        pairs[i].shot->SetLayer(layers[(i / 3) % std::size(layers)]);
    // Some pairs change on both sides. Pair 9 goes from layers 1 and 0 to layers[3] = 9 and
    // layers[(2 + 2) % 9] = 15, which ignore each other, so it has to come apart.
    for (std::size_t i = 1; i < pairs.size(); i += 4)
        pairs[i].other->SetLayer(layers[(i / 4 + 2) % std::size(layers)]);
    Step();
    check("layers changed");
}

TEST_F(ContactTest, LiftingAnIgnoreOrChangingLayerLetsThemTouch) {
    GameObject* shot = Body("shot", {0, 0}, 0.5f, true);
    GameObject* enemy = Circle("enemy", {0.5f, 0});
    Collider2D& a = *shot->GetComponent<Collider2D>();
    Collider2D& b = *enemy->GetComponent<Collider2D>();
    Step();
    ASSERT_EQ(Heard(shot), Strings{"enter:enemy"});

    // Nothing moves in this test, so the entries that follow come from rule and layer changes
    // alone.
    physics().IgnoreCollision(a, b); // touching pairs come apart
    Step();
    EXPECT_EQ(Heard(shot), (Strings{"enter:enemy", "exit:enemy"}));
    physics().IgnoreCollision(a, b, false);
    Step();
    EXPECT_EQ(Heard(shot).back(), "enter:enemy");

    physics().IgnoreLayerCollision(3, 4);
    enemy->SetLayer(3);
    shot->SetLayer(4);
    Step();
    EXPECT_EQ(Heard(shot).back(), "exit:enemy");
    // The rule for 3 and 4 stays in force; leaving layer 4 is what frees the shot.
    shot->SetLayer(5);
    Step();
    EXPECT_EQ(Heard(shot).back(), "enter:enemy");
}

TEST_F(ContactTest, NothingTouchesOrMovesWhileNotSimulated) {
    GameObject* car = Body("car", {0, 0});
    Circle("zone", {0.5f, 0}, 0.5f, true);
    auto* rb = car->GetComponent<Rigidbody2D>();
    rb->SetSimulated(false);
    // The velocity is kept while the body is off: the one step after switching on gives 5 * 0.02 =
    // 0.1. Had the five earlier steps counted, x would be 0.6.
    rb->SetVelocity({5, 0});
    Step(5);
    EXPECT_TRUE(Heard(car).empty());
    EXPECT_EQ(Flat(car->transform().position()), Vector2(0, 0));
    // Looks for the car alone, because the zone's edge runs through the origin and the zone may
    // turn up in the result.
    EXPECT_FALSE(Has(physics().OverlapCircleAll({0, 0}, 0.1f), car));

    rb->SetSimulated(true);
    Step();
    EXPECT_EQ(Heard(car), Strings{"enter:zone"});
    EXPECT_NEAR(car->transform().position().x, 0.1f, 1e-4f);
}

TEST_F(ContactTest, SwitchingAColliderOffEndsItsTouchesForBothSides) {
    struct SwitchOffOnEnter : Component {
        // Switches the collider off in the middle of reporting. The car still has to hear its
        // enter, and both sides get their exit in the next step.
        void OnTriggerEnter2D(Collider2D&) override { GetComponent<Collider2D>()->SetEnabled(false); }
    };
    GameObject* car = Body("car", {0, 0});
    GameObject* zone = Circle("zone", {0.5f, 0}, 0.5f, true);
    zone->AddComponent<SwitchOffOnEnter>();
    Step();
    EXPECT_EQ(Heard(zone), Strings{"enter:car"});
    Step();
    EXPECT_EQ(Heard(car), (Strings{"enter:zone", "exit:zone"}));
    EXPECT_EQ(Heard(zone), (Strings{"enter:car", "exit:car"}));
    Step(3);
    EXPECT_EQ(Heard(car).size(), 2u);

    zone->GetComponent<Collider2D>()->SetEnabled(true);
    zone->SetActive(false);
    Step();
    EXPECT_EQ(Heard(car).size(), 2u); // an inactive object has no shape
    zone->SetActive(true);
    Step();
    EXPECT_EQ(Heard(car).back(), "enter:zone");
}

TEST_F(ContactTest, DestroyedInACallbackHearsNothingMoreAndLeavesSilently) {
    struct Spent : Component {
        int* hits = nullptr;
        void OnTriggerEnter2D(Collider2D&) override {
            ++*hits;
            Destroy(gameObject());
        }
    };
    int hits = 0;
    GameObject* shot = Body("shot", {0, 0}, 0.5f, true);
    shot->AddComponent<Spent>()->hits = &hits;
    // Both targets are 0.6 from the shot, so both touches begin in the same step. Each target
    // hears its enter, though the shot itself takes only one.
    GameObject* first = Circle("first", {0.6f, 0});
    GameObject* second = Circle("second", {-0.6f, 0});
    Ref<GameObject> shotRef(shot);
    Step();
    EXPECT_EQ(hits, 1); // the second touch came after it was spent
    EXPECT_EQ(Heard(first), Strings{"enter:shot"});
    EXPECT_EQ(Heard(second), Strings{"enter:shot"});
    EXPECT_FALSE(shotRef);
    Step(2);
    // No exit follows: destroying an object ends its touches without a word to the other side.
    EXPECT_EQ(Heard(first), Strings{"enter:shot"});
    EXPECT_EQ(Heard(second), Strings{"enter:shot"});
}

TEST_F(ContactTest, DestroyingTheOtherObjectInACallbackIsSafe) {
    struct Killer : Component {
        void OnTriggerEnter2D(Collider2D& other) override { Destroy(other.gameObject()); }
    };
    GameObject* zone = Circle("zone", {0, 0}, 2.0f, true);
    zone->AddComponent<Killer>();
    std::vector<Ref<GameObject>> victims;
    // The bodies sit within 1.2 of the centre of a zone of radius 2, so a single step has to
    // deliver five enters while each callback destroys a body.
    for (int i = 0; i < 5; ++i)
        victims.emplace_back(Body("victim", {0.3f * static_cast<float>(i), 0}));
    Step();
    EXPECT_EQ(Heard(zone).size(), 5u);
    for (const auto& v : victims)
        EXPECT_FALSE(v);
    Step(2);
    EXPECT_EQ(Heard(zone).size(), 5u);
}
