/*
 * Checks the generated art at three levels: single meshes, spinning or shadowed objects in a test
 * world, and a whole scene drawn offscreen. The mesh tests call the builders directly and need no
 * world. The scene test needs a GL context and is skipped without one; it reads the frame back and
 * judges it by its colours and draw calls. The shadow test instantiates each player, traffic and
 * enemy car and measures its shadow against the body.
 */
#include "content/Scenes.h"
#include "content/art/ArtObjects.h"
#include "content/art/ArtTestScene.h"
#include "engine/platform/Window.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Screen.h"
#include "engine/render/gl/GlRenderer.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

using namespace engine;
using namespace content::art;

TEST(ArtKit, EveryPieceIsWholeAndStandsOnTheGround) {
    // One row of the table. `make` is called inside the loop, so a failure while building is
    // traced to the piece's name. `minHeight` and `maxHeight` bound the top of the mesh above its
    // origin, not its full extent, which matters for pieces such as the ship that are not marked
    // `onGround`.
    struct Piece {
        const char* name;
        std::function<MeshPtr()> make;
        float minHeight, maxHeight;
        bool onGround;
    };
    const Piece pieces[] = {
        {"sedan", [] { return car({CarShape::Sedan}); }, 1.2f, 1.8f, true},
        {"sports", [] { return car({CarShape::Sports}); }, 1.f, 1.6f, true},
        {"van", [] { return car({CarShape::Van}); }, 1.9f, 2.5f, true},
        {"police", [] { return car({CarShape::Police}); }, 1.3f, 1.9f, true},
        {"motorbike", [] { return motorbike(Color::red(), Color::blue()); }, 1.5f, 2.f, true},
        {"helicopter", [] { return helicopterBody(Color::green()); }, 2.5f, 3.5f, true},
        {"rotor", [] { return helicopterRotor(); }, 0.1f, 0.5f, false},
        {"ship", [] { return ship(Color::gray()); }, 8.f, 14.f, false},
        {"road", [] { return roadPiece(); }, 0.f, 0.05f, false},
        {"rail", [] { return guardRail(20.f); }, 0.7f, 1.f, true},
        {"barrier", [] { return concreteBarrier(); }, 0.7f, 1.f, true},
        {"pine", [] { return pineTree(3); }, 5.f, 12.f, true},
        {"tree", [] { return leafyTree(3); }, 3.5f, 9.f, true},
        {"palm", [] { return palm(3); }, 5.f, 10.f, true},
        {"cactus", [] { return cactus(3); }, 2.f, 5.f, true},
        {"rock", [] { return rock(3); }, 0.5f, 3.f, false},
        {"city block", [] { return cityBlock(3, 6); }, 19.f, 26.f, true},
        {"drum", [] { return drum(Color::red()); }, 0.85f, 1.f, true},
        {"lamp", [] { return streetLamp(); }, 6.5f, 7.5f, true},
    };
    for (const auto& p : pieces) {
        SCOPED_TRACE(p.name);
        MeshPtr m = p.make();
        ASSERT_TRUE(m);
        EXPECT_TRUE(m->valid());
        // Five triangles at least, so neither an empty mesh, a flat quad nor a bare tetrahedron
        // passes.
        EXPECT_GT(m->triangleCount(), 4u);
        EXPECT_EQ(m->colors.size(), m->vertexCount()); // flat colours, one material
        for (const auto& n : m->normals)
            EXPECT_NEAR(n.magnitude(), 1.f, 1e-3f);
        const Bounds& b = m->bounds();
        EXPECT_GE(b.max().y, p.minHeight);
        EXPECT_LE(b.max().y, p.maxHeight);
        if (p.onGround) {
            // The lowest point may lie up to 0.12 above or below the origin.
            EXPECT_NEAR(b.min().y, 0.f, 0.12f);
        }
    }
}

