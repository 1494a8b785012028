#include "content/templates/Effects.h"

#include "engine/core/Engine.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"

#include <string>

namespace content {
namespace {

// Sparks and smoke puffs: colour, size, speed, count. Eight, one picked at random per hit.
struct HitLook {
    engine::Color color;
    float size, speed;
    int count;
    float gravity;
};
const HitLook kHits[] = {
    {{1.f, 0.85f, 0.35f, 1.f}, 0.12f, 7.f, 24, 1.f},     {{1.f, 0.6f, 0.15f, 1.f}, 0.15f, 6.f, 18, 1.f},
    {{1.f, 0.95f, 0.7f, 1.f}, 0.1f, 9.f, 30, 1.2f},      {{0.95f, 0.4f, 0.1f, 1.f}, 0.18f, 5.f, 16, 0.8f},
    {{0.55f, 0.55f, 0.58f, 0.8f}, 0.5f, 2.f, 10, -0.1f}, {{0.35f, 0.35f, 0.38f, 0.8f}, 0.6f, 1.5f, 8, -0.1f},
    {{1.f, 0.75f, 0.25f, 1.f}, 0.2f, 8.f, 20, 1.f},      {{1.f, 0.5f, 0.2f, 1.f}, 0.25f, 4.f, 14, 0.6f},
};
constexpr float kLifetime = 0.5f;

// Every look draws with the same white additive spark.
const engine::MaterialPtr& sparkMaterial() {
    static const engine::MaterialPtr material =
        engine::makeMaterial("HitSpark", engine::Color::white(), engine::BlendMode::Additive);
    return material;
}

void buildHit(engine::GameObject& root, const HitLook& look) {
    root.transform().setLocalPosition({0.f, 1.f, 1.5f}); // the front of the cabin, where hits show
    auto& ps = root.add<engine::ParticleSystem>();
    ps.looping = false;
    ps.duration = kLifetime;
    ps.startLifetime = kLifetime;
    ps.startSpeed = look.speed;
    ps.startSize = look.size;
    ps.startColor = look.color;
    ps.gravityModifier = look.gravity;
    ps.colorOverLifetime = true;
    ps.endColor = {look.color.r, look.color.g, look.color.b, 0.f};
    ps.emission.rateOverTime = 0.f;
    ps.emission.bursts = {{0.f, look.count}};
    ps.shape.shape = engine::ParticleShape::Sphere;
    ps.shape.radius = 0.2f;
    ps.material = sparkMaterial();
    // Spent, it hides on the car until the next hit of this look shows it again.
    ps.stopAction = engine::ParticleStopAction::Disable;
}

} // namespace

const std::vector<engine::Template>& hitEffects() {
    static const std::vector<engine::Template> templates = [] {
        std::vector<engine::Template> out;
        int i = 0;
        for (const auto& look : kHits)
            out.push_back({"HitEffect" + std::to_string(++i),
                           [&look](engine::GameObject& root) { buildHit(root, look); }});
        return out;
    }();
    return templates;
}

} // namespace content
