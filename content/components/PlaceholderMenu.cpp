#include "content/components/PlaceholderMenu.h"

#include "game/shell/GameManager.h"

namespace content {

void PlaceholderMenu::Play() {
    constexpr int kGameplay = 1;
    constexpr float kSeconds = 7.f;
    // A tap in the menu's very first frame comes before the game manager has registered itself.
    GameManager* gm = GameManager::Instance.get();
    if (!gm) gm = engine::findObjectOfType<GameManager>();
    if (gm)
        gm->LoadScene(kGameplay, kSeconds);
    else
        engine::log("Play: there is no game manager in the menu");
}

} // namespace content