TEST(ArtKit, SeedsVaryTheShapeAndRepeatExactly) {
    // Trees are compared by vertex positions, so two separately built meshes count as equal. The
    // cars below are compared by pointer, which demands the very same mesh.
    EXPECT_EQ(pineTree(5)->positions, pineTree(5)->positions);
    EXPECT_NE(pineTree(5)->positions, pineTree(6)->positions);
    EXPECT_NE(palm(1)->positions, palm(2)->positions);
    // Cars of one look are built once and shared.
    EXPECT_EQ(car({CarShape::Suv, Color::red()}), car({CarShape::Suv, Color::red()}));
    // Paint is part of a car's look: the same shape in another colour must not share the mesh.
    EXPECT_NE(car({CarShape::Suv, Color::red()}), car({CarShape::Suv, Color::blue()}));
}

TEST(ArtKit, HelicopterRotorsSpin) {
    TestWorld world;
    auto& heli = helicopter("Helicopter", Color::green(), {0, 10, 0});
    auto* rotor = heli.transform().find("MainRotor");
    ASSERT_NE(rotor, nullptr);
    ASSERT_NE(heli.transform().find("TailRotor"), nullptr);
    // Taken before any frame runs, as a copy, so the later turn has something to be measured
    // against.
    Quaternion before = rotor->localRotation();
    world.frames(3);
    EXPECT_GT(angle(before, rotor->localRotation()), 10.f);
    EXPECT_NEAR(rotor->localPosition().y, kMainRotorAt.y, 1e-5f); // turns in place
}

TEST(ArtKit, TheTestSceneIsInTheBuildTableAndDrawsAFullPicture) {
    auto table = content::buildTable();
    // Indexing entry n needs at least n + 1 entries, so the test stops here if the table is too
    // short.
    ASSERT_GT(table.size(), size_t(SceneIndex::ArtTest));
    EXPECT_EQ(table[SceneIndex::ArtTest].name, "ArtTest");

    std::string error;
    // The window comes first because the renderer needs its GL context. Locals are destroyed in
    // reverse order, so the world and its renderer also go before the window does.
    auto window = platform::Window::create(platform::VideoMode::Offscreen, 640, 360, &error);
    if (!window) GTEST_SKIP() << "no GL context on this machine: " << error;
    TestWorld world;
    // Matches the size of the offscreen window above.
    Screen::setSize(640, 360);
    auto& renderer = world.system<gl::GlRenderer>();
    // The scene is loaded by its index, so the table has to be in place first.
    world.setBuildTable(table);
    world.loadSceneNow(SceneIndex::ArtTest);
    world.frames(2);
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    ASSERT_TRUE(renderer.readPixels(px, w, h));
    // A dressed scene, not a few boxes on the sky: many distinct colours all over the frame.
    std::set<int> colours;
    // Four bytes make a pixel and every seventh pixel is sampled, about 32,900 of them at 640 by
    // 360. Each channel keeps its top five bits, so near shades count as one: 200 and 207 both
    // become 25.
    for (size_t i = 0; i < px.size(); i += 4 * 7)
        colours.insert((px[i] >> 3) << 10 | (px[i + 1] >> 3) << 5 | (px[i + 2] >> 3));
    EXPECT_GT(colours.size(), 300u);
    // The static scenery merges into a few draws.
    EXPECT_LT(renderer.stats().drawCalls, 60);
    // The screen size is static, so it is put back for the tests that follow.
    Screen::setSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
}

#include "content/templates/Cars.h"
#include "content/templates/EnemyCars.h"
#include "content/templates/Traffic.h"
#include "engine/render/MeshFilter.h"

