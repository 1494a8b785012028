/*
 * Picks one colour index at start and uses it for both the body's and the rear's textures, so the
 * two match.
 */
#include "game/enemies/changeEnemyColor.h"

void changeEnemyColor::start() {
    Meshes = getComponent<engine::MeshRenderer>();
    i = engine::Random::effects().range(0, 3);
    const engine::TexturePtr body[] = {Red, Yellow, Green};
    const engine::TexturePtr rear[] = {BackRed, BackYellow, BackGreen};
    if (auto* r = Meshes.get()) {
        const auto& materials = r->materials();
        if (int(materials.size()) < kBodyMaterials)
            engine::log("changeEnemyColor: the body of " + gameObject().name() +
                        " has fewer than three materials");
        // Stops at whichever is smaller, so a short body is painted as far as it goes and a fourth
        // material keeps its texture.
        for (size_t m = 0; m < materials.size() && m < size_t(kBodyMaterials); ++m)
            materials[m]->setMainTexture(body[i]);
    }
    if (auto* r = Back.get()) r->material()->setMainTexture(rear[i]);
}
