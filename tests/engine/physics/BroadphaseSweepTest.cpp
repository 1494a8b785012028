// The broadphase finds what a moved box overlaps by a sweep instead of Bullet's tree walks. Driven
// side by side with Bullet's own broadphase through the same boxes and moves, it must leave
// everything the world reads exactly the same: the pairs and their order, the trees and their
// boxes, and the counters the clean-up and the query index go by.
#include "engine/physics/detail/Broadphase.h"

#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <string>
#include <vector>

using engine::physics_detail::Broadphase;

namespace {

// Scenery meets only movers, as the world's pair filter has it; movers meet everything.
constexpr int kScenery = 2, kMover = 1;

struct Leaves : btDbvt::ICollide {
    using btDbvt::ICollide::Process;
    std::string seen;
    void Process(const btDbvtNode* n) override {
        const auto* p = static_cast<const btDbvtProxy*>(n->data);
        seen += std::to_string(p->m_uniqueId);
        for (float f : {n->volume.Mins().x(), n->volume.Mins().y(), n->volume.Mins().z(),
                        n->volume.Maxs().x(), n->volume.Maxs().y(), n->volume.Maxs().z()})
            seen += ' ' + std::to_string(f);
        seen += ';';
    }
};

std::string stateOf(btDbvtBroadphase& bp) {
    std::string s = "pairs";
    const btBroadphasePairArray& pairs = bp.getOverlappingPairCache()->getOverlappingPairArray();
    for (int i = 0; i < pairs.size(); ++i)
        s += ' ' + std::to_string(pairs[i].m_pProxy0->m_uniqueId) + '-' +
             std::to_string(pairs[i].m_pProxy1->m_uniqueId);
    s += " | newpairs " + std::to_string(bp.m_newpairs) + " updates " + std::to_string(bp.m_updates_call) +
         '/' + std::to_string(bp.m_updates_done) + " pid " + std::to_string(bp.m_pid) + " cid " +
         std::to_string(bp.m_cid) + " stage " + std::to_string(bp.m_stageCurrent);
    for (int set = 0; set < 2; ++set) {
        Leaves leaves;
        if (bp.m_sets[set].m_root) btDbvt::enumLeaves(bp.m_sets[set].m_root, leaves);
        s += " | tree " + std::to_string(set) + ": " + leaves.seen;
    }
    return s;
}

enum class Kind { Scenery, Barrier, Crowd, Car, Round };

struct Box {
    btVector3 centre, half;
    btVector3 velocity; // per step
    Kind kind = Kind::Scenery;
    btBroadphaseProxy* plain = nullptr;
    btBroadphaseProxy* swept = nullptr;
};

// The two broadphases, given the same boxes and moves.
struct Twin {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase plain;
    Broadphase swept;
    std::vector<Box> boxes;

    explicit Twin(float prediction) {
        plain.m_prediction = prediction;
        swept.m_prediction = prediction;
    }
    ~Twin() {
        while (!boxes.empty())
            drop(boxes.size() - 1);
    }

