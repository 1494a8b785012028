// Math against values worked out by hand: y up, z forward along the road, x right, left-handed,
// angles in degrees.
#include "engine/math/Math.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

using namespace engine;

namespace {
// The sine and cosine of 45 degrees, so (kHalfRoot2, 0, kHalfRoot2) is the unit direction halfway
// between forward and right.
constexpr float kHalfRoot2 = 0.70710678f;

::testing::AssertionResult near(Vector3 a, Vector3 b, float tol = 1e-4f) {
    // The tolerance applies to each axis on its own, not to the distance between the points. A NaN
    // component fails, because a comparison with NaN is false.
    if (std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol && std::fabs(a.z - b.z) <= tol)
        return ::testing::AssertionSuccess();
    // Both vectors go into the message, since a bare EXPECT_TRUE would report just "false".
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x
                                         << ", " << b.y << ", " << b.z << ")";
}

::testing::AssertionResult sameRotation(const Quaternion& a, const Quaternion& b) {
    // q and -q are the same rotation.
    float d = std::fabs(dot(a, b));
    // For unit quaternions the dot is the cosine of half the angle between the rotations. A limit
    // of 1 - 1e-5 puts that half angle at about 0.26 degrees, so rotations up to about half a
    // degree apart count as the same. Both inputs must have unit length for this to hold.
    if (d > 1.f - 1e-5f) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << a.x << ", " << a.y << ", " << a.z << ", " << a.w << ") vs (" << b.x << ", " << b.y
           << ", " << b.z << ", " << b.w << ")";
}
} // namespace

TEST(Vectors, CrossFollowsTheLeftHandedWorld) {
    // Worked through: (0,1,0) x (0,0,1) = (1,0,0). Swapping the operands flips the sign, which the
    // next line checks.
    EXPECT_EQ(cross(Vector3::up(), Vector3::forward()), Vector3::right());
    EXPECT_EQ(cross(Vector3::forward(), Vector3::up()), Vector3::left());
    EXPECT_EQ(cross(Vector3::right(), Vector3::up()), Vector3::forward());
    // 1*4 + 2*5 + 3*6 = 32.
    EXPECT_FLOAT_EQ(dot(Vector3{1, 2, 3}, Vector3{4, 5, 6}), 32.f);
    EXPECT_FLOAT_EQ(dot(Vector3::right(), Vector3::forward()), 0.f);
}

TEST(Vectors, NormaliseDistanceAndMagnitude) {
    // A zero vector has no length to divide by, so it stays zero instead of turning into NaN.
    EXPECT_EQ(Vector3::zero().normalized(), Vector3::zero());
    EXPECT_EQ((Vector3{1e-7f, 0, 0}).normalized(), Vector3::zero()); // too short to have a direction
    // The length is 5, so the components become 3/5 and 4/5.
    EXPECT_TRUE(near(Vector3{3, 0, 4}.normalized(), {0.6f, 0, 0.8f}));
    EXPECT_EQ(Vector2{}.normalized(), Vector2::zero());
    // The differences are 3, 4 and 0, which gives a distance of 5.
    EXPECT_FLOAT_EQ(distance(Vector3{1, 2, 3}, Vector3{4, 6, 3}), 5.f);
    EXPECT_FLOAT_EQ(distance(Vector2{0, 0}, Vector2{-3, 4}), 5.f);
}

TEST(Vectors, AngleBetweenDirections) {
    // The inputs are not all unit vectors: forward times 5 must still give 0 degrees, and (1,1,0)
    // against (1,0,0) must give 45, so the lengths have to be divided out.
    struct Case {
        Vector3 from, to;
        float degrees;
    } cases[] = {
        {Vector3::forward(), Vector3::right(), 90.f},        {Vector3::forward(), Vector3::back(), 180.f},
        {Vector3::forward(), Vector3::forward() * 5.f, 0.f}, {{1, 1, 0}, {1, 0, 0}, 45.f},
        {Vector3::zero(), Vector3::forward(), 0.f}, // no direction: no angle, and no NaN
    };
    for (const auto& c : cases)
        EXPECT_NEAR(angle(c.from, c.to), c.degrees, 1e-3f);
    // Turning from forward to right is a positive turn about up.
    EXPECT_NEAR(signedAngle(Vector3::forward(), Vector3::right(), Vector3::up()), 90.f, 1e-3f);
    // The mirror of the case above: same size of angle, opposite sign, so a result without a sign
    // would fail here.
    EXPECT_NEAR(signedAngle(Vector3::forward(), Vector3::left(), Vector3::up()), -90.f, 1e-3f);
}

