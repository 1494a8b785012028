#pragma once
// Labels of the HUD and panels that show a saved number: the level playing, the highest level,
// the cash with group separators, and the plain "Cash" counter; and a caption that follows the
// run's mode. Each sits on its own text.
#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/ui/Text.h"

#include <string>

// Appends the level playing to the caption it was given, once, when it first runs.
class ShowLevel : public engine::Behaviour {
public:
    HG_COMPONENT(ShowLevel)
    static void describe(engine::Operations<ShowLevel>&) {}
    void start() override;
};

// The highest level unlocked, every frame.
class LevelNo : public engine::Behaviour {
public:
    HG_COMPONENT(LevelNo)
    static void describe(engine::Operations<LevelNo>&) {}
    void update() override;
};

// The player's cash with group separators, every frame.
class UpdateCash : public engine::Behaviour {
public:
    HG_COMPONENT(UpdateCash)
    HG_FIELD(engine::Ref<engine::Text>, CashUpdate);
    static void describe(engine::Operations<UpdateCash>&) {}
    void start() override;
    void update() override;
};

// The "Cash" key in plain digits, every frame.
class CashText : public engine::Behaviour {
public:
    HG_COMPONENT(CashText)
    static void describe(engine::Operations<CashText>&) {}
    void update() override;
};

// In an infinity run ("Infinite" 1), where no level can be won, the caption it was built with gives
// way to `infinityRun`, once, when it first runs. A level run keeps the caption as built.
class InfinityCaption : public engine::Behaviour {
public:
    HG_COMPONENT(InfinityCaption)
    HG_FIELD(std::string, infinityRun);
    static void describe(engine::Operations<InfinityCaption>&) {}
    void start() override;
};
