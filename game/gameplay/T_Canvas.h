#pragma once
// The tutorial canvas of the gameplay scene: its typing text, two panels and the seven level
// texts, reached through its shared instance.
#include "engine/core/Engine.h"
#include "engine/ui/Text.h"

#include <vector>

class T_Canvas : public engine::Behaviour {
public:
    static inline engine::Ref<T_Canvas> Instance;

    engine::Ref<engine::Text> typingText;
    engine::Ref<engine::GameObject> panel1;
    engine::Ref<engine::GameObject> panel2;
    std::vector<engine::Ref<engine::Text>> levelTexts; // seven

    static void describe(engine::Operations<T_Canvas>& ops) {
        ops.computed("Instance", [](const T_Canvas&) { return T_Canvas::Instance; })
            .field("typingText", &T_Canvas::typingText)
            .field("panel1", &T_Canvas::panel1)
            .field("panel2", &T_Canvas::panel2)
            .field("levelTexts", &T_Canvas::levelTexts);
    }

    void awake() override { Instance = this; }
};
