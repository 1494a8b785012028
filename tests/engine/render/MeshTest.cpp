#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {
// Every triangle's winding agrees with its stored normal and faces away from the solid's centre.
void expectClosedOutward(const Mesh& m, Vector3 inside) {
    ASSERT_TRUE(m.valid());
    ASSERT_GT(m.triangleCount(), 0u);
    for (size_t i = 0; i < m.indices.size(); i += 3) {
        Vector3 a = m.positions[m.indices[i]], b = m.positions[m.indices[i + 1]],
                c = m.positions[m.indices[i + 2]];
        Vector3 n = cross(b - a, c - a).normalized();
        EXPECT_GT(dot(n, m.normals[m.indices[i]]), 0.99f) << "triangle " << i / 3;
        EXPECT_GT(dot(n, (a + b + c) / 3.f - inside), 0.f) << "triangle " << i / 3 << " faces inwards";
    }
}
} // namespace

TEST(MeshBuilder, SolidsFaceOutwardsWithMatchingNormals) {
    struct Case {
        const char* name;
        MeshBuilder b;
        Vector3 inside;
    };
    Case cases[] = {
        {"box", MeshBuilder().box({1, 2, 3}, {2, 1, 4}, Quaternion::euler(10, 30, 0)), {1, 2, 3}},
        {"tapered", MeshBuilder().taperedBox({0, 1, 0}, {2, 1, 3}, {0.3f, 0.5f}, 0.2f), {0, 1, 0}},
        {"wedge", MeshBuilder().wedge({0, 0, 0}, {1, 1, 2}), {0, -0.2f, -0.3f}},
        {"cylinder", MeshBuilder().cylinder({0, 0, 5}, {1, 0, 0}, 0.4f, 0.3f, 12), {0, 0, 5}},
        {"smooth cylinder", MeshBuilder().cylinder({0, 0, 0}, {0, 1, 0}, 1.f, 2.f, 8, true), {0, 0, 0}},
        {"cone", MeshBuilder().cone({0, 0, 0}, {0, 3, 0}, 1.f), {0, 0.5f, 0}},
        {"rock", MeshBuilder().rock({0, 0, 0}, {2, 1.5f, 2}, 7), {0, 0, 0}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        Mesh m = c.b.build(c.name);
        if (std::string(c.name) == "smooth cylinder") {
            // Radial normals on the sides are not face normals; only check the winding faces out.
            for (size_t i = 0; i < m.indices.size(); i += 3) {
                Vector3 a = m.positions[m.indices[i]], b = m.positions[m.indices[i + 1]],
                        d = m.positions[m.indices[i + 2]];
                EXPECT_GT(dot(cross(b - a, d - a), (a + b + d) / 3.f - c.inside), 0.f);
            }
            continue;
        }
        expectClosedOutward(m, c.inside);
    }
}

TEST(Mesh, FlatAndSmoothNormalsOfASharedCorner) {
    // Two triangles folded at 90 degrees sharing an edge.
    Mesh m;
    m.positions = {{0, 0, 0}, {0, 0, 1}, {1, 0, 0}, {0, 1, 0}};
    m.indices = {0, 1, 2, 0, 3, 1};
    m.recalculateNormals();
    ASSERT_TRUE(m.valid());
    EXPECT_NEAR(m.normals[2].y, 1.f, 1e-5f); // only on the floor
    EXPECT_NEAR(m.normals[3].x, 1.f, 1e-5f); // only on the wall
    // Shared by both faces: halfway between them.
    EXPECT_NEAR(m.normals[0].x, 0.7071f, 1e-3f);
    EXPECT_NEAR(m.normals[0].y, 0.7071f, 1e-3f);

    m.makeFlat();
    ASSERT_TRUE(m.valid());
    EXPECT_EQ(m.vertexCount(), 6u);
    for (int v = 0; v < 3; ++v)
        EXPECT_NEAR(m.normals[size_t(v)].y, 1.f, 1e-5f);
    for (int v = 3; v < 6; ++v)
        EXPECT_NEAR(m.normals[size_t(v)].x, 1.f, 1e-5f);
}

TEST(Mesh, AppendPlacesMirrorsAndBoundsTheParts) {
    Mesh part = MeshBuilder().color(Color::red()).box({0, 0, 0}, {1, 1, 1}).build("part");
    Mesh whole;
    whole.append(part, {10, 0, 0});
    whole.append(part, {-10, 0, 0}, {}, {-1, 1, 1}); // mirrored copy
    ASSERT_TRUE(whole.valid());
    EXPECT_EQ(whole.triangleCount(), part.triangleCount() * 2);
    EXPECT_NEAR(whole.bounds().min().x, -10.5f, 1e-5f);
    EXPECT_NEAR(whole.bounds().max().x, 10.5f, 1e-5f);
    EXPECT_EQ(whole.colors.back(), Color::red());
    // The mirrored half must still face outwards.
    for (size_t i = part.indices.size(); i < whole.indices.size(); i += 3) {
        Vector3 a = whole.positions[whole.indices[i]], b = whole.positions[whole.indices[i + 1]],
                c = whole.positions[whole.indices[i + 2]];
        EXPECT_GT(dot(cross(b - a, c - a), (a + b + c) / 3.f - Vector3(-10, 0, 0)), 0.f);
    }
}

// The box after each of many appends is exactly the box of every vertex so far, whichever way
// the parts spread, also when vertices were pushed by hand before an append or the mesh was
// emptied and refilled.
TEST(Mesh, BoundsFollowEveryAppend) {
    auto exactBox = [](const Mesh& m) {
        Vector3 lo = m.positions[0], hi = m.positions[0];
        for (const auto& p : m.positions) {
            lo = min(lo, p);
            hi = max(hi, p);
        }
        return std::pair{lo, hi};
    };
    auto expectExact = [&](const Mesh& m, const char* when) {
        auto [lo, hi] = exactBox(m);
        Vector3 blo = m.bounds().min(), bhi = m.bounds().max();
        EXPECT_LT((blo - lo).magnitude(), 1e-4f) << when;
        EXPECT_LT((bhi - hi).magnitude(), 1e-4f) << when;
    };
    const Mesh part = MeshBuilder().box({0, 0, 0}, {1, 2, 1}).build("part");
    struct Step {
        Vector3 at;
        float turn; // degrees about y
        Vector3 scale;
    };
    const Step steps[] = {
        {{0, 0, 0}, 0.f, {1, 1, 1}},          {{5, 0, 0}, 0.f, {1, 1, 1}},   // grows to +x
        {{-7, 0, 0}, 0.f, {1, 1, 1}},         {{0, -3, 2}, 45.f, {1, 1, 1}}, // to -x, down, turned
        {{1, 1, 1}, 0.f, {0.1f, 0.1f, 0.1f}},                                // inside: nothing moves
        {{0, 0, -40}, 90.f, {3, 1, 1}},       {{0, 9, 0}, 0.f, {-1, 1, 1}},  // far back, high, mirrored
    };
    Mesh whole;
    for (const auto& s : steps) {
        whole.append(part, s.at, Quaternion::euler(0, s.turn, 0), s.scale);
        expectExact(whole, "after an append");
    }
    // Vertices pushed by hand count from the next append on.
    whole.positions.push_back({100, 0, 0});
    whole.normals.push_back(Vector3::up());
    whole.append(part, {0, 0, 0});
    expectExact(whole, "after a hand-pushed vertex");
    EXPECT_NEAR(whole.bounds().max().x, 100.f, 1e-4f);
    // Emptied and filled again: the old box is forgotten.
    whole.positions.clear();
    whole.normals.clear();
    whole.indices.clear();
    whole.append(part, {-50, 0, 0});
    expectExact(whole, "after refilling");
    EXPECT_NEAR(whole.bounds().max().x, -49.5f, 1e-4f);
}

TEST(Mesh, ValidRejectsIndicesPastTheVertices) {
    Mesh m;
    m.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    m.normals.assign(3, Vector3::up());
    m.indices = {0, 1, 3};
    EXPECT_FALSE(m.valid());
    m.recalculateNormals(); // skips the bad triangle rather than reading past the end
    m.makeFlat();
    EXPECT_EQ(m.triangleCount(), 0u);
}
