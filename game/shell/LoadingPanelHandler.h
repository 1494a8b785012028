#pragma once
// The loading scene's panel: a progress bar that fills over the minimum load time, and the
// cut-scene picture shown once on the way into level 1 after the intro.
#include "engine/core/Engine.h"
#include "engine/core/SharedInstance.h"
#include "engine/ui/Image.h"
#include "game/shell/SceneIndex.h"

#include <string>

class LoadingPanelHandler : public engine::Behaviour {
public:
    HG_COMPONENT(LoadingPanelHandler)
    HG_FIELD(engine::Ref<engine::GameObject>, cutsceneloading);
    HG_FIELD(engine::Ref<engine::Image>, loadingImageFilled);
    HG_FIELD(float, time, scenes::kSceneChangeSeconds);
    // Store pages of two sibling apps, opened by the panel's cross-promotion buttons.
    HG_FIELD(std::string, siblingAppLink1);
    HG_FIELD(std::string, siblingAppLink2);

    static void describe(engine::Operations<LoadingPanelHandler>& ops);

    // Found by type on first use and kept.
    static inline engine::FoundOnUse<LoadingPanelHandler> Instance;

    void awake() override;
    void StartLoading(float Seconds);
    void OpenSiblingApp1();
    void OpenSiblingApp2();
    // The bar's fill amount, 0..1 (also kept when the scene gives no image).
    float fill() const { return fill_; }

    engine::Routine LoadingRoutine();

private:
    void setFill(float amount);
    float fill_ = 0.f;
};
