#pragma once
// The tutorial canvas of the gameplay scene: its typing text, two panels and the seven level
// texts, reached through its shared instance.
#include "engine/core/Engine.h"
#include "engine/ui/Text.h"

#include <vector>

class T_Canvas : public engine::Behaviour {
public:
    HG_COMPONENT(T_Canvas)
    static inline engine::Ref<T_Canvas> Instance;

    HG_FIELD(engine::Ref<engine::Text>, typingText);
    HG_FIELD(engine::Ref<engine::GameObject>, panel1);
    HG_FIELD(engine::Ref<engine::GameObject>, panel2);
    HG_FIELD(std::vector<engine::Ref<engine::Text>>, levelTexts); // seven

    static void describe(engine::Operations<T_Canvas>& ops) {
        ops.computed("Instance", [](const T_Canvas&) { return T_Canvas::Instance; });
    }

    void awake() override { Instance = this; }
};