TEST(Vectors, MoveTowardsStopsAtTheTarget) {
    // The target is 5 away and the step is 2, so the point covers 2/5 of the way: 3 * 0.4 = 1.2
    // and 4 * 0.4 = 1.6.
    EXPECT_TRUE(near(moveTowards(Vector3::zero(), Vector3{3, 0, 4}, 2.f), {1.2f, 0, 1.6f}));
    // A step of 7 is longer than the 5 that remain, so the result is the target itself. The
    // comparison is exact because callers may test for arrival with ==.
    EXPECT_EQ(moveTowards(Vector3::zero(), Vector3{3, 0, 4}, 7.f), (Vector3{3, 0, 4}));
    // Start equals target and the step is zero: the distance is zero too, and dividing by it would
    // give NaN.
    EXPECT_EQ(moveTowards(Vector3{1, 1, 1}, Vector3{1, 1, 1}, 0.f), (Vector3{1, 1, 1}));
    EXPECT_EQ(moveTowards(Vector2{0, 0}, Vector2{0, 10}, 4.f), (Vector2{0, 4}));
    EXPECT_FLOAT_EQ(moveTowards(0.f, 10.f, 3.f), 3.f);
    // The step is given as a positive size, and the direction comes from the target: from 10 down
    // to 0 it is subtracted.
    EXPECT_FLOAT_EQ(moveTowards(10.f, 0.f, 3.f), 7.f);
    EXPECT_FLOAT_EQ(moveTowards(0.f, 10.f, 20.f), 10.f);
}

TEST(Vectors, LerpClampsAndSlerpTurnsEvenly) {
    EXPECT_EQ(lerp(Vector3{0, 0, 0}, Vector3{4, 8, 0}, 0.25f), (Vector3{1, 2, 0}));
    // A t outside 0 to 1 is clamped, so 1.5 gives the end point and -1 below gives the start, with
    // no extrapolation.
    EXPECT_EQ(lerp(Vector3{0, 0, 0}, Vector3{4, 8, 0}, 1.5f), (Vector3{4, 8, 0}));
    EXPECT_EQ(lerp(Vector3{0, 0, 0}, Vector3{4, 8, 0}, -1.f), Vector3::zero());
    EXPECT_TRUE(near(slerp(Vector3::forward(), Vector3::right(), 0.5f), {kHalfRoot2, 0, kHalfRoot2}));
    // The direction turns halfway while the length blends from 2 to 4.
    Vector3 mid = slerp(Vector3::forward() * 2.f, Vector3::right() * 4.f, 0.5f);
    // A straight blend would give (2, 0, 1), whose length is about 2.24 and whose angle from
    // forward is about 63 degrees. Length 3 and 45 degrees show that direction and length are
    // blended separately.
    EXPECT_NEAR(mid.magnitude(), 3.f, 1e-4f);
    EXPECT_NEAR(angle(mid, Vector3::forward()), 45.f, 1e-2f);
    // Opposite directions swing through a perpendicular instead of passing through zero.
    Vector3 half = slerp(Vector3::forward(), Vector3::back(), 0.5f);
    // Many perpendiculars would do here, so the test fixes the length and the right angle to
    // forward but not which side the turn goes through.
    EXPECT_NEAR(half.magnitude(), 1.f, 1e-4f);
    EXPECT_NEAR(dot(half, Vector3::forward()), 0.f, 1e-4f);
}

