// The level end of a won run: the progress keys advance, the level cash is paid, and the end
// panels play in their fixed order before the car is stopped.
#include "engine/prefs/Prefs.h"
#include "engine/services/Analytics.h"
#include "game/ads/AdsManager.h"
#include "game/combat/GunHandle.h"
#include "game/combat/GunHandle1.h"
#include "game/combat/GunHandle2.h"
#include "game/enemies/CarCheck.h"
#include "game/enemies/EnemyDamageManager.h"
#include "game/gameplay/LevelCompletePanel.h"
#include "game/gameplay/VX_GamePlayHandler.h"
#include "game/gameplay/VX_PlayerCars.h"
#include "game/gameplay/VX_PlayerHandler.h"
#include "game/menus/InformationPanel.h"
#include "game/menus/VX_MainMenuHandler.h"
#include "game/shell/SavedState.h"

#include <algorithm>
#include <array>
#include <string>

using engine::Prefs;

namespace {
constexpr float kBeforeStars = 1.5f;    // real seconds
constexpr float kBeforeStopping = 0.5f; // real seconds
constexpr float kStopDelay = 0.1f;      // the car's last moments, real seconds
// The last valid index of the eight cars, one less than VX_PlayerCars::kCarCount; the two belong
// together.
constexpr int kLastCarIndex = 7;
// "Currentlevel" after the wins that show the garage prompt: levels 10, 20, 30 and 35.
constexpr std::array kGaragePromptNext{11, 21, 31, 36};
constexpr int kAfterRateUsLevel = 5;  // level 4 won: rate us instead of stars
constexpr int kAfterNewCarLevel = 6;  // level 5 won: no stars, the new car
constexpr int kNoRectangleBanner = 3; // level 2 won

int playingLevel() { return Prefs::getInt(SavedState::Currentlevel); }
bool active(const engine::Ref<engine::GameObject>& o) { return o && o->activeSelf(); }
void show(const engine::Ref<engine::GameObject>& o, bool on) {
    if (auto* go = o.get()) go->setActive(on);
}

void releaseFireButtons() {
    if (auto* g = GunHandle::Instance.get()) g->IsFireRelease();
    if (auto* g = GunHandle1::Instance.get()) g->IsFireRelease();
    if (auto* g = GunHandle2::Instance.get()) g->IsFireRelease();
}

// The winning of the highest unlocked level opens the next one.
void advanceUnlockedLevel() {
    // A replay of an older level changes nothing: with level 7 unlocked, winning 7 makes the key
    // 8, while winning 3 leaves it at 7.
    if (Prefs::getInt(SavedState::level) == playingLevel()) SavedState::addInt(SavedState::level, 1);
}
} // namespace

void VX_GamePlayHandler::EnemyDied() {
    if (playingLevel() > Prefs::getInt(SavedState::level) || Prefs::getInt(SavedState::Infinite) != 0 ||
        !CarCheck::Wingame)
        return;
    // This has to come before Currentlevel moves, because it compares the two keys. With both at
    // 4, level becomes 5 and then Currentlevel becomes 5; in the other order it would compare 4
    // with 5 and leave the next level locked.
    advanceUnlockedLevel();
    SavedState::addInt(SavedState::Currentlevel, 1);
    releaseFireButtons();
    if (auto* last = EnemyDamageManager::Instance.get()) last->Respawn(false);
    congrat();
}

void VX_GamePlayHandler::Level3NExt() {
    advanceUnlockedLevel();
    // Until unlockcar is set, this win also hands over the next car: with car 2 selected, car 3 is
    // unlocked and selected. The selected index goes to the saved keys, the unlocked flag only
    // into the loaded list.
    if (Prefs::getInt(SavedState::unlockcar) == 0 && selectedCarIndex < kLastCarIndex)
        if (Cars* next = VX_PlayerCars::instance().car(selectedCarIndex + 1)) {
            ++selectedCarIndex;
            next->unlocked = true;
            Prefs::setInt(SavedState::SelectedPlayerCarIndex, selectedCarIndex);
            AdsManager::Instance().HideBannerRectangle();
        }
    SavedState::addInt(SavedState::Currentlevel, 1);
    releaseFireButtons();
    congrat();
}