// Every car on the road casts a soft shadow: dark under its middle, fading to nothing past its
// outline, drawn over the road rather than as a hard patch.
TEST(ArtKit, EveryCarCastsASoftShadowPastItsOutline) {
    TestWorld world;
    std::vector<std::pair<std::string, engine::Template>> cars;
    for (const auto& t : content::carTemplates())
        cars.emplace_back("player " + t.name, t);
    for (const auto& k : content::trafficKinds())
        cars.emplace_back("traffic " + k.trafficCar.name, k.trafficCar);
    const auto& enemies = content::enemyCarTemplates();
    for (const auto* t : {&enemies.simpleCar, &enemies.deathCar, &enemies.bossCar})
        cars.emplace_back("enemy " + t->name, *t);
    // Three entries are the enemies, so the player and traffic lists must bring at least eight
    // between them. Without this check, empty lists would pass unnoticed.
    ASSERT_GE(cars.size(), 8u + 3u);
    for (const auto& [name, t] : cars) {
        SCOPED_TRACE(name);
        auto& root = engine::instantiate(t);
        GameObject* shadow = nullptr;
        // A std::function, because the lambda has to call itself by name. It walks the children
        // depth first and keeps the first object named Shadow.
        std::function<void(Transform&)> look = [&](Transform& t) {
            for (auto* child : t.children()) {
                if (!shadow && child->gameObject().name() == "Shadow") shadow = &child->gameObject();
                look(*child);
            }
        };
        look(root.transform());
        ASSERT_NE(shadow, nullptr);
        GameObject& car = shadow->transform().parent()->gameObject(); // the car under the template's root
        auto* renderer = shadow->getComponent<MeshRenderer>();
        ASSERT_NE(renderer, nullptr);
        EXPECT_EQ(renderer->sharedMaterial()->blend, BlendMode::Transparent);
        const MeshPtr mesh = shadow->getComponent<MeshFilter>()->mesh;
        // The start values make missing vertices fail: with none at the centre `darkest` stays 0,
        // and with none at the edge `rim` stays 1.
        float darkest = 0.f, rim = 1.f, reach = 0.f;
        for (size_t i = 0; i < mesh->vertexCount(); ++i) {
            const Vector3 p = mesh->positions[i];
            // Distance from the middle on the ground plane, in the mesh's own units before
            // scaling. The centre is taken as below 0.01 and the edge as beyond 0.99.
            const float r = std::sqrt(p.x * p.x + p.z * p.z);
            reach = std::max(reach, r);
            if (r < 0.01f) darkest = std::max(darkest, mesh->colors[i].a);
            if (r > 0.99f) rim = std::min(rim, mesh->colors[i].a);
        }
        EXPECT_GT(darkest, 0.4f) << "it shows under the car";
        EXPECT_EQ(rim, 0.f) << "its edge fades out";
        // The car's own body: the shadow reaches past it on every side.
        Bounds body;
        // The first renderer's box starts the body. Growing a default box instead could pull in a
        // point that is not part of the car.
        bool first = true;
        for (auto* r : car.getComponentsInChildren<MeshRenderer>()) {
            // The shadow hangs under the car too; counted as body, it would be measured against
            // itself.
            if (&r->gameObject() == shadow) continue;
            const Bounds b = r->bounds();
            if (first) body = b, first = false;
            // Taking in two opposite corners is enough to hold the whole of an axis-aligned box.
            body.encapsulate(b.min()), body.encapsulate(b.max());
        }
        // The world scale turns `reach` into world units. Both sides of the checks are then half
        // sizes: a reach of 1 scaled by 1.2 covers a body 1.1 to each side.
        const Vector3 scale = shadow->transform().lossyScale();
        const Vector3 at = shadow->transform().position();
        EXPECT_GT(reach * scale.x, body.extents.x) << "past the sides";
        // Lengthwise 95 percent is enough: a body with a half length of 2 needs a shadow reaching
        // beyond 1.9.
        EXPECT_GT(reach * scale.z, body.extents.z * 0.95f) << "as long as the car";
        EXPECT_NEAR(at.y, body.min().y, 0.1f) << "on the road under the wheels";
        // A frame runs after the destroy, so the removal is dealt with before the next car is
        // made.
        engine::destroy(&root);
        world.frames(1);
    }
}
