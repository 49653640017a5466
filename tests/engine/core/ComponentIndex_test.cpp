/*
 * Checks that a scene's per-type lists of active components stay right while objects, parents and
 * enabled flags change at random. Expected works out the answer the slow way, by asking every
 * component the test made, and Listed reads it from the scene; the two sets must match at each
 * checkpoint. Destroying one object at the end checks removal and the version number.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace {

class Shape : public engine::Component {};
class Square final : public Shape {};
class Circle final : public Shape {};

template <class T>
std::set<T*> Listed(engine::Scene& scene) {
    // A set alone would hide a component listed twice, so each insert must report a new entry.
    std::set<T*> listed;
    for (T* c : scene.Active<T>()) {
        EXPECT_TRUE(listed.insert(c).second) << "listed twice";
    }
    return listed;
}

template <class T>
std::set<T*> Expected(const std::vector<T*>& all) {
    std::set<T*> active;
    for (T* c : all) {
        if (c->isActiveAndEnabled()) {
            active.insert(c);
        }
    }
    return active;
}

// Random switching of objects, parents and components, against the components' own state: the
// lists made before the scene runs and the one first asked for while it runs agree throughout.
TEST(ComponentIndex, ListsEveryActiveComponentOfATypeAndItsDerivedTypesThroughAnySwitching) {
    engine::World world;
    engine::Scene& scene = world.scene();
    std::vector<engine::SceneObject*> objects;
    std::vector<Square*> squares;
    std::vector<Circle*> circles;
    std::vector<Shape*> shapes;
    for (int i = 0; i < 40; ++i) {
        // Groups of four: 4 is a root and 5, 6 and 7 are its children, since 6 / 4 * 4 is 4.
        engine::Transform* parent =
            i % 4 == 0 || objects.empty() ? nullptr : &objects[i / 4 * 4]->transform();
        engine::SceneObject& o = scene.CreateObject("o", parent);
        objects.push_back(&o);
        squares.push_back(&o.AddComponent<Square>());
        if (i % 3 == 0) {
            circles.push_back(&o.AddComponent<Circle>());
        }
    }
    shapes.insert(shapes.end(), squares.begin(), squares.end());
    shapes.insert(shapes.end(), circles.begin(), circles.end());
    EXPECT_TRUE(scene.Active<Square>().empty()) << "nothing is active before the scene runs";
    scene.GoLive();

    engine::Random::InitState(7);
    auto random = [](int min, int max) { return engine::Random::Range(min, max); };
    for (int step = 0; step < 2000; ++step) {
        // pick indexes the vectors directly, so Range must leave out its upper bound.
        const int pick = random(0, static_cast<int>(objects.size()));
        switch (random(0, 3)) {
            case 0:
                objects[pick]->SetActive(!objects[pick]->activeSelf());
                break;
            case 1:
                squares[pick]->SetEnabled(!squares[pick]->enabled());
                break;
            default:
                // A parent's index is lower than its child's from creation on, and the draw here
                // goes from 0 to pick, so no move can close a loop through a descendant; only
                // drawing pick itself names the object as its own parent.
                objects[pick]->transform().SetParent(
                    random(0, 2) == 0 ? nullptr : &objects[random(0, pick + 1)]->transform());
                break;
        }
        if (step == 700) {
            // A list first asked for while the scene runs starts with what is active then.
            EXPECT_EQ(Listed<Shape>(scene), Expected(shapes));
        }
        if (step % 50 == 0) {
            ASSERT_EQ(Listed<Square>(scene), Expected(squares)) << "step " << step;
            ASSERT_EQ(Listed<Circle>(scene), Expected(circles)) << "step " << step;
            // Shape is not asked for before step 700, as that would build its list early and lose
            // the late-start case.
            if (step > 700) {
                ASSERT_EQ(Listed<Shape>(scene), Expected(shapes)) << "step " << step;
            }
        }
    }
    // Destroyed components leave every list.
    const auto active = std::find_if(squares.begin(), squares.end(),
                                     [](const Square* s) { return s->isActiveAndEnabled(); });
    ASSERT_NE(active, squares.end());
    const auto before = scene.index().Version<Square>();
    scene.DestroyImmediate((*active)->gameObject());
    EXPECT_NE(scene.index().Version<Square>(), before);
    EXPECT_EQ(Listed<Square>(scene), Expected(squares));
    EXPECT_EQ(Listed<Shape>(scene), Expected(shapes));
}

}  // namespace
