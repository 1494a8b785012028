/*
 * Adds a ready scene to GlFixture's world: SetUp() spawns a tagged camera and a directional light,
 * and a test then calls box() for each object it wants drawn. The sky lives in the static
 * RenderSettings, which all tests of the process share, so it is reset both before and after a
 * test to keep one sky from reaching the next.
 */
#pragma once
// A lit scene for the renderer's tests: a blue sky, a camera 10 back, a sun, and boxes of one
// colour where a test wants them.
#include "GlFixture.h"

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"

#include <string>
#include <utility>

struct SceneFixture : GlFixture {
    void SetUp() override {
        GlFixture::SetUp();
        // A skip inside GlFixture::SetUp() only returns from that call, so this one has to leave
        // as well.
        if (IsSkipped()) return;
        engine::RenderSettings::reset();
        engine::RenderSettings::skybox = engine::makeMaterial("Sky", engine::Color::bytes(40, 120, 220));
        auto& cam = world.spawn("Main Camera", {0, 0, -10}).tagged("MainCamera");
        camera = &cam.add<engine::Camera>();
        auto& sun = world.spawn("Sun");
        sun.transform().setRotation(engine::Quaternion::euler(50, 30, 0));
        auto& l = sun.add<engine::Light>();
        l.type = engine::LightType::Directional;
        l.intensity = 0.8f;
    }
    void TearDown() override { engine::RenderSettings::reset(); }
    engine::GameObject& box(std::string name, engine::Vector3 pos, engine::Color c) {
        auto& go = world.spawn(std::move(name), pos);
        go.add<engine::MeshFilter>().mesh = engine::MeshBuilder().box({}, {2, 2, 2}).share("box");
        go.add<engine::MeshRenderer>().setSharedMaterial(engine::makeMaterial("Paint", c));
        return go;
    }
    engine::Camera* camera = nullptr;
};
