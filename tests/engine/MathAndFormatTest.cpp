/*
 * Checks the engine's small value helpers against worked numbers: smoothing and rounding, text
 * templates, colour parsing, Unicode conversion and random ranges. The tests need no running
 * engine and share no fixture. Most compare a single call with a known result, concentrating on
 * limits, ties and malformed input; the random test draws many times and checks bounds instead.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <tuple>
#include <vector>

#include "engine/Color.h"
#include "engine/Format.h"
#include "engine/Mathf.h"
#include "engine/Random.h"
#include "engine/Rect.h"
#include "engine/SeededRandom.h"
#include "engine/Unicode.h"

namespace plimo::test {
namespace {

using engine::Format;
using engine::Mathf;

TEST(Mathf, SmoothDampMatchesTheCriticallyDampedSpring) {
    // omega = 2, x = 0.2, exp = 1 / (1 + x + 0.48 x^2 + 0.235 x^3) = 0.81894...
    float velocity = 0;
    // The step is omega * -10 * 0.1 = -2, so the result is 10 + (-10 - 2) * 0.81894, about 0.1726,
    // and the new velocity is 4 * 0.81894, about 3.2758. The call updates velocity in place, which
    // is why it is set back to 0 before each independent case.
    float out = Mathf::SmoothDamp(0.f, 10.f, velocity, 1.f, Mathf::Infinity, 0.1f);
    EXPECT_NEAR(out, 0.1726375f, 1e-5f);
    EXPECT_NEAR(velocity, 3.2757907f, 1e-5f);
    // Clamped by the maximum speed: the change is at most maxSpeed * smoothTime = 2.
    velocity = 0;
    out = Mathf::SmoothDamp(0.f, 10.f, velocity, 1.f, 2.f, 0.1f);
    // The clamp puts the working target 2 ahead instead of 10. From there the distance is -2 and
    // the step 2 * -2 * 0.1 = -0.4, which gives about 0.0345.
    EXPECT_NEAR(out, 2.f + (-2.f - 0.4f) * 0.8189472f, 1e-5f);
    // Never overshoots, however large the step.
    velocity = 0;
    out = Mathf::SmoothDamp(0.f, 1.f, velocity, 0.01f, Mathf::Infinity, 10.f);
    EXPECT_LE(out, 1.f);
    EXPECT_NEAR(out, 1.f, 1e-4f);
    engine::Vec3 v{};
    // Movement along x alone must match the scalar result above.
    engine::Vec3 p = Mathf::SmoothDamp(engine::Vec3{0, 0, 0}, engine::Vec3{10, 0, 0}, v, 1.f,
                                       Mathf::Infinity, 0.1f);
    EXPECT_NEAR(p.x, 0.1726375f, 1e-5f);
}

TEST(Mathf, RoundingHalvesGoToTheEvenNeighbour) {
    // Ties go both ways: 2.5 falls to 2 while 3.5 rises to 4. For -0.5 a negative zero passes as
    // well, since it compares equal to 0.
    const std::vector<std::pair<double, double>> cases{
        {0.5, 0},   {1.5, 2},   {2.5, 2},    {3.5, 4},    {-0.5, 0},
        {-1.5, -2}, {-2.5, -2}, {2.4999, 2}, {2.5001, 3}, {7, 7}};
    for (auto [in, expected] : cases)
        EXPECT_EQ(Mathf::RoundHalfEven(in), expected) << in;
}

TEST(Mathf, HelpersKeepTheirEdgeSemantics) {
    EXPECT_TRUE(Mathf::Approximately(1.f, 1.f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.f, 1.0001f));
    // Near zero a purely relative tolerance would shrink to nothing, so this tiny value passes
    // only with an absolute floor.
    EXPECT_TRUE(Mathf::Approximately(0.f, 1e-45f));
    // Wraps upwards, 2 - 0.5 = 1.5, where std::fmod would keep the negative sign.
    EXPECT_FLOAT_EQ(Mathf::Repeat(-0.5f, 2.f), 1.5f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, 10, 3), 3);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(9, 10, 3), 10);
    // Counter-clockwise is positive: turning from up to left gives 90, from up to right -90.
    EXPECT_NEAR(engine::Vec2::SignedAngle({0, 1}, {-1, 0}), 90.f, 1e-4f);
    EXPECT_NEAR(engine::Vec2::SignedAngle({0, 1}, {1, 0}), -90.f, 1e-4f);
    engine::Rect r{0, 0, 10, 5};
    EXPECT_TRUE(r.Contains({0, 0}));
    EXPECT_FALSE(r.Contains({10, 2}));  // far edges are outside
    EXPECT_FALSE(r.Contains({2, 5}));
}

TEST(Format, CompositeFormattingTable) {
    struct Case {
        std::string pattern;
        std::vector<Format::Arg> args;
        std::string expected;
    };
    // Ties here round away from zero, unlike RoundHalfEven: 1234.5 gives 1,235, 0.125 gives 0.13
    // and 2.25 gives 2.3. In the alignment case a positive width pads on the left and a negative
    // one on the right.
    const std::vector<Case> cases{
        {"{0}층", {3LL}, "3층"},
        {"{0} m", {12.5}, "12.5 m"},
        {"+{0:N0}", {1234567LL}, "+1,234,567"},
        {"{0:N0}", {1234.5}, "1,235"},
        {"{0:N0}", {-999.4}, "-999"},
        {"{0:00}:{1:00}", {5LL, 7LL}, "05:07"},
        {"{0:0.##}", {1.5}, "1.5"},
        {"{0:0.##}", {2.0}, "2"},
        {"{0:0.##}", {0.125}, "0.13"},
        {"{3:0}", {0LL, 0LL, 0LL, 41.6}, "42"},
        {"{0:F1}", {2.25}, "2.3"},
        {"{1} {0}", {std::string("a"), std::string("b")}, "b a"},
        {"{{literal}} {0}", {1LL}, "{literal} 1"},
        {"{0,4}|{1,-3}|", {7LL, 8LL}, "   7|8  |"},
        // Templates that do not fit come back unformatted.
        {"{1}", {1LL}, "{1}"},
        {"{0", {1LL}, "{0"},
        {"x}", {}, "x}"},
        {"{a}", {1LL}, "{a}"},
        {"{0:Q}", {1LL}, "{0:Q}"},
        // A width of a million or more, as a broken text might hold.
        {"{0,1000000}", {1LL}, "{0,1000000}"},
        {"{0,-99999999999}", {1LL}, "{0,-99999999999}"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Format::Composite(c.pattern, c.args), c.expected) << c.pattern;
    EXPECT_EQ(Format::Apply("{0}/{1}", 3, 4.5f), "3/4.5");
}

TEST(Color, HtmlParsing) {
    EXPECT_EQ(engine::Color::ParseHtml("#FF0000"), (engine::Color{1, 0, 0, 1}));
    // The four-digit form doubles each digit and ends with alpha, so f00f means ff0000ff.
    EXPECT_EQ(engine::Color::ParseHtml("#f00f"), (engine::Color{1, 0, 0, 1}));
    auto c = engine::Color::ParseHtml("#97354e80");
    ASSERT_TRUE(c);
    EXPECT_NEAR(c->a, 128 / 255.f, 1e-6f);
    EXPECT_EQ(engine::Color::ParseHtml("white"), engine::Color::White());
    EXPECT_FALSE(engine::Color::ParseHtml("#12345"));
    EXPECT_FALSE(engine::Color::ParseHtml("#GG0000"));
    EXPECT_FALSE(engine::Color::ParseHtml(""));
}

TEST(Unicode, Utf16UnitsAndWhiteSpace) {
    std::u16string units = engine::Unicode::ToUtf16("가a😀");
    ASSERT_EQ(units.size(), 4u);  // the emoji is a surrogate pair
    EXPECT_EQ(units[0], u'가');
    EXPECT_EQ(engine::Unicode::ToUtf8(units), "가a😀");
    EXPECT_TRUE(engine::Unicode::IsWhiteSpace(U'\u3000'));
    EXPECT_FALSE(engine::Unicode::IsWhiteSpace(U'가'));
    // A three-byte sequence cut short: each of its two bytes becomes one replacement character.
    EXPECT_EQ(engine::Unicode::CodePoints("\xE0\x80"), std::u32string(2, 0xFFFD));
}

TEST(Random, RangesKeepTheirBounds) {
    engine::Random::Seed(99);
    bool sawMin = false, sawMaxMinusOne = false;
    // The integer range leaves out its upper bound and the float range may include it. With 20000
    // draws from three integers, missing 2 or 4 by chance is practically impossible.
    for (int i = 0; i < 20000; ++i) {
        int v = engine::Random::Range(2, 5);
        ASSERT_GE(v, 2);
        ASSERT_LT(v, 5);
        sawMin |= v == 2;
        sawMaxMinusOne |= v == 4;
        float f = engine::Random::Range(15.f, 30.f);
        ASSERT_GE(f, 15.f);
        ASSERT_LE(f, 30.f);
        // The margin above 1 allows for float rounding on the circle's edge.
        ASSERT_LE(engine::Random::InsideUnitCircle().SqrMagnitude(), 1.0001f);
    }
    EXPECT_TRUE(sawMin && sawMaxMinusOne);
    EXPECT_EQ(engine::Random::Range(7, 7), 7);
    // The widest non-negative span must not overflow into a negative result.
    EXPECT_EQ(engine::Random::Range(0, 2147483647) >= 0, true);

    // Equal seeds must give the same sequence, with values from 0 up to but not including 1.
    engine::SeededRandom a(5), b(5);
    for (int i = 0; i < 100; ++i) {
        double d = a.NextDouble();
        ASSERT_EQ(d, b.NextDouble());
        ASSERT_GE(d, 0.0);
        ASSERT_LT(d, 1.0);
    }
}

}  // namespace
}  // namespace plimo::test
