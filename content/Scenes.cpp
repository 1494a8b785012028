#include "content/Scenes.h"

namespace content {

std::vector<engine::SceneInfo> buildTable() {
    // The builders fill in as each scene's content is authored.
    return {
        {"MainMenu", [] {}},         {"Gameplay", [] {}}, {"Loading", [] {}},
        {"InformationPanel", [] {}}, {"CutScene", [] {}},
    };
}

} // namespace content
