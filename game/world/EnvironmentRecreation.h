#pragma once
// Scenery that lays itself ahead of the player's car. Every environment piece carries a trigger
// with one of these: the car entering it creates the next piece a fixed step further along the
// road, the car leaving it ahead removes this piece. So only a couple of pieces of a chain exist at
// any time and the road never ends. A car that leaves it under the ground or beyond the rail keeps
// the piece; one that backs out of it gets the piece behind back and drops the one ahead. The members differ
// only in where the copy goes and in how they know the player's car.
#include "engine/core/Engine.h"

// The common mechanism. `Road` is the root of the piece this trigger sits in (what is removed);
// `piece` is that piece's template (what is created), so every copy refers to itself again.
class EnvironmentRecreation : public engine::Behaviour {
public:
    HG_COMPONENT(EnvironmentRecreation)
    HG_FIELD(engine::Ref<engine::GameObject>, Road);
    HG_FIELD(engine::Template, piece);
    HG_FIELD(engine::Vector3, vec);

    // Every copy gets the same absolute rotation, a half turn about the vertical axis, whatever the
    // rotation of the piece that made it.
    static engine::Quaternion copyRotation() {
        return engine::Quaternion::raw(0.f, 180.f, 0.f, 0.f).normalized();
    }
    // The names the car list's cars get in gameplay: "Car1(Clone)" to "Car8(Clone)".
    static bool isPlayerCarName(const std::string& name);

    void start() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;

protected:
    // Where the copy goes, from this trigger's world position when it first ran.
    virtual engine::Vector3 placement(engine::Vector3 at) const = 0;
    virtual bool recognises(const engine::GameObject& other) const { return isPlayerCarName(other.name()); }

private:
    enum class Way { Ahead, Aside, Back };
    // Which way the car left the trigger: past its far end, through a side, or past its near end.
    Way wayOut(const engine::Collider& car) const;
    void layPredecessor();
    // The pieces this trigger laid ahead and behind its own, while they stand.
    engine::Ref<engine::GameObject> successor_, predecessor_;

    // A copy made during one physics step may see the car in the next step of the same frame,
    // before its first frame; it works out where its own copy goes then.
    void place();
    bool placed_ = false;
};

// The green country's road and its sides, 930 units a piece.
class ReCreateRoad : public EnvironmentRecreation {
public:
    HG_COMPONENT(ReCreateRoad)
    static constexpr float kStep = 930.f;
    static void describe(engine::Operations<ReCreateRoad>& ops) { ops.inherit<EnvironmentRecreation>(); }

protected:
    engine::Vector3 placement(engine::Vector3 at) const override { return {2.2f, 0.f, at.z + kStep}; }
};

// The city's road.
class CityRecreateRoad : public EnvironmentRecreation {
public:
    HG_COMPONENT(CityRecreateRoad)
    static constexpr float kStep = 930.f;
    static void describe(engine::Operations<CityRecreateRoad>& ops) { ops.inherit<EnvironmentRecreation>(); }

protected:
    engine::Vector3 placement(engine::Vector3 at) const override { return {2.2f, 0.f, at.z + kStep}; }
};

// The desert's road; it knows the car by its "Player" tag.
class DesertReCreateRoad : public EnvironmentRecreation {
public:
    HG_COMPONENT(DesertReCreateRoad)
    static constexpr float kStep = 930.f;
    static void describe(engine::Operations<DesertReCreateRoad>& ops) {
        ops.inherit<EnvironmentRecreation>();
    }

protected:
    engine::Vector3 placement(engine::Vector3 at) const override { return {2.2f, 0.f, at.z + kStep}; }
    bool recognises(const engine::GameObject& other) const override { return other.compareTag("Player"); }
};

// The desert's far scenery (dunes, rocks, haze), placed by its own offsets; knows the car by tag.
class DesertEnvRecreate : public EnvironmentRecreation {
public:
    HG_COMPONENT(DesertEnvRecreate)
    HG_FIELD(float, x, 0.f);
    HG_FIELD(float, y, 0.f);
    HG_FIELD(float, z, 0.f);
    static void describe(engine::Operations<DesertEnvRecreate>& ops) { ops.inherit<EnvironmentRecreation>(); }

protected:
    engine::Vector3 placement(engine::Vector3 at) const override { return {x, y, at.z + z}; }
    bool recognises(const engine::GameObject& other) const override { return other.compareTag("Player"); }
};

// The jungle: long pieces of 3400 units.
class JungleRerCreate : public EnvironmentRecreation {
public:
    HG_COMPONENT(JungleRerCreate)
    static constexpr float kStep = 3400.f;
    static void describe(engine::Operations<JungleRerCreate>& ops) { ops.inherit<EnvironmentRecreation>(); }

protected:
    engine::Vector3 placement(engine::Vector3 at) const override { return {2.2f, 0.f, at.z + kStep}; }
};

// The ice land's pieces, placed at their fixed spot beside and below the road.
class ReCreateIceLand : public EnvironmentRecreation {
public:
    HG_COMPONENT(ReCreateIceLand)
    static void describe(engine::Operations<ReCreateIceLand>& ops) { ops.inherit<EnvironmentRecreation>(); }

protected:
    engine::Vector3 placement(engine::Vector3 at) const override { return {1276.2f, -2312.f, at.z - 143.f}; }
};
