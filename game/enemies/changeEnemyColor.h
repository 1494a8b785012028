#pragma once
// Paints an enemy car red, yellow or green at random, body and rear alike.
#include "engine/core/Engine.h"
#include "engine/render/MeshRenderer.h"

class changeEnemyColor : public engine::Behaviour {
public:
    HG_COMPONENT(changeEnemyColor)
    static constexpr int kBodyMaterials = 3;

    HG_FIELD(engine::TexturePtr, Red);
    HG_FIELD(engine::TexturePtr, Yellow);
    HG_FIELD(engine::TexturePtr, Green);
    HG_FIELD(engine::TexturePtr, BackRed);
    HG_FIELD(engine::TexturePtr, BackYellow);
    HG_FIELD(engine::TexturePtr, BackGreen);
    HG_FIELD(engine::Ref<engine::MeshRenderer>, Meshes);
    HG_FIELD(engine::Ref<engine::MeshRenderer>, Back);
    HG_FIELD(int, i, 0);

    void start() override;
};
