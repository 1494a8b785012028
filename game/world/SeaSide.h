#pragma once
// The coast. While the ship's sea is out, the land on its side of the road gives way to a shore:
// every stretch of an environment piece that the sea reaches shows its coast look (a beach,
// rocks and the sea floor, with the far side's islands) instead of its land look. The sea slides in
// from ahead, so the coast comes in stretch by stretch; once the sea has drained, the coast it
// reached stays until the car has passed it, and the land beyond comes back as it was.
#include "engine/core/Engine.h"

// The water beside the road: its near end is its object's place along the road, and it reaches
// `length` further ahead. It counts as up while its surface stands above `drainedBelow`.
class SeaWater : public engine::Behaviour {
public:
    HG_COMPONENT(SeaWater)
    HG_FIELD(float, length, 0.f);
    HG_FIELD(float, drainedBelow, 0.f); // world height
    // The swell under it is laid on a fixed grid along the road, so the facets stand still while
    // the sea rides along with the ship; `period` is how often the swell repeats.
    HG_FIELD(engine::Ref<engine::Transform>, swell);
    HG_FIELD(float, period, 0.f);

    static inline engine::Ref<SeaWater> Instance;

    void start() override;
    void onDestroy() override;
    void lateUpdate() override;

    bool up() const;
    // The stretch of road it covers, in world z.
    float nearEnd() const;
    float farEnd() const { return nearEnd() + length; }
};

// One stretch of a piece's sea side: `Land` shown while no sea has reached [from, to] (along the
// road, from the object that carries the SeaSide), `Coast` (may be empty) once it has.
struct SeaSideStretch {
    HG_RECORD(SeaSideStretch)
    HG_FIELD(engine::Ref<engine::GameObject>, Land);
    HG_FIELD(engine::Ref<engine::GameObject>, Coast);
    HG_FIELD(float, from, 0.f);
    HG_FIELD(float, to, 0.f);
    HG_FIELD(bool, coast, false); // which look is shown
};

class SeaSide : public engine::Behaviour {
public:
    HG_COMPONENT(SeaSide)
    HG_FIELD(std::vector<SeaSideStretch>, Stretches);
    // Everything any sea has reached so far, in world z; empty while from > to.
    HG_FIELD(float, reachedFrom, 1.f);
    HG_FIELD(float, reachedTo, 0.f);

    void lateUpdate() override;

private:
    void show(SeaSideStretch& s, bool coast);
};
