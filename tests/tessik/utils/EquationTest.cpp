/*
 * Runs expression texts through Equation and compares the results with known numbers, or expects
 * NaN where the text can't be evaluated. LogCapture shows that such a failure also logs exactly
 * one line. The last test reassigns the text of a living Equation, which the next evaluation must
 * pick up.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tessik/support/LogCapture.hpp"
#include "tessik/utils/Equation.hpp"

namespace tessik {
namespace {

struct Case {
    const char* text;
    double x;
    double value;
};

TEST(EquationTest, Evaluates) {
    // Several rows pin the operator rules. A leading minus binds tighter than the power, so -2^2
    // is (-2)^2 = 4, while 3-2^2 is 3-4 = -1. Powers group from the left: 2^3^2 is 8^2 = 64, not
    // 2^9 = 512. Halves round upwards, so -2.5 gives -2.
    const Case cases[] = {
        {"2+3*4", 0, 14},
        {"(2+3)*4", 0, 20},
        {"7%3", 0, 1},
        {"-7%3", 0, -1},
        {"3-2^2", 0, -1},
        {"-2^2", 0, 4},
        {"2*-3", 0, -6},
        {"5-2*-3", 0, 11},
        {"2^3^2", 0, 64},
        {"8/2/2", 0, 2},
        {"max(1,x,3)", 5, 5},
        {"min(4, x)", -1.5, -1.5},
        {"sqrt(x*x+16)", 3, 5},
        {"sin(pi/2)", 0, 1},
        {"round(-2.5)", 0, -2},
        {"round(2.5)", 0, 3},
        {"cos(sin(x))", 0, 1},
        {"pow(2, abs(-3))", 0, 8},
        {"abs(-1, 2)", 0, 1},  // extra arguments are ignored
        {"pow(2, 3, 4)", 0, 8},
        {"sqrt(x, -1)", 9, 3},
        {"floor(e)+ceil(0.1)", 0, 3},
        {"x", 7.25, 7.25},
        {"x", 0.1 + 0.2, 0.1 + 0.2},  // substituted in its shortest form, not rounded
        {"2 * ( x - 1 )", 4, 6},
        {"-(2+3)", 0, -5},
        {"-x", -3, 3},
        {"5-x", -3, 8},
        {"x*2", 1e-7, 2e-7},
        {"   ", 0, 0},
        {"", 0, 0},
        {"42", 0, 42},
        {"0.00000000000000000000001*1", 0, 0},    // written back with 20 decimals
        {"0.00000000000000000000001", 0, 1e-23},  // a plain number comes back as it is
        {"((1+2)*(3+4))", 0, 21},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(Equation(c.text).evaluate(c.x), c.value, 1e-12) << c.text;
    }
}

TEST(EquationTest, TextOutsideTheGrammarEndsAsNaN) {
    // Forms accepted elsewhere, such as 2x, .5+1 and 1e5, are rejected here, and 1/0 ends as NaN
    // rather than infinity.
    const char* cases[] = {"y",        "X",      "2x3",      "2x",           ".5+1",   "abs()",
                           "abs((2))", "foo(2)", "sqrt(-1)", "1/0",          "(1+2",   "1+2)",
                           "2(3)",     "(2)(3)", "1+",       "*2",           "pow(2)", "1e5",
                           "Infinity", "10^30",  "2^^3",     "sin(x)cos(x)", "1,2",    "---"};
    for (const char* text : cases) {
        // A new capture for each text keeps the count of one from including lines of earlier
        // texts.
        test::LogCapture log;
        EXPECT_TRUE(std::isnan(Equation(text).evaluate(1))) << text;
        EXPECT_EQ(log.lines().size(), 1u) << text;
    }
    EXPECT_TRUE(std::isnan(Equation("x+1").evaluate(NAN)));
}

TEST(EquationTest, TextMayBeReplacedBetweenEvaluations) {
    Equation eq("x*2");
    EXPECT_EQ(eq.evaluate(3), 6);
    eq.equationStr = "x+2";
    EXPECT_EQ(eq.evaluate(3), 5);
    // The random result is checked only against its half-open range, 0 included and 1 excluded.
    const double r = Equation("random(1)").evaluate();
    EXPECT_GE(r, 0);
    EXPECT_LT(r, 1);
}

}  // namespace
}  // namespace tessik
