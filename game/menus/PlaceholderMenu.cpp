#include "game/menus/PlaceholderMenu.h"

#include "game/shell/GameManager.h"
#include "game/shell/SceneIndex.h"

void PlaceholderMenu::Play() {
    // A tap in the menu's very first frame comes before the game manager has registered itself.
    GameManager* gm = GameManager::Instance.get();
    if (!gm) gm = engine::findObjectOfType<GameManager>();
    if (gm)
        gm->LoadScene(SceneIndex::Gameplay, scenes::kSceneChangeSeconds);
    else
        engine::log("Play: there is no game manager in the menu");
}
