/*
 * Exercises a transform's world placement against the local parts it comes from, then the refusal
 * of parent loops and a few maths conventions. The two tests of kept placement share one pattern:
 * build a hierarchy, ask for its placement so that something can be kept, make a move, then ask
 * again and compare with a result worked out separately. The first compares with a copy of the
 * chain in a second world, the second with a recursive calculation after each move of a run.
 * Asking before the move is essential, since a first ask would have nothing old to show.
 */
#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace engine;

// The parent's quarter turn takes the child's local (0, 2, 0) to (-2, 0, 0), and its position adds
// 10, so the child stands at x = 8, y = 0.
TEST(Transform, ChildFollowsParentInWorldSpace) {
    World world;
    GameObject* parent = world.CreateGameObject("p");
    GameObject* child = world.CreateGameObject("c", &parent->transform());
    child->transform().SetLocalPosition({0, 2, 0});
    parent->transform().SetPosition({10, 0, 0});
    parent->transform().SetRotation(Quaternion::Euler(0, 0, 90));
    Vector3 p = child->transform().position();
    EXPECT_NEAR(p.x, 8.0f, 1e-4f);
    EXPECT_NEAR(p.y, 0.0f, 1e-4f);
    // With one argument SetParent keeps the world position and rewrites the local one. Had the
    // local (0, 2, 0) been kept instead, x would drop from 8 to 0.
    child->transform().SetParent(nullptr);
    EXPECT_NEAR(child->transform().position().x, 8.0f, 1e-4f);
    EXPECT_EQ(parent->transform().Find("c"), nullptr);
}

// The world placement is kept between moves: every kind of move above or at a grandchild that
// was asked before must show on the next ask, exactly as a fresh object in the same place shows.
TEST(Transform, KeptWorldPlacementFollowsEveryMoveAboveIt) {
    // The lambdas below capture nothing, so they convert to this plain function pointer. Each one
    // gets all four transforms and leaves those it does not move unnamed.
    struct Case {
        const char* move;
        void (*apply)(Transform& root, Transform& middle, Transform& leaf, Transform& other);
    };
    const Case cases[] = {
        {"root placed",
         [](Transform& r, Transform&, Transform&, Transform&) {
             r.SetPosition({3, -1, 0});
         }},
        {"root turned",
         [](Transform& r, Transform&, Transform&, Transform&) {
             r.SetLocalEulerAngles({0, 0, 40});
         }},
        {"root scaled",
         [](Transform& r, Transform&, Transform&, Transform&) {
             r.SetLocalScale({2, 3, 1});
         }},
        {"root moved by physics",
         [](Transform& r, Transform&, Transform&, Transform&) {
             r.SetFromPhysics({-4, 2, 0}, Quaternion::Euler(0, 0, -30));
         }},
        {"root moved by physics without turning",
         [](Transform& r, Transform&, Transform&, Transform&) {
             r.SetFromPhysics({-4, 2, 0});
         }},
        {"middle moved by physics without turning",
         [](Transform&, Transform& m, Transform&, Transform&) {
             m.SetFromPhysics({5, 5, 1});
         }},
        {"middle placed",
         [](Transform&, Transform& m, Transform&, Transform&) {
             m.SetLocalPosition({0, -3, 0});
         }},
        {"middle turned",
         [](Transform&, Transform& m, Transform&, Transform&) {
             m.SetLocalEulerAngles({0, 0, 90});
         }},
        {"leaf turned",
         [](Transform&, Transform&, Transform& l, Transform&) {
             l.SetLocalEulerAngles({0, 0, 15});
         }},
        {"leaf scaled",
         [](Transform&, Transform&, Transform& l, Transform&) {
             l.SetLocalScale({0.5f, 0.5f, 1});
         }},
        {"middle moved elsewhere",
         [](Transform&, Transform& m, Transform&, Transform& o) { m.SetParent(&o, false); }},
    };
    for (const Case& c : cases) {
        World world;
        Transform& root = world.CreateGameObject("root")->transform();
        Transform& middle = world.CreateGameObject("middle", &root)->transform();
        Transform& leaf = world.CreateGameObject("leaf", &middle)->transform();
        Transform& other = world.CreateGameObject("other")->transform();
        // Matters only to the case that hangs the middle under other. That case keeps the local
        // parts, so the leaf goes from (1, 2, 0) to (20 - 1, 0 - 2, 0) = (19, -2, 0).
        other.SetPosition({20, 0, 0});
        other.SetLocalEulerAngles({0, 0, 180});
        middle.SetLocalPosition({1, 0, 0});
        leaf.SetLocalPosition({0, 2, 0});
        // These three asks come before the move so that position, rotation and scale have all been
        // worked out once. Without them the later asks would be first asks and could not show a
        // stale value.
        const Vector3 before = leaf.position();
        (void)leaf.rotation();
        (void)leaf.lossyScale();
        c.apply(root, middle, leaf, other);
        // The same chain built afresh, never asked before.
        std::vector<const Transform*> chain;
        // Read after the move, so a changed parent is followed: the chain is then other, middle,
        // leaf. Inserting at the front puts the topmost object first, the order in which the copy
        // has to be built.
        for (const Transform* t = &leaf; t; t = t->parent())
            chain.insert(chain.begin(), t);
        World fresh;
        // Null for the first object, which makes it a root. After that it is the copy made last,
        // so each new object hangs under the one before and the loop ends with the leaf's copy.
        Transform* freshLeaf = nullptr;
        for (const Transform* t : chain) {
            Transform& made = fresh.CreateGameObject(t->gameObject()->name(), freshLeaf)->transform();
            // Only local parts are copied. World values would carry over the very results under
            // test.
            made.SetLocalPosition(t->localPosition());
            made.SetLocalRotation(t->localRotation());
            made.SetLocalScale(t->localScale());
            freshLeaf = &made;
        }
        EXPECT_EQ(leaf.position(), freshLeaf->position()) << c.move;
        EXPECT_EQ(leaf.rotation(), freshLeaf->rotation()) << c.move;
        EXPECT_EQ(leaf.lossyScale(), freshLeaf->lossyScale()) << c.move;
        // Turning or scaling the leaf leaves its own origin in place, so these two cases are
        // exempt. For the others the position must change, which shows that the move did
        // something. The std::string makes this a comparison of text, not of pointers.
        if (std::string(c.move) != "leaf turned" && std::string(c.move) != "leaf scaled") {
            EXPECT_NE(leaf.position(), before) << c.move << ": the leaf moved with it";
        }
    }
}