TEST(Scalars, ClampLerpSmoothStepRepeat) {
    EXPECT_FLOAT_EQ(clamp(5.f, 0.f, 3.f), 3.f);
    EXPECT_FLOAT_EQ(clamp(-1.f, 0.f, 3.f), 0.f);
    EXPECT_FLOAT_EQ(clamp(2.f, 0.f, 3.f), 2.f);
    // The integer form must clamp at both ends as well, without going through float.
    EXPECT_EQ(clamp(7, 0, 5), 5);
    EXPECT_EQ(clamp(-7, 0, 5), 0);
    EXPECT_FLOAT_EQ(clamp01(1.5f), 1.f);
    EXPECT_FLOAT_EQ(clamp01(-0.5f), 0.f);
    EXPECT_FLOAT_EQ(lerp(0.f, 10.f, 0.3f), 3.f);
    EXPECT_FLOAT_EQ(lerp(0.f, 10.f, 2.f), 10.f);

    // Both ends hold outside the range: t = -1 gives from and t = 2 gives to. The case from 10 to
    // 20 shows that the curve is scaled by the span and then offset: 10 + 10 * 0.15625 = 11.5625.
    struct Smooth {
        float from, to, t, expected;
    } smooth[] = {
        {0, 10, 0.5f, 5.f},        {0, 10, 0.25f, 1.5625f}, // 3t^2 - 2t^3 = 0.15625
        {10, 20, 0.25f, 11.5625f}, {0, 10, -1.f, 0.f},      {0, 10, 2.f, 10.f},
    };
    for (const auto& s : smooth)
        EXPECT_NEAR(smoothStep(s.from, s.to, s.t), s.expected, 1e-5f) << s.t;

    // repeat keeps t in the range from 0 up to but not including length, so -10 in 360 becomes 350
    // and 720 becomes 0.
    struct Wrap {
        float t, length, expected;
    } wraps[] = {
        {370.f, 360.f, 10.f}, {-10.f, 360.f, 350.f}, {720.f, 360.f, 0.f}, {3.5f, 1.f, 0.5f},
        {0.f, 360.f, 0.f},    {-1e-8f, 1.f, 0.f}, // a hair below zero wraps to 0, not to 1
    };
    for (const auto& w : wraps) {
        float r = repeat(w.t, w.length);
        EXPECT_NEAR(r, w.expected, 1e-4f) << w.t << " in " << w.length;
        // Strictly less, which is where the tiny negative case bites: 1 - 1e-8 rounds to exactly 1
        // in a float, so adding the length alone would return the length itself.
        EXPECT_LT(r, w.length) << w.t << " in " << w.length;
        EXPECT_GE(r, 0.f);
    }
    // The plain difference is 10 - 350 = -340; a full turn added gives 20, the short way round.
    // The reverse gives -20.
    EXPECT_FLOAT_EQ(deltaAngle(350.f, 10.f), 20.f);
    EXPECT_FLOAT_EQ(deltaAngle(10.f, 350.f), -20.f);
}

TEST(Colors, BlendAndBytes) {
    EXPECT_EQ(lerp(Color::black(), Color::white(), 0.5f), (Color{0.5f, 0.5f, 0.5f, 1.f}));
    // Alpha is blended like the other channels: clear to red ends halfway at 0.5 red and 0.5
    // alpha.
    EXPECT_EQ(lerp(Color::clear(), Color::red(), 0.5f), (Color{0.5f, 0.f, 0.f, 0.5f}));
    EXPECT_EQ(lerp(Color::black(), Color::white(), 3.f), Color::white());
    // Bytes are divided by 255, so 51 becomes 0.2. The alpha left out here comes back as 1, fully
    // opaque.
    Color c = Color::bytes(255, 51, 0);
    EXPECT_FLOAT_EQ(c.r, 1.f);
    EXPECT_FLOAT_EQ(c.g, 0.2f);
    EXPECT_FLOAT_EQ(c.a, 1.f);
}

