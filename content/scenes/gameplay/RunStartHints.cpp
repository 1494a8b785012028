// What a run's start teaches: the tilt or button steering hint and the shoot panel, the one-time
// tutorial panel, and the tutorial canvas with its typing text.
#include "content/scenes/gameplay/GameplayParts.h"
#include "content/ui/UiBuild.h"
#include "game/gameplay/HudLabels.h"
#include "game/gameplay/T_Canvas.h"
#include "game/gameplay/Typing_Script.h"
#include "game/gameplay/tutorailOnetime.h"
#include "game/gameplay/wait3Sec.h"

namespace content::gameplay {
namespace {
constexpr int kTutorialSortOrder = 2;
const engine::Color kShootPanelTint{1, 1, 1, 0.08f};
const engine::Vector2 kTutorialAt{0, -188}; // its middle, from the top of the screen
// A line at the bottom, in the gap between the speedometer and the guns, over the banner.
const engine::Vector2 kTypingAt{100, 90};
const engine::Vector2 kTypingSize{280, 50};
} // namespace

using ui::hidden;

void buildRunStartHints(engine::Transform& root) {
    auto& hints = root.gameObject().add<wait3Sec>();
    hints.FingerTilt =
        &hidden(ui::label(root, "FingerTilt", "TILT TO STEER", {0.5f, 0.5f}, {0, -60}, {500, 60}, 36));
    hints.FingerBtn =
        &hidden(ui::label(root, "FingerBtn", "HOLD < > TO STEER", {0.5f, 0.5f}, {0, -60}, {500, 60}, 36));
    // A glow over the fire buttons; the touches go through it to them.
    auto& shootPanel = ui::panel(root, "ShootPanel", {1.f, 0.f}, {-230, 110}, {360, 200}, kShootPanelTint);
    shootPanel.raycastTarget = false;
    hints.shootpanel = &hidden(shootPanel);

    // Under the enemy bar and the escape bar, and above the count-in, which would otherwise sit on
    // its OK button.
    auto& tutorial = ui::panel(root, "Tutorial", {0.5f, 1.f}, kTutorialAt, {640, 120});
    ui::label(tutorial.gameObject().transform(), "TutorialText", "Destroy every enemy car to win the level",
              {0.5f, 0.5f}, {0, 24}, {600, 60}, 28)
        .gameObject()
        .add<InfinityCaption>()
        .infinityRun = "Destroy as many enemy cars as you can";
    auto& once = root.gameObject().add<tutorailOnetime>();
    once.tutorial1 = &tutorial.gameObject();
    ui::button(tutorial.gameObject().transform(), "TutorialClose", "OK", {0.5f, 0.f}, {0, 30}, {120, 44})
        .bindClick(once, "SetPalyerPref");
}

void buildTutorialCanvas() {
    // Hidden once the run has started.
    auto& tutorial = ui::canvas("TutorialCanvas", kTutorialSortOrder);
    tutorial.expand = true; // scaled as the HUD, so the line keeps to the gap it is given
    auto& tc = tutorial.gameObject().add<T_Canvas>();
    auto& typing = ui::label(tutorial.gameObject().transform(), "TypingText", "", {0.5f, 0.f}, kTypingAt,
                             kTypingSize, 26);
    typing.raycastTarget = false; // taps reach the controls beneath
    typing.gameObject().add<Typing_Script>();
    tc.typingText = &typing;
}

} // namespace content::gameplay
