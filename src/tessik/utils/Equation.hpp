#pragma once
// An arithmetic expression in one variable x, kept as text and evaluated for a
// given x by rewriting the text until it reads as one number: calls first
// (innermost first), then x, pi and e, then groups, each piece by "^", then
// "*" "/" "%", then "+" "-", always leftmost first (so 2^3^2 is 64). Every value
// written back is rounded to 20 decimal places.
//
// Text outside that grammar (unknown names, capitals, two operands without an
// operator, empty calls, unbalanced parentheses, values that are not finite or
// need an exponent) evaluates to not-a-number, with a log line.

#include <string>
#include <string_view>

namespace tessik {

class Equation {
  public:
    static constexpr std::string_view LOG_NAME = "Equation";

    std::string equationStr;

    explicit Equation(std::string text = {}) : equationStr(std::move(text)) {}

    double evaluate(double x = 0);

  private:
    double m_x = 0;
};

}  // namespace tessik
