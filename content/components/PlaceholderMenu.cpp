#include "content/components/PlaceholderMenu.h"

#include "game/shell/GameManager.h"

namespace content {

void PlaceholderMenu::Play() {
    constexpr int kGameplay = 1;
    constexpr float kSeconds = 7.f;
    if (auto* gm = GameManager::Instance.get()) gm->LoadScene(kGameplay, kSeconds);
}

} // namespace content