namespace {

// The world placement worked out afresh from the local parts, in the order a transform works it out.
struct Placement {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;

    // Recurses up to the root, whose local parts are its world parts. On the way down, rotation is
    // parent times local, in that order, and scale multiplies component by component. The position
    // goes through the parent's own TransformPoint rather than through above.position.
    static Placement Fresh(const Transform& t) {
        if (!t.parent()) return {t.localPosition(), t.localRotation(), t.localScale()};
        const Placement above = Fresh(*t.parent());
        return {t.parent()->TransformPoint(t.localPosition()), above.rotation * t.localRotation(),
                Vector3::Scale(above.scale, t.localScale())};
    }
};

// Compares each component with no tolerance, so a difference in the last bit fails. Float equality
// still takes 0 and -0 as equal, and a NaN fails even against itself.
void ExpectSameBits(Vector3 a, Vector3 b, const std::string& where) {
    EXPECT_EQ(a.x, b.x) << where;
    EXPECT_EQ(a.y, b.y) << where;
    EXPECT_EQ(a.z, b.z) << where;
}

} // namespace

// Runs of moves with the placement asked after each: what is kept from an earlier ask (the world
// placement, and where an object sits from its parent) must equal, to the bit, what a first ask
// after the same moves gives; and an object whose world position changed shows a version and a
// placement count it never showed before. A walker at the top carries a figure with nothing
// below it, as a crowd's bodies carry their figures.
TEST(Transform, KeptPlacementMatchesAFreshOneAfterEveryMoveOfARun) {
    // Filled by position in a braced list further down, so the order of the members and the order
    // of that list must change together.
    struct Objects {
        Transform& root;
        Transform& middle;
        Transform& leaf;
        Transform& other;
        Transform& walker;
        Transform& figure;
        Transform& badge;
    };
    struct Move {
        const char* name;
        void (*apply)(Objects& o);
    };
    // Two travels with different targets let a run move the root away and back. A position may
    // then return to an earlier value, yet the counters must still be new.
    const Move travel{"root travels by physics", [](Objects& o) { o.root.SetFromPhysics({-4.5f, 2.25f, 0.3f}); }};
    const Move travelAgain{"root travels again", [](Objects& o) { o.root.SetFromPhysics({7.1f, -0.6f, 0.3f}); }};
    const Move rootTurns{"root turns", [](Objects& o) { o.root.SetLocalEulerAngles({0, 0, 33}); }};
    const Move rootGrows{"root grows", [](Objects& o) { o.root.SetLocalScale({1.5f, 0.75f, 1}); }};
    const Move rootTurnedByPhysics{
        "root turned by physics", [](Objects& o) { o.root.SetFromPhysics({1, 1, 0}, Quaternion::Euler(0, 0, -71)); }};
    const Move middlePlaced{"middle placed", [](Objects& o) { o.middle.SetLocalPosition({0.3f, -2.7f, 0.1f}); }};
    const Move middleTurns{"middle turns", [](Objects& o) { o.middle.SetLocalEulerAngles({0, 0, 121}); }};
    const Move middleGrows{"middle grows", [](Objects& o) { o.middle.SetLocalScale({0.6f, 1.3f, 1}); }};
    // Places a child in world space, so its local position has to be worked back through the root.
    // The next travel of the root then shows whether that local position was right.
    const Move middleSetInWorld{"middle set in the world", [](Objects& o) { o.middle.SetPosition({2, 9, 0.5f}); }};
    const Move middleMovedByPhysics{"middle moved by physics",
                                    [](Objects& o) { o.middle.SetFromPhysics({-3, 4, 0.2f}); }};
    const Move leafPlaced{"leaf placed", [](Objects& o) { o.leaf.SetLocalPosition({1.9f, 0.4f, 0}); }};
    const Move leafTurns{"leaf turns", [](Objects& o) { o.leaf.SetLocalEulerAngles({0, 0, -12}); }};
    // Keeps the world position, so the leaf's local position is rewritten for a parent that is
    // turned by 200 degrees and scaled by 2.
    const Move leafUnderOther{"leaf goes under other", [](Objects& o) { o.leaf.SetParent(&o.other); }};
    const Move otherTravels{"other travels by physics", [](Objects& o) { o.other.SetFromPhysics({20, 5, 0}); }};
    const Move walkerTravels{"walker travels", [](Objects& o) { o.walker.SetFromPhysics({3.5f, -8.25f, 0}); }};
    const Move walkerTravelsAgain{"walker travels again",
                                  [](Objects& o) { o.walker.SetFromPhysics({3.75f, -8.5f, 0}); }};
    // The squares add up to 0.1444 + 0.855625 = 1.000025, so this rotation is close to unit length
    // but not exactly so.
    const Move figureTurns{"figure turns", [](Objects& o) { o.figure.SetLocalRotation({0, 0, 0.38f, 0.925f}); }};
    const Move figureUnderOther{"figure goes under other", [](Objects& o) { o.figure.SetParent(&o.other); }};
    const Move figureOnWalker{"figure goes back on the walker", [](Objects& o) { o.figure.SetParent(&o.walker); }};
    // Keeps the badge's local position, so the badge jumps to the figure. From here on the figure
    // has a child, and its moves must reach that child too.
    const Move badgeOnFigure{"badge goes on the figure", [](Objects& o) { o.badge.SetParent(&o.figure, false); }};
    const struct Case {
        const char* name;
        std::vector<Move> moves;
    } cases[] = {
        {"a figure turning while its root travels", {travel, leafTurns, middleTurns, travelAgain, leafTurns}},
        {"a root turning between travels", {travel, rootTurns, travelAgain, rootTurnedByPhysics, travel}},
        {"a root growing between travels", {travel, rootGrows, travelAgain}},
        {"a middle placed, turned and grown between travels",
         {travel, middlePlaced, travelAgain, middleTurns, travel, middleGrows, travelAgain}},
        {"a middle set in the world or by physics", {travel, middleSetInWorld, travelAgain, middleMovedByPhysics, travel}},
        {"a leaf placed between travels", {travel, leafPlaced, travelAgain, leafPlaced}},
        {"a leaf moved under another parent", {travel, leafUnderOther, otherTravels, travelAgain, otherTravels}},
        {"a figure turning while its walker travels",
         {walkerTravels, figureTurns, walkerTravelsAgain, figureTurns, walkerTravels}},
        {"a figure moved from its walker to another",
         {walkerTravels, walkerTravelsAgain, figureUnderOther, otherTravels, walkerTravels, otherTravels}},
        {"a figure given a badge between travels",
         {walkerTravels, badgeOnFigure, walkerTravelsAgain, figureTurns, walkerTravels}},
        {"a figure with a badge going back on its walker",
         {figureUnderOther, walkerTravels, badgeOnFigure, figureOnWalker, walkerTravelsAgain, walkerTravels}},
    };
    for (const Case& c : cases) {
        // Every run gets its own world, so nothing kept or counted in one run reaches the next.
        World world;
        Objects o{world.CreateGameObject("root")->transform(),   world.CreateGameObject("middle")->transform(),
                  world.CreateGameObject("leaf")->transform(),   world.CreateGameObject("other")->transform(),
                  world.CreateGameObject("walker")->transform(), world.CreateGameObject("figure")->transform(),
                  world.CreateGameObject("badge")->transform()};
        // Parents are set before local positions, because this form of SetParent would rewrite a
        // local position given earlier.
        o.middle.SetParent(&o.root);
        o.leaf.SetParent(&o.middle);
        o.root.SetLocalEulerAngles({0, 0, 17});
        o.middle.SetLocalPosition({1.25f, 0.5f, 0.4f});
        o.leaf.SetLocalPosition({0.2f, -1.1f, 0.7f});
        o.other.SetLocalEulerAngles({0, 0, 200});
        o.other.SetLocalScale({2, 2, 1});
        o.walker.SetLocalEulerAngles({0, 0, 64});
        o.figure.SetParent(&o.walker);
        o.figure.SetLocalPosition({0.35f, 0.1f, -0.6f});
        o.badge.SetLocalPosition({0, 0.8f, 0});
        struct Seen {
            Vector3 position;
            std::vector<unsigned> versions, placements;
        };
        // One entry for each row of checked, in the same order. The loop in ask runs to this size
        // and indexes both, so a new row needs a larger count here.
        std::vector<Seen> seen(4);
        auto ask = [&o, &seen](const std::string& where) {
            // Physics writing the middle back is no version change of its own.
            const struct {
                const Transform* t;
                bool versionFollows;
            } checked[] = {{&o.middle, false}, {&o.leaf, true}, {&o.figure, true}, {&o.badge, true}};
            for (std::size_t i = 0; i < seen.size(); ++i) {
                const Transform* t = checked[i].t;
                const Placement fresh = Placement::Fresh(*t);
                const std::string what = where + ": " + t->gameObject()->name();
                Seen& before = seen[i];
                // The first ask has no history and skips the check. A move that repeats a value,
                // such as the leaf's second identical turn, leaves the position equal and asks
                // nothing of the counters.
                if (!before.versions.empty() && !(fresh.position.x == before.position.x &&
                                                  fresh.position.y == before.position.y &&
                                                  fresh.position.z == before.position.z)) {
                    if (checked[i].versionFollows) {
                        // Looks through all earlier versions, not just the last. A counter going
                        // 1, 2, 1 would differ from its predecessor each time and still fail here.
                        EXPECT_EQ(std::count(before.versions.begin(), before.versions.end(), t->version()), 0)
                            << what;
                    }
                    // Asked of all four objects, the middle included: its placement count must be
                    // new even where its version need not be.
                    EXPECT_EQ(std::count(before.placements.begin(), before.placements.end(), t->placement()), 0)
                        << what;
                }
                // Recorded only after the checks, or the current counts would be found among the
                // earlier ones. Both counters are read before this object's own position() is
                // asked, so they must be new by then.
                before.position = fresh.position;
                before.versions.push_back(t->version());
                before.placements.push_back(t->placement());
                const Quaternion r = t->rotation();
                ExpectSameBits(t->position(), fresh.position, what);
                ExpectSameBits({r.x, r.y, r.z}, {fresh.rotation.x, fresh.rotation.y, fresh.rotation.z}, what);
                EXPECT_EQ(r.w, fresh.rotation.w) << what;
                ExpectSameBits(t->lossyScale(), fresh.scale, what);
            }
        };
        std::string where = c.name;
        // The ask before any move records the starting counts and gives the first move something
        // kept to make stale.
        ask(where);
        for (const Move& m : c.moves) {
            // The text grows with the run, so a failure names the case and every move that led up
            // to it, in order.
            m.apply(o);
            where += std::string(" / ") + m.name;
            ask(where);
        }
    }
}

