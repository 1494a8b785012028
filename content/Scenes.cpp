#include "content/Scenes.h"

#include "content/templates/Cars.h"

namespace content {

std::vector<engine::SceneInfo> buildTable() {
    // The car list names its car templates, so they are known before any scene loads it.
    registerCarTemplates();
    // The builders fill in as each scene's content is authored.
    return {
        {"MainMenu", [] {}},         {"Gameplay", [] {}}, {"Loading", [] {}},
        {"InformationPanel", [] {}}, {"CutScene", [] {}},
    };
}

} // namespace content