// Both wins advance Currentlevel before they call this, and the routines started from here rely on
// it. They run as a chain: waitforstar2, then waitforstar, then waitforok.
void VX_GamePlayHandler::congrat() {
    if (auto* panel = LevelCompletePanel::Instance.get()) {
        panel->TotalCash();
        panel->DoubleCash();
    }
    for (auto& o : offobject)
        show(o, false);
    startRoutine(waitforstar2());
}

engine::Routine VX_GamePlayHandler::waitforstar2() {
    AdsManager::Instance().HideBanner();
    co_await engine::realtime(kBeforeStars);
    auto closed = [] { return !InformationPanel::opened(); };
    co_await engine::until(closed);
    startRoutine(waitforstar());
    // Winning the last level lifts the key one past kLastLevel, so it is brought back here.
    // waitforstar reads Currentlevel instead and is not affected.
    if (Prefs::getInt(SavedState::level) > SavedState::kLastLevel)
        Prefs::setInt(SavedState::level, SavedState::kLastLevel);
}

engine::Routine VX_GamePlayHandler::waitforstar() {
    // "Currentlevel" already names the level after the one won.
    const int next = playingLevel();
    engine::Analytics::customEvent("level_complete" + std::to_string(next - 1));
    if (auto* c = gameplayCanvas.get()) c->setEnabled(false);
    DestAllObj = true;
    auto* panel = LevelCompletePanel::Instance.get();
    if (panel) panel->Starss();

    if (next != kAfterNewCarLevel) {
        if (std::find(kGaragePromptNext.begin(), kGaragePromptNext.end(), next) != kGaragePromptNext.end())
            show(GotoGarage, true);
        // The panel is looked up again at every check, as it may be gone by then. A missing panel
        // counts as closed, so the sequence cannot hang on it.
        auto rateUsClosed = [] {
            auto* p = LevelCompletePanel::Instance.get();
            return !p || !active(p->Rateus);
        };
        co_await engine::until(rateUsClosed);
        if (next == kAfterRateUsLevel)
            if (auto* p = LevelCompletePanel::Instance.get()) show(p->Stars, true);
        // The stars count as done once the first child of Stars is inactive. A missing panel,
        // Stars object or child also counts as done.
        auto starsDone = [] {
            auto* p = LevelCompletePanel::Instance.get();
            auto* stars = p ? p->Stars.get() : nullptr;
            auto* animation = stars ? stars->transform().child(0) : nullptr;
            return !animation || !animation->gameObject().activeSelf();
        };
        co_await engine::until(starsDone);
        if (next == kNoRectangleBanner) AdsManager::Instance().HideBannerRectangle();
    }

    auto* canvas = LevelCompleteCanvas.get();
    if (canvas) canvas->setEnabled(true);
    if (auto* source = Winlose.get())
        if (win) source->playOneShot(win);
    if (canvas && canvas->enabled() && !active(GotoGarage) && next != kNoRectangleBanner)
        AdsManager::Instance().ShowBannerRectangle();
    // From here on VX_OptionsHandler::onPaused leaves the banners alone.
    LevelComplete = true;

    // Happens on one win of level 5 only, since the key set here fails the test afterwards. The
    // same key ends the car gifts in Level3NExt. The level-complete canvas enabled above goes off
    // again to make way for the new car.
    if (Prefs::getInt(SavedState::unlockcar) == 0 && next == kAfterNewCarLevel) {
        Prefs::setInt(SavedState::unlockcar, 1);
        AdsManager::Instance().HideAllAds();
        if (canvas) canvas->setEnabled(false);
        show(UnlockNewCar, true);
        show(UnlockNewCarParticle, true);
        VX_MainMenuHandler::GarageOn = true;
    }
    startRoutine(waitforok());
}

engine::Routine VX_GamePlayHandler::waitforok() {
    co_await engine::realtime(kBeforeStopping);
    auto newCarClosed = [this] { return !active(UnlockNewCar); };
    co_await engine::until(newCarClosed);
    // A win ends through the same call as a death: the handler raises OnPlayerDied, kills the
    // engine and passes the delay on to this controller's OnGameOver.
    if (auto* h = PlayerHandler.get()) h->OnGameOver(kStopDelay);
}
