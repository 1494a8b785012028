#pragma once
// The speedometer dial, drawn in the immediate-mode GUI: the dial picture, and the needle turned
// from stopAngle (standing) to topSpeedAngle (topSpeed and above). It reads the player's car's
// speed every frame. Under a canvas, it shows only while that canvas does. Given a HUD element to
// sit on, the dial is centred on it at every draw, so it keeps its place among the HUD's controls
// whatever the screen's shape; without one it stays at dialPos.
#include "engine/core/Engine.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/RectTransform.h"

class My_speedo : public engine::Behaviour {
public:
    HG_COMPONENT(My_speedo)
    HG_FIELD(engine::TexturePtr, dialTex);
    HG_FIELD(engine::TexturePtr, needleTex);
    HG_FIELD(engine::Vector2, dialPos);
    HG_FIELD(engine::Ref<engine::RectTransform>, dialArea);
    HG_FIELD(float, topSpeed, 200.f);
    HG_FIELD(float, stopAngle, -130.f);
    HG_FIELD(float, topSpeedAngle, 130.f);
    HG_FIELD(float, speed, 0.f);

    // The needle's turn for a speed.
    float needleAngle() const;

    void update() override;
    void onGUI() override;
};