// Tries the object itself, its child and its grandchild as the new parent, so the loop is looked
// for at any of these depths.
TEST(Transform, ParentThatWouldCloseALoopIsRefusedNamingBothObjects) {
    World world;
    GameObject* car = world.CreateGameObject("Car");
    GameObject* body = world.CreateGameObject("Body", &car->transform());
    GameObject* wheel = world.CreateGameObject("Wheel", &body->transform());
    struct Case {
        GameObject* parent;
        const char* warning;
    };
    const Case cases[] = {
        {car, "Transform: \"Car\" cannot be its own parent; it stays where it is."},
        {body,
         "Transform: \"Car\" cannot go under \"Body\", which hangs below it; \"Car\" stays where it is. "
         "Move \"Body\" out from under \"Car\" first"},
        {wheel, "Transform: \"Car\" cannot go under \"Wheel\", which hangs below it;"},
    };
    // All cases share one world, which works because a refused call changes nothing. A call that
    // went through would alter the hierarchy for the cases after it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.parent->name());
        // Has to exist before SetParent is called, as that call writes the warning. A new one for
        // each case keeps the warnings apart.
        LogCapture log;
        car->transform().SetParent(&c.parent->transform());
        EXPECT_EQ(car->transform().parent(), nullptr);
        // The hierarchy below the car must be untouched too, so a refusal that first detached
        // something would be noticed.
        EXPECT_EQ(wheel->transform().parent(), &body->transform());
        EXPECT_TRUE(log.Contains(LogLevel::Warning, c.warning));
    }
}

