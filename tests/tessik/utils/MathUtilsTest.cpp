/*
 * Pins the numeric results of MathUtils and BitFlags32 with fixed inputs, mainly where truncation,
 * rounding direction and 32-bit wrapping decide the answer. The functions are called directly and
 * the flags are a local object, so no setup is needed.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <numbers>

#include "tessik/utils/BitFlags32.hpp"
#include "tessik/utils/MathUtils.hpp"

namespace tessik {
namespace {

TEST(MathUtilsTest, IntegerHalvesTruncateThenRoundDown) {
    // The order of steps shows with negatives: -2.9 truncates to -2 and halves to -1, whereas
    // halving first gives -1.45, which rounds down to -2.
    struct Case {
        double value;
        std::int32_t half;
    } cases[] = {{29, 14}, {29.9, 14}, {3, 1}, {-3, -2}, {-2.9, -1}, {0, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(MathUtils::integerHalf(c.value), c.half) << c.value;
    }
}

TEST(MathUtilsTest, AngleFactorsAreTheTunedConstants) {
    EXPECT_DOUBLE_EQ(MathUtils::degreesToRadians(180), 3.14159265);
    // The exact comparison pins a factor that leaves pi about 4e-8 short of 180 degrees, so a more
    // precise constant would fail here.
    EXPECT_EQ(MathUtils::radiansToDegrees(std::numbers::pi), 179.99999995890067);
}

TEST(MathUtilsTest, IntegerFunctions) {
    EXPECT_EQ(MathUtils::floorPos(-2.5), -2);
    EXPECT_EQ(MathUtils::roundPos(2.5), 3);
    EXPECT_EQ(MathUtils::roundPos(-2.5), -2);
    EXPECT_EQ(MathUtils::distanceSqUint(0.9, 0, 3.9, 4), 25u);
    EXPECT_EQ(MathUtils::distanceSqUint(0, 0, 65536, 0), 0u);  // 2^32 wraps
    EXPECT_EQ(MathUtils::modulusInt(13, 8), 5);
    EXPECT_EQ(MathUtils::modulusInt(-1, 8), 7);
    // The fraction is dropped before wrapping: -1.5 becomes -1, then 7, not 6.5.
    EXPECT_EQ(MathUtils::modulusNum(-1.5, 8), 7);
    EXPECT_EQ(MathUtils::modulusUint(13, 8), 5u);
    // The lowest value has no positive counterpart in 32 bits, so negating it wraps back to
    // itself.
    const std::int32_t lowest = std::numeric_limits<std::int32_t>::min();
    EXPECT_EQ(MathUtils::absInt(-5), 5);
    EXPECT_EQ(MathUtils::absInt(lowest), lowest);
    EXPECT_EQ(MathUtils::signSwapInt(5), -5);
    EXPECT_EQ(MathUtils::signSwapInt(lowest), lowest);
    EXPECT_EQ(MathUtils::signSwapNum(-3.7), 3);
    EXPECT_TRUE(MathUtils::isEven(-4));
    EXPECT_TRUE(MathUtils::isOdd(-3));
    EXPECT_EQ(MathUtils::absNum(-0.5), 0.5);
}

TEST(MathUtilsTest, VectorFunctions) {
    // The dot product 8 over the squared length 16 gives 0.5, and half of (4, 0) is (2, 0).
    EXPECT_EQ(MathUtils::project(Vector2(2, 3), Vector2(4, 0)), Vector2(2, 0));
    EXPECT_EQ(MathUtils::crossProduct(Vector2(1, 0), Vector2(0, 1)), 1);
    EXPECT_EQ(MathUtils::lerp(Vector2(0, 0), Vector2(10, -10), 0.25), Vector2(2.5, -2.5));
    EXPECT_EQ(MathUtils::reflect(Vector2(1, -1), Vector2(0, 1)), Vector2(1, 1));
}

TEST(BitFlags32Test, TestFlagsAsksForAnyBit) {
    BitFlags32 flags;
    flags.setFlags(2);
    EXPECT_TRUE(flags.testFlags(3));
    flags.resetFlags(2);
    EXPECT_FALSE(flags.testFlags(3));
    flags.setFlags(0xFFFFFFFFu);
    flags.reset();
    EXPECT_EQ(flags.getFlags(), 0u);
}

}  // namespace
}  // namespace tessik
