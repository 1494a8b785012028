// How the renderer lights and fogs what it draws: point lights within their reach, the sun and the
// sky-and-ground ambient, glow, and fog by the camera's distance.
#include "SceneFixture.h"

#include <cmath>

using namespace engine;

TEST_F(SceneFixture, PointLightsBeyondThePixelCountDoNotLight) {
    auto& wall = box("Wall", {0, 0, 0}, Color::white());
    wall.transform().setLocalScale({10, 10, 1});
    RenderSettings::ambientLight = Color::black();
    world.findObjectOfType<Light>()->setEnabled(false);
    auto& lamp = world.spawn("Lamp", {0, 0, -2}).add<Light>();
    lamp.type = LightType::Point;
    lamp.color = Color::red();
    lamp.range = 10;
    lamp.intensity = 2;
    struct Case {
        int pixelLights;
        LightRenderMode mode;
        int cullingMask;
        bool lit;
    };
    const Case cases[] = {
        {4, LightRenderMode::Auto, -1, true},
        {0, LightRenderMode::Auto, -1, false},
        {4, LightRenderMode::ForceVertex, -1, false},
        {4, LightRenderMode::Auto, 0, false},
    };
    for (const auto& c : cases) {
        QualitySettings::pixelLightCount = c.pixelLights;
        lamp.renderMode = c.mode;
        lamp.cullingMask = c.cullingMask;
        draw();
        Pixel p = at(kW / 2, kH / 2);
        if (c.lit)
            EXPECT_GT(p.r, 100) << c.pixelLights;
        else
            EXPECT_LT(p.r, 20) << c.pixelLights;
    }
    QualitySettings::pixelLightCount = 4;
}

TEST_F(SceneFixture, FogBlendsFarThingsIntoTheFogColour) {
    box("Far", {0, 0, 190}, Color::red());
    RenderSettings::fog = true;
    RenderSettings::fogColor = Color(0.5f, 0.5f, 0.5f);
    RenderSettings::fogStartDistance = 10;
    RenderSettings::fogEndDistance = 150;
    draw();
    Pixel p = at(kW / 2, kH / 2);
    EXPECT_NEAR(p.r, 128, 3);
    EXPECT_NEAR(p.g, 128, 3);
}

// A face's colour as the lit program means it: the material's colour under a sky-and-ground
// ambient and the sun, plus its glow; unlit colours as they are. Both blend into the fog by the
// camera's distance (not the depth along the view), so a box off to the side shows the difference.
TEST_F(SceneFixture, FacesShowTheirLightGlowAndFogByTheCamerasDistance) {
    const Vector3 centre(12, 0, 20), face(12, 0, 19); // the side facing the camera
    auto& go = box("Box", centre, Color::white());
    go.transform().setRotation(Quaternion::euler(0, 0, 0));
    const Light& light = *world.find("Sun")->getComponent<Light>();
    const Vector3 sunDir = light.transform().forward().normalized();
    const Vector3 n(0, 0, -1);
    const float eyeDistance = (face - camera->transform().position()).magnitude(); // 31.4 against 29 deep
    struct Case {
        const char* name;
        Color paint, glow, ambient;
        bool unlit, fog;
    };
    const Case cases[] = {
        {"lit", Color(0.9f, 0.6f, 0.3f), Color::black(), Color(0.45f, 0.48f, 0.55f), false, false},
        {"lit in the dark", Color(0.9f, 0.6f, 0.3f), Color::black(), Color::black(), false, false},
        {"lit and glowing", Color(0.2f, 0.4f, 0.6f), Color(0.3f, 0.1f, 0.f), Color(0.3f, 0.3f, 0.3f), false,
         false},
        {"unlit", Color(0.2f, 0.7f, 0.4f), Color(0.5f, 0.5f, 0.5f), Color(0.45f, 0.48f, 0.55f), true, false},
        {"lit in fog", Color(0.9f, 0.6f, 0.3f), Color::black(), Color(0.45f, 0.48f, 0.55f), false, true},
        {"unlit in fog", Color(0.2f, 0.7f, 0.4f), Color::black(), Color(0.45f, 0.48f, 0.55f), true, true},
    };
    const Color fogColor(0.1f, 0.2f, 0.9f);
    for (const auto& c : cases) {
        auto material = makeMaterial("Paint", c.paint);
        material->unlit = c.unlit;
        material->setColor("_EmissionColor", c.glow);
        go.getComponent<MeshRenderer>()->setSharedMaterial(material);
        RenderSettings::ambientLight = c.ambient;
        RenderSettings::fog = c.fog;
        RenderSettings::fogColor = fogColor;
        RenderSettings::fogStartDistance = 5;
        RenderSettings::fogEndDistance = 65;
        Color want = c.paint;
        if (!c.unlit) {
            const Color sun = light.color * light.intensity;
            const float s = std::max(dot(n, -sunDir), 0.f), up = 0.8f + 0.2f * n.y;
            for (int k = 0; k < 3; ++k)
                (&want.r)[k] = (&c.paint.r)[k] * ((&c.ambient.r)[k] * up + (&sun.r)[k] * s) + (&c.glow.r)[k];
        }
        if (c.fog) want = lerp(want, fogColor, (eyeDistance - 5.f) / 60.f);
        // The first frame after a change is lit by the vertex program, the next from colours lit
        // beforehand: both look the same.
        for (int frame = 0; frame < 2; ++frame) {
            draw();
            const Vector3 p = camera->worldToScreenPoint(face);
            const Pixel got = at(int(p.x), kH - 1 - int(p.y));
            EXPECT_NEAR(got.r, clamp01(want.r) * 255, 3) << c.name << " frame " << frame;
            EXPECT_NEAR(got.g, clamp01(want.g) * 255, 3) << c.name << " frame " << frame;
            EXPECT_NEAR(got.b, clamp01(want.b) * 255, 3) << c.name << " frame " << frame;
        }
    }
}
