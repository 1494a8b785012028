#pragma once
// What the house ads look like: a top-most canvas with the banner and rectangle panels and the
// full-screen ad (title, countdown, close and skip controls), kept in step with the installed
// house ads every frame. Created by the house-ad system the first time an ad is on screen.
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <string>
#include <vector>

namespace engine {

class HouseAdOverlay : public Behaviour {
public:
    static void describe(Operations<HouseAdOverlay>& ops);

    // Builds the canvas and its panels on `root`.
    static HouseAdOverlay& build(GameObject& root);

    void lateUpdate() override;

    // The player's controls (bound to the buttons; automation can call them too).
    void Close();
    void Skip();

    // What is on screen, for the state dump.
    std::string fullScreen;
    float secondsLeft = 0.f;
    bool canClose = false;
    bool canSkip = false;
    int banners = 0;

private:
    Ref<Canvas> canvas_;
    Ref<GameObject> banner_, rectangle_, full_;
    Ref<RectTransform> bannerRect_, rectangleRect_;
    std::vector<Rect> keep_; // kept between frames so placing the banners allocates nothing
    Ref<Text> title_, countdown_;
    Ref<Button> close_, skip_;
};

} // namespace engine
