// SPDX-License-Identifier: MIT
#include <lookoutcontrol/draw/gfxVector2D.h>

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

namespace {

// EXPECT_DOUBLE_EQ allows a few units of rounding, so computed results such as 0.6 from
// normalising still match.
void expectVector(const OxGfxVector2D& v, double x, double y) {
    EXPECT_DOUBLE_EQ(v.x(), x);
    EXPECT_DOUBLE_EQ(v.y(), y);
}

TEST(GfxVector2D, ConstructionAndAccess) {
    OxGfxVector2D v(1.5, -2);
    EXPECT_EQ(v[0], 1.5);
    EXPECT_EQ(v[OxGfxVector2DY], -2);
    v[1] = 4;
    // The vector converts to a pointer to its two doubles, and the earlier write through v[1]
    // shows through it.
    const double* components = v;
    EXPECT_EQ(components[0], 1.5);
    EXPECT_EQ(components[1], 4);
    // vector3D widens the vector, filling z with 0.
    EXPECT_EQ(OxGfxVector2D(1.5, -2).vector3D(), OxVector64(1.5, -2, 0));
    // Any index but 0 stands for y: nothing past the two components.
    v[7] = 9;
    // The read at -3 returns the y that the write at index 7 stored.
    EXPECT_EQ(v[-3], 9);
    expectVector(OxGfxVector2D(), 0, 0);
    expectVector(OxGfxVector2D::zero(), 0, 0);
    expectVector(OxGfxVector2D::i(), 1, 0);
    expectVector(OxGfxVector2D::j(), 0, 1);
    expectVector(OxGfxVector2D::ones(), 1, 1);
}

TEST(GfxVector2D, NormalisationTolerances) {
    struct Case { OxGfxVector2D v; double x, y; };
    // The zero vector stays zero instead of being divided by a zero length, and {3, 4} has length
    // 5, giving 0.6 and 0.8.
    const Case normalize[] = {{{0, 0}, 0, 0}, {{1, 0}, 1, 0}, {{3, 4}, 0.6, 0.8}};
    for (Case c : normalize) {
        c.v.normalize();
        expectVector(c.v, c.x, c.y);
    }
    // out starts at 7, 7 so a call that leaves it untouched is visible.
    OxGfxVector2D out(7, 7);
    // A length of 1e-5 is too short to normalise, so out keeps 7, 7.
    OxVecNormalize(OxGfxVector2D(1e-5, 0), out);
    expectVector(out, 7, 7);
    // A length within 1e-10 of one counts as already unit length and is passed through unscaled,
    // so x stays exactly 1 + 1e-10.
    OxVecNormalize(OxGfxVector2D(1 + 1e-10, 0), out);
    EXPECT_EQ(out.x(), 1 + 1e-10);
    OxVecNormalize(OxGfxVector2D(3, 4), out);
    expectVector(out, 0.6, 0.8);
    // isNormalized accepts a length 1e-7 away from one but not 1e-3 away.
    EXPECT_TRUE(OxGfxVector2D(1.0000001, 0).isNormalized());
    EXPECT_FALSE(OxGfxVector2D(1.001, 0).isNormalized());
}

TEST(GfxVector2D, Arithmetic) {
    OxGfxVector2D a(1, 2), b(4, 6);
    // The difference is (3, 4), so the squared distance is 25 and the distance is 5.
    EXPECT_EQ(OxDistSqr(a, b), 25);
    EXPECT_EQ(OxDistance(a, b), 5);
    // The infinity norm is the largest absolute component, here |-3|.
    EXPECT_EQ(OxVecInfNorm(OxGfxVector2D(-3, 2)), 3);
    EXPECT_EQ(OxVecCosProd(OxGfxVector2D(1, 0), OxGfxVector2D(0, 2)), 0);
    EXPECT_NEAR(OxVecCosProd(OxGfxVector2D(1, 1), OxGfxVector2D(2, 2)), 1, 1e-12);
    // A zero-length operand leaves the cosine undefined, and the result is NaN.
    EXPECT_TRUE(std::isnan(OxVecCosProd(OxGfxVector2D(), OxGfxVector2D(1, 0))));
    expectVector(a + b, 5, 8);
    expectVector(b - a, 3, 4);
    EXPECT_EQ(a.dotProduct(b), 16);
    EXPECT_EQ(b.magnitudeSquared(), 52);
    // The output may be one of the inputs: a becomes a minus b.
    OxVecSub(a, b, a);
    expectVector(a, -3, -4);
    OxGfxVector2D v(0, 2);
    // Negating 0 gives -0, which compares equal to 0, so signbit is the only way to see it.
    OxVecNeg(v, v);
    EXPECT_TRUE(std::signbit(v.x()));
    EXPECT_EQ(v.y(), -2);
    OxVecScale(v, 2, v);
    expectVector(v, 0, -4);
    EXPECT_TRUE(OxGfxVector2D().magnitudeIsZero());
    // The default tolerance rejects a length of 1e-9, and a tolerance of 1e-8 accepts it.
    EXPECT_FALSE(OxGfxVector2D(1e-9, 0).magnitudeIsZero());
    EXPECT_TRUE(OxGfxVector2D(1e-9, 0).magnitudeIsZero(1e-8));
    EXPECT_TRUE(OxGfxVector2D(1, 2).approxEq(OxGfxVector2D(1.05, 1.95), 0.1));
    EXPECT_FALSE(OxGfxVector2D(1, 2).approxEq(OxGfxVector2D(1.2, 2), 0.1));
}

TEST(GfxVector2D, TextForms) {
    // string() prints six significant digits in the %g style (0.333333, 2e+06), while operator<<
    // uses its own bracketed layout.
    EXPECT_STREQ(OxGfxVector2D(0.5, 2).string().c_str(), "{0.5, 2}");
    EXPECT_STREQ(OxGfxVector2D(1.0 / 3, 2e6).string().c_str(), "{0.333333, 2e+06}");
    std::ostringstream out;
    out << OxGfxVector2D(0.5, -1);
    EXPECT_EQ(out.str(), "[ x= 0.5 y= -1 ]");
}

}  // namespace
