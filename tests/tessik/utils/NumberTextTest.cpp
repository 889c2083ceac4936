/*
 * Checks NumberText in both directions: text to double, double to wrapped 32-bit integers, and
 * double to shortest, plain or fixed-decimal text. Tables hold the ordinary and boundary inputs,
 * with the non-finite texts and fixed-decimal results checked separately.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tessik/utils/NumberText.hpp"

namespace tessik {
namespace {

TEST(NumberTextTest, ReadsTextAsNumber) {
    struct Case {
        const char* text;
        double value;
    } cases[] = {{"", 0},      {"  42 ", 42}, {"-3.5", -3.5}, {"1e3", 1000}, {"2.5E-1", 0.25},
                 {"0x1F", 31}, {".5", 0.5},   {"5.", 5},      {"+7", 7},     {"\t\n0x10 ", 16}};
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(NumberText::toNumber(c.text), c.value) << c.text;
    }
    EXPECT_TRUE(std::isinf(NumberText::toNumber("-Infinity")));
    // The whole text must form one number, so a valid start as in "1 2" or "1e" isn't enough. A
    // sign is accepted before decimals but not before hex digits.
    for (const char* bad : {"abc", "1,5", "0x", "1e", "--1", "1 2", ".", "-0x10"})
        EXPECT_TRUE(std::isnan(NumberText::toNumber(bad))) << bad;
}

TEST(NumberTextTest, ThirtyTwoBitConversionsTruncateAndWrap) {
    // Fractions are cut toward zero, then the value wraps modulo 2^32: -3.9 becomes -3, which is
    // 4294967293 unsigned. 2^31 doesn't fit the signed range and turns into -2147483648. NaN and
    // infinity give 0.
    struct Case {
        double value;
        std::int32_t asInt;
        std::uint32_t asUint;
    } cases[] = {{3.9, 3, 3},
                 {-3.9, -3, 4294967293u},
                 {4294967296.0 + 5, 5, 5},
                 {2147483648.0, -2147483648, 2147483648u},
                 {std::numeric_limits<double>::quiet_NaN(), 0, 0},
                 {std::numeric_limits<double>::infinity(), 0, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(NumberText::toInt32(c.value), c.asInt) << c.value;
        EXPECT_EQ(NumberText::toUint32(c.value), c.asUint) << c.value;
    }
}

TEST(NumberTextTest, ShortestText) {
    // The two texts differ only when the shortest form uses an exponent, as for 1e21 and 1.5e-7;
    // plain text writes out the digits. Negative zero loses its sign in both.
    struct Case {
        double value;
        const char* text;
        const char* plain;
    } cases[] = {{0, "0", "0"},
                 {-0.0, "0", "0"},
                 {42, "42", "42"},
                 {0.1 + 0.2, "0.30000000000000004", "0.30000000000000004"},
                 {-2.5, "-2.5", "-2.5"},
                 {1e21, "1e+21", "1000000000000000000000"},
                 {1.5e-7, "1.5e-7", "0.00000015"},
                 {0.000001, "0.000001", "0.000001"},
                 {123456789012345680000.0, "123456789012345680000", "123456789012345680000"}};
    for (const auto& c : cases) {
        EXPECT_EQ(NumberText::toText(c.value), c.text);
        EXPECT_EQ(NumberText::toPlainText(c.value), c.plain);
    }
    EXPECT_EQ(NumberText::toText(std::nan("")), "NaN");
    EXPECT_EQ(NumberText::toText(-INFINITY), "-Infinity");
    EXPECT_EQ(NumberText::toFixed(-6, 3), "-6.000");
    // The value rounds to zero at 20 decimals, and the minus sign goes with it.
    EXPECT_EQ(NumberText::toFixed(-1e-25, 20), "0.00000000000000000000");
}

}  // namespace
}  // namespace tessik
