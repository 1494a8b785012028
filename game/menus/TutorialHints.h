#pragma once
// The one-time menu hints. Each hides its hint for good once the player has closed it (its key
// above 1) and, on closing, shows the next hint of the chain: main menu, then mode selection,
// then level selection. The garage hint stands alone.
#include "engine/core/Engine.h"

// What the four hints share: the key, the hint to hide and the next one to show.
class TutorialHint : public engine::Behaviour {
public:
    HG_COMPONENT(TutorialHint)
    static void describe(engine::Operations<TutorialHint>& ops);

    void onEnable() override { update(); }
    void update() override;
    void CloseMainMenututorial();

protected:
    virtual const char* key() const = 0;
    virtual engine::GameObject* hint() const = 0;
    virtual engine::GameObject* next() const { return nullptr; }
};

class MainMenuTutorialClose : public TutorialHint {
public:
    HG_COMPONENT(MainMenuTutorialClose)
    HG_FIELD(engine::Ref<engine::GameObject>, MainMenuClose);
    HG_FIELD(engine::Ref<engine::GameObject>, ModeSelectionOpen);
    static void describe(engine::Operations<MainMenuTutorialClose>& ops) { ops.inherit<TutorialHint>(); }

protected:
    const char* key() const override;
    engine::GameObject* hint() const override { return MainMenuClose.get(); }
    engine::GameObject* next() const override { return ModeSelectionOpen.get(); }
};

class ModeSelectionTutorialClose : public TutorialHint {
public:
    HG_COMPONENT(ModeSelectionTutorialClose)
    HG_FIELD(engine::Ref<engine::GameObject>, ModeSelectionClose);
    HG_FIELD(engine::Ref<engine::GameObject>, LevelOpen);
    static void describe(engine::Operations<ModeSelectionTutorialClose>& ops) { ops.inherit<TutorialHint>(); }

protected:
    const char* key() const override;
    engine::GameObject* hint() const override { return ModeSelectionClose.get(); }
    engine::GameObject* next() const override { return LevelOpen.get(); }
};

class LevelModeSelection : public TutorialHint {
public:
    HG_COMPONENT(LevelModeSelection)
    HG_FIELD(engine::Ref<engine::GameObject>, LevelSectionClose);
    HG_FIELD(engine::Ref<engine::GameObject>, LevelOpen);
    static void describe(engine::Operations<LevelModeSelection>& ops) { ops.inherit<TutorialHint>(); }

protected:
    const char* key() const override;
    engine::GameObject* hint() const override { return LevelSectionClose.get(); }
    engine::GameObject* next() const override { return LevelOpen.get(); }
};

class GaragelevelSelection : public TutorialHint {
public:
    HG_COMPONENT(GaragelevelSelection)
    HG_FIELD(engine::Ref<engine::GameObject>, GarageClose);
    static void describe(engine::Operations<GaragelevelSelection>& ops) { ops.inherit<TutorialHint>(); }

protected:
    const char* key() const override;
    engine::GameObject* hint() const override { return GarageClose.get(); }
};