    void add(btVector3 centre, btVector3 half, btVector3 velocity, Kind kind) {
        Box b{centre, half, velocity, kind};
        const bool scenery = kind == Kind::Scenery || kind == Kind::Barrier || kind == Kind::Crowd;
        const int group = scenery ? kScenery : kMover, mask = scenery ? kMover : kMover | kScenery;
        b.plain = plain.createProxy(centre - half, centre + half, BOX_SHAPE_PROXYTYPE, nullptr, group, mask,
                                    &dispatcher);
        b.swept = swept.createProxy(centre - half, centre + half, BOX_SHAPE_PROXYTYPE, nullptr, group, mask,
                                    &dispatcher);
        boxes.push_back(b);
    }
    void drop(size_t i) {
        plain.destroyProxy(boxes[i].plain, &dispatcher);
        swept.destroyProxy(boxes[i].swept, &dispatcher);
        boxes.erase(boxes.begin() + long(i));
    }
    void place(Box& b) {
        plain.setAabb(b.plain, b.centre - b.half, b.centre + b.half, &dispatcher);
        swept.setAabb(b.swept, b.centre - b.half, b.centre + b.half, &dispatcher);
    }
    // The index of a random box of the kind, or -1.
    template <class Rng> long pick(Kind kind, Rng& rng) const {
        std::vector<size_t> of;
        for (size_t i = 0; i < boxes.size(); ++i)
            if (boxes[i].kind == kind) of.push_back(i);
        return of.empty() ? -1 : long(of[rng() % of.size()]);
    }
    void step() {
        plain.calculateOverlappingPairs(&dispatcher);
        swept.calculateOverlappingPairs(&dispatcher);
    }
};

struct Scene {
    const char* name;
    float prediction;
    int cars, rounds, crowd; // crowd: extra still boxes, enough to pass the sweep's limit
};

void PrintTo(const Scene& s, std::ostream* os) { *os << s.name; }

// A stretch of road with its long pieces and barriers, cars driving along it, rounds flying at the
// cars (each step farther than their size), and now and then a round dropped or fired anew.
void drive(const Scene& scene) {
    Twin twin(scene.prediction);
    std::mt19937 rng(7);
    auto uni = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
    auto crowdBox = [&] {
        twin.add({uni(-30, 30), uni(2, 40), uni(0, 240)}, {0.5f, 0.5f, 0.5f}, {0, 0, 0}, Kind::Crowd);
    };
    for (int i = 0; i < 6; ++i)
        twin.add({0, 0, 40.f * float(i)}, {6, 0.5f, 20}, {0, 0, 0}, Kind::Scenery);
    for (float x : {-6.f, 6.f})
        twin.add({x, 1, 60}, {0.2f, 1, 60}, {0, 0, 0.5f}, Kind::Barrier);
    for (int i = 0; i < scene.crowd; ++i)
        crowdBox();
    for (int i = 0; i < scene.cars; ++i)
        twin.add({uni(-4, 4), 1, uni(0, 40)}, {1, 0.8f, 2.2f}, {0, 0, uni(0.3f, 0.7f)}, Kind::Car);
    auto fire = [&] {
        const Box& car = twin.boxes[size_t(twin.pick(Kind::Car, rng))];
        twin.add(car.centre + btVector3(uni(-3, 3), uni(0, 2), uni(6, 14)), {0.15f, 0.15f, 0.15f},
                 {0, 0, -uni(0.6f, 1.2f)}, Kind::Round);
    };
    for (int i = 0; i < scene.rounds; ++i)
        fire();
    for (int step = 0; step < 400; ++step) {
        for (Box& b : twin.boxes) {
            if (b.kind == Kind::Scenery || b.kind == Kind::Crowd) continue;
            switch (b.kind == Kind::Barrier ? 15 : rng() % 16) {
            case 0: // stands still a while, so it may go over to the fixed tree
                continue;
            case 1: // thrown somewhere else
                b.centre = {uni(-5, 5), uni(0, 3), uni(0, 240)};
                break;
            case 2: // grows or shrinks in place
                b.half *= uni(0.7f, 1.4f);
                break;
            default:
                b.centre += b.velocity + btVector3(uni(-0.1f, 0.1f), 0, uni(-0.05f, 0.05f));
            }
            twin.place(b);
        }
        ASSERT_EQ(stateOf(twin.plain), stateOf(twin.swept)) << "after the moves of step " << step;
        twin.step();
        ASSERT_EQ(stateOf(twin.plain), stateOf(twin.swept)) << "after step " << step;
        if (long i = twin.pick(Kind::Round, rng); i >= 0 && rng() % 3 == 0) twin.drop(size_t(i));
        if (rng() % 3 == 0) fire();
        // A crowd thins out below the sweep's limit and grows past it again.
        if (scene.crowd && step % 100 == 50)
            for (int k = 0; k < scene.crowd / 2; ++k)
                twin.drop(size_t(twin.pick(Kind::Crowd, rng)));
        if (scene.crowd && step % 100 == 99)
            for (int k = 0; k < scene.crowd / 2; ++k)
                crowdBox();
    }
}

class BroadphaseSweep : public testing::TestWithParam<Scene> {};

TEST_P(BroadphaseSweep, LeavesThePairsTreesAndCountersAsBulletsWalksDo) { drive(GetParam()); }

// A round thrown into a pack of cars meets several at once: those pairs go in in the walk's order.
TEST(BroadphaseSweepPack, ARoundMeetingSeveralBoxesAtOnceMakesTheirPairsInTheWalksOrder) {
    Twin twin(1.f);
    twin.add({0, 0, 0}, {30, 0.5f, 30}, {0, 0, 0}, Kind::Scenery);
    for (int i = 0; i < 7; ++i)
        twin.add({0.3f * float(i), 1, 0.25f * float(i)}, {1, 1, 1}, {0, 0, 0}, Kind::Car);
    twin.add({0, 1, 20}, {0.2f, 0.2f, 0.2f}, {0, 0, 0}, Kind::Round);
    for (int step = 0; step < 12; ++step) {
        Box& round = twin.boxes.back();
        round.centre = step % 2 ? btVector3(0.9f, 1, 0.8f) : btVector3(0, 1, 20.f + float(step));
        twin.place(round);
        ASSERT_EQ(stateOf(twin.plain), stateOf(twin.swept)) << "after the throw of step " << step;
        twin.step();
        ASSERT_EQ(stateOf(twin.plain), stateOf(twin.swept)) << "after step " << step;
    }
}

INSTANTIATE_TEST_SUITE_P(Roads, BroadphaseSweep,
                         testing::Values(Scene{"Road", 1.f, 8, 4, 0}, Scene{"RoadNoPrediction", 0.f, 8, 4, 0},
                                         Scene{"BusyRoad", 1.f, 24, 16, 0}, Scene{"Crowd", 1.f, 8, 4, 300}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