TEST(Rotations, EulerAppliesRollThenPitchThenYaw) {
    // The triple holds the turns about x, y and z: pitch, yaw and roll. The first four cases have
    // a single turn each and fix the signs; the last two combine two turns and so fix the order.
    struct Case {
        Vector3 euler, input, expected;
    } cases[] = {
        {{0, 90, 0}, Vector3::forward(), Vector3::right()}, // yaw right
        {{0, 180, 0}, Vector3::forward(), Vector3::back()},
        {{90, 0, 0}, Vector3::forward(), Vector3::down()}, // nose down
        {{0, 0, 90}, Vector3::right(), Vector3::up()},     // bank
        // Pitch before yaw: the nose goes down and stays down (yaw first would give right).
        {{90, 90, 0}, Vector3::forward(), Vector3::down()},
        // Roll before yaw: up banks to left, then yaw turns left into forward.
        {{0, 90, 90}, Vector3::up(), Vector3::forward()},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(near(Quaternion::euler(c.euler) * c.input, c.expected))
            << c.euler.x << ", " << c.euler.y << ", " << c.euler.z;
}

TEST(Rotations, EulerAnglesComeBackInZeroTo360) {
    // The pitches here stay within 90 degrees of level, where the same angles come back once they
    // are wrapped: -30 returns as 330 and 370 as 10. Steeper pitches can come back as a different
    // triple for the same rotation.
    struct Case {
        Vector3 in, out;
    } cases[] = {
        {{30, 45, 60}, {30, 45, 60}}, {{-30, -90, 0}, {330, 270, 0}},      {{0, 370, 0}, {0, 10, 0}},
        {{0, 360, 0}, {0, 0, 0}},     {{0, -0.001f, 0}, {0, 359.999f, 0}}, {{10, 200, 350}, {10, 200, 350}},
    };
    for (const auto& c : cases) {
        Vector3 e = Quaternion::euler(c.in).eulerAngles();
        EXPECT_TRUE(near(e, c.out, 2e-3f)) << c.in.x << ", " << c.in.y << ", " << c.in.z;
        for (float a : {e.x, e.y, e.z}) {
            // The tolerance above would accept -0.001 for 0 or 360 for 359.999, so the range is
            // checked exactly as well.
            EXPECT_GE(a, 0.f);
            EXPECT_LT(a, 360.f);
        }
    }
    // Nose straight down: yaw and roll share an axis, the rotation must still be the same one.
    Quaternion down = Quaternion::euler(90, 30, 20);
    // At a pitch of 90 just the difference of yaw and roll counts: yaw 30 with roll 20 is the same
    // rotation as yaw 10 with roll 0. The angles may therefore change on the way back, and the
    // rotations are compared instead.
    EXPECT_TRUE(sameRotation(Quaternion::euler(down.eulerAngles()), down));
}

// An euler rotation is the product of the three turns about the unit axes, bit for bit: the
// animation and the physics mix rotations made both ways, and a pose must not drift by the way.
TEST(Rotations, EulerIsExactlyItsThreeTurns) {
    // Single turns, pairs and all three together, with zeros of both signs. A shortcut for zero
    // angles must still produce the same sign of zero as the full product.
    const Vector3 cases[] = {{0, 0, 0},          {-0.f, 0, -0.f}, {0, -7.f, 0},   {0, 86.f, 0},
                             {-6.f, 86.f, 0},    {12, -45, 200},  {-90, 0, 0.5f}, {0, 0, -0.f},
                             {359.9f, 1e-3f, 0}, {0, -0.f, 33}};
    // Comparing bits tells -0 from 0, which == treats as equal, and it allows no rounding
    // difference, which EXPECT_FLOAT_EQ would.
    auto bits = [](float f) { return std::bit_cast<uint32_t>(f); };
    for (const Vector3 e : cases) {
        // The rightmost factor acts first, so this is roll, then pitch, then yaw. The grouping
        // from the left matters too: float products round differently when they are grouped in
        // another way.
        const Quaternion want = Quaternion::angleAxis(e.y, Vector3::up()) *
                                Quaternion::angleAxis(e.x, Vector3::right()) *
                                Quaternion::angleAxis(e.z, Vector3::forward());
        const Quaternion got = Quaternion::euler(e);
        EXPECT_EQ(bits(got.x), bits(want.x)) << e.x << ", " << e.y << ", " << e.z;
        EXPECT_EQ(bits(got.y), bits(want.y)) << e.x << ", " << e.y << ", " << e.z;
        EXPECT_EQ(bits(got.z), bits(want.z)) << e.x << ", " << e.y << ", " << e.z;
        EXPECT_EQ(bits(got.w), bits(want.w)) << e.x << ", " << e.y << ", " << e.z;
    }
}

TEST(Rotations, AngleAxisAndRawComponents) {
    EXPECT_TRUE(sameRotation(Quaternion::angleAxis(90, Vector3::up()), Quaternion::euler(0, 90, 0)));
    // The axis need not have unit length; (0, 5, 0) counts as up.
    EXPECT_TRUE(sameRotation(Quaternion::angleAxis(90, Vector3{0, 5, 0}), Quaternion::euler(0, 90, 0)));
    // A zero axis gives no direction to turn about, so the result is no turn, whatever the angle.
    EXPECT_TRUE(sameRotation(Quaternion::angleAxis(45, Vector3::zero()), Quaternion::identity()));
    EXPECT_TRUE(near(Quaternion::angleAxis(-90, Vector3::right()) * Vector3::forward(), Vector3::up()));

    // Raw components are normalised: (0, 180, 0, 0) is a half turn about y.
    Quaternion half(0, 180, 0, 0);
    // The y component is divided by the length, 180, and becomes 1.
    EXPECT_FLOAT_EQ(half.y, 1.f);
    EXPECT_TRUE(near(half * Vector3::forward(), Vector3::back()));
    // The same half turn could also be written (180, 0, 180); the expected form keeps pitch and
    // roll at zero.
    EXPECT_TRUE(near(half.eulerAngles(), {0, 180, 0}));
    // All zeros have no length to divide by, and the identity stands in for them.
    EXPECT_TRUE(sameRotation(Quaternion(0, 0, 0, 0), Quaternion::identity()));
}

TEST(Rotations, LookRotationFacesForwardWithUpLeaning) {
    // The forward vectors need not be of unit length, as left times 3 and (0, 1, 1) show. Looking
    // up is a negative pitch, so 45 degrees up reads as 315.
    struct Case {
        Vector3 forward, up, euler;
    } cases[] = {
        {Vector3::right(), Vector3::up(), {0, 90, 0}},
        {Vector3::back(), Vector3::up(), {0, 180, 0}},
        {Vector3::left() * 3.f, Vector3::up(), {0, 270, 0}},
        {{0, 1, 1}, Vector3::up(), {315, 0, 0}},             // looking 45 degrees up
        {Vector3::forward(), Vector3::right(), {0, 0, 270}}, // banked so its up points right
    };
    for (const auto& c : cases) {
        Quaternion q = Quaternion::lookRotation(c.forward, c.up);
        EXPECT_TRUE(near(q.eulerAngles(), c.euler, 1e-2f))
            << c.forward.x << ", " << c.forward.y << ", " << c.forward.z;
        // Facing alone would accept any bank about the view direction; the angles above settle
        // that part.
        EXPECT_TRUE(near(q * Vector3::forward(), c.forward.normalized()));
    }
    EXPECT_TRUE(sameRotation(Quaternion::lookRotation(Vector3::zero()), Quaternion::identity()));
    // Looking straight down the up vector still gives a proper rotation that faces down.
    Quaternion down = Quaternion::lookRotation(Vector3::down(), Vector3::up());
    // Forward and up lie on one line, so their cross product is zero and cannot supply a right
    // axis. The bank is left open here; what is required is the facing and a unit length.
    EXPECT_TRUE(near(down * Vector3::forward(), Vector3::down()));
    EXPECT_NEAR(dot(down, down), 1.f, 1e-5f);
}

TEST(Rotations, AngleBetweenAndBlends) {
    Quaternion yaw90 = Quaternion::euler(0, 90, 0);
    EXPECT_NEAR(angle(Quaternion::identity(), yaw90), 90.f, 1e-2f);
    EXPECT_NEAR(angle(Quaternion::euler(0, 350, 0), Quaternion::euler(0, 10, 0)), 20.f, 1e-2f);
    // Negating all four components gives the same rotation, so the angle is 0 although the dot is
    // -1. An angle taken from the signed dot would come out as 360.
    EXPECT_NEAR(angle(yaw90, Quaternion::raw(-yaw90.x, -yaw90.y, -yaw90.z, -yaw90.w)), 0.f, 1e-2f);

    EXPECT_TRUE(sameRotation(slerp(Quaternion::identity(), yaw90, 0.5f), Quaternion::euler(0, 45, 0)));
    // Halfway, a normalised lerp meets slerp by symmetry, so both can be held to 45 degrees.
    // Without normalising, the blend would have length cos 22.5 = 0.92 and fail sameRotation.
    EXPECT_TRUE(sameRotation(lerp(Quaternion::identity(), yaw90, 0.5f), Quaternion::euler(0, 45, 0)));
    EXPECT_TRUE(sameRotation(slerp(Quaternion::identity(), yaw90, 2.f), yaw90)); // t is clamped
    EXPECT_TRUE(sameRotation(slerp(Quaternion::identity(), yaw90, 0.f), Quaternion::identity()));
    // The short way round: from 350 to 10 passes through 0, not 180.
    EXPECT_TRUE(sameRotation(slerp(Quaternion::euler(0, 350, 0), Quaternion::euler(0, 10, 0), 0.5f),
                             Quaternion::identity()));
    // With half angles of 175 and 5 degrees the dot is cos 170, about -0.98. One side has to be
    // negated before blending, or the result takes the 340 degree way.
    EXPECT_TRUE(sameRotation(lerp(Quaternion::euler(0, 350, 0), Quaternion::euler(0, 10, 0), 0.5f),
                             Quaternion::identity()));
    EXPECT_TRUE(
        sameRotation(rotateTowards(Quaternion::identity(), yaw90, 30.f), Quaternion::euler(0, 30, 0)));
    // 120 degrees is more than the 90 that remain, so the turn ends on the target without
    // overshooting.
    EXPECT_TRUE(sameRotation(rotateTowards(Quaternion::identity(), yaw90, 120.f), yaw90));
}