TEST(Math, EngineConventions) {
    // Euler applies z, then x, then y.
    Quaternion q = Quaternion::Euler(90, 0, 90);
    // Turning right, (1, 0, 0), by 90 about z gives (0, 1, 0), and 90 about x then gives (0, 0,
    // 1). With x first, right would not move and the result would be (0, 1, 0).
    Vector3 r = q * Vector3::right();
    EXPECT_NEAR(r.x, 0.0f, 1e-5f);
    EXPECT_NEAR(r.y, 0.0f, 1e-5f);
    EXPECT_NEAR(r.z, 1.0f, 1e-5f);
    Vector3 e = Quaternion::Euler(10, 20, 30).eulerAngles();
    EXPECT_NEAR(e.x, 10, 1e-3f);
    EXPECT_NEAR(e.y, 20, 1e-3f);
    EXPECT_NEAR(e.z, 30, 1e-3f);
    // A vector this short normalizes to zero instead of being stretched to length 1, and the angle
    // to a zero vector is 0 rather than NaN.
    EXPECT_EQ(Vector2(1e-6f, 0).normalized().x, 0.0f);
    EXPECT_EQ(Vector2::Angle({0, 0}, {1, 0}), 0.0f);
    // Halves go to the even neighbour: 2.5 gives 2 where rounding away from zero would give 3, and
    // -1.5 gives -2 where cutting off the fraction would give -1.
    EXPECT_EQ(Mathf::RoundToInt(2.5f), 2);
    EXPECT_EQ(Mathf::RoundToInt(-1.5f), -2);
}
