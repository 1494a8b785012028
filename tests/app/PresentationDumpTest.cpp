// The state dump shows the fields of the UI, audio, animation and particle components by the
// names scripts expect.
#include "app/StateDump.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {
// The "fields" of the first component of `type` in an object's dump.
Dyn fieldsOf(const GameObject& go, const std::string& type) {
    // The dump is a local of this function, so the fields go back by value; a pointer into it
    // would dangle after the return.
    Dyn d = app::objectDump(go);
    for (const auto& c : d.find("components")->items())
        if (c.find("type")->asString() == type) return *c.find("fields");
    // The failure is recorded and the test runs on, so the message carries the whole dump to show
    // which components were there.
    ADD_FAILURE() << "no " << type << " in " << d.toJson();
    return {};
}
} // namespace

TEST(PresentationDump, ComponentsShowTheirFieldsByName) {
    TestWorld world;
    auto& canvasObject = world.spawn("Canvas");
    // The canvas is the one component switched off here. `enabled` is thus checked in both states:
    // false for it, true for the Animator and AudioSource.
    canvasObject.add<Canvas>().setEnabled(false);
    auto& hud = world.spawn("HealthBar", {}, &canvasObject.transform());
    hud.add<RectTransform>();
    auto& img = hud.add<Image>();
    img.setFillAmount(0.25f);
    img.color = Color(1, 0, 0, 1);
    auto& s = hud.add<Slider>();
    // The upper limit is set before the value, so 40 already lies below it when it arrives.
    s.setMaxValue(100);
    s.setValue(40);
    hud.add<Scrollbar>().setValue(0.5f);
    hud.add<Text>().text = "1,500";
    hud.add<Button>().setInteractable(false);

    auto& heli = world.spawn("heli");
    auto c = std::make_shared<AnimatorController>();
    // Change is a trigger that is not fired, so it must dump as false beside Destroy, which is set
    // to true.
    c->parameter("Destroy", ParameterType::Bool).parameter("Change", ParameterType::Trigger);
    c->addState("Fly");
    auto& anim = heli.add<Animator>();
    anim.setController(c);
    anim.setBool("Destroy", true);
    auto& src = heli.add<AudioSource>();
    src.volume = 0.5f;
    auto& ps = heli.add<ParticleSystem>();
    // Only emission is off. The system itself must still report that it plays, which keeps the two
    // flags apart.
    ps.emission.enabled = false;

    EXPECT_EQ(*fieldsOf(canvasObject, "Canvas").find("enabled"), Dyn(false));
    Dyn imgFields = fieldsOf(hud, "Image");
    EXPECT_EQ(*imgFields.find("fillAmount"), Dyn(0.25f));
    // A colour is dumped as an array in the order red, green, blue, alpha.
    EXPECT_EQ(*imgFields.find("color"), Dyn(Dyn::Array{1.f, 0.f, 0.f, 1.f}));
    EXPECT_EQ(*fieldsOf(hud, "Slider").find("value"), Dyn(40.f));
    EXPECT_EQ(*fieldsOf(hud, "Scrollbar").find("value"), Dyn(0.5f));
    EXPECT_EQ(*fieldsOf(hud, "Text").find("text"), Dyn("1,500"));
    EXPECT_EQ(*fieldsOf(hud, "Button").find("interactable"), Dyn(false));

    Dyn animFields = fieldsOf(heli, "Animator");
    EXPECT_EQ(*animFields.find("enabled"), Dyn(true));
    // Comparing the text also fixes the order: parameters appear as the controller declared them.
    EXPECT_EQ(animFields.find("parameters")->toJson(), R"({"Destroy":true,"Change":false})");
    Dyn audio = fieldsOf(heli, "AudioSource");
    EXPECT_EQ(*audio.find("volume"), Dyn(0.5f));
    EXPECT_EQ(*audio.find("isPlaying"), Dyn(false));
    EXPECT_EQ(*audio.find("enabled"), Dyn(true));
    Dyn particles = fieldsOf(heli, "ParticleSystem");
    EXPECT_EQ(*particles.find("isPlaying"), Dyn(true));
    // `emission` is dumped as a plain bool taken from its `enabled` flag, not as an object.
    EXPECT_EQ(*particles.find("emission"), Dyn(false));
}
