/*
 * Evaluates an expression by shrinking a working copy of its text. evaluateText first lets
 * reduceOneCall replace function calls one at a time, then substituteNames put numbers in place of
 * names, then reducePiece collapse each parenthesised group and at last the whole line. Calls must
 * go before names, since substitution would take the first letter of "exp" for the constant e. Any
 * helper that meets something it cannot handle answers nullopt, which passes straight up to
 * evaluate, the one place that logs it and turns it into NaN.
 */
#include "tessik/utils/Equation.hpp"

#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/Clock.hpp"
#include "platform/runtime/Runtime.hpp"
#include "tessik/debugger/Tracer.hpp"
#include "tessik/utils/NumberText.hpp"

namespace tessik {
namespace {

// Results closer to zero than half of the last decimal go back into the text as zero.
constexpr int WRITE_BACK_DECIMALS = 20;
// From here on a fixed-point text would need an exponent.
constexpr double LARGEST_PLAIN = 1e21;

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
// Characters that end an operand: an operand right after one lacks its operator.
bool endsOperand(char c) {
    // Letters are left out because the character tested is never one: names are scanned back to
    // their first letter, or have already been replaced by numbers.
    return isDigit(c) || c == '.' || c == ')';
}
// Letters count here, since a name may directly follow a call, as in "abs(1)x". A minus does not,
// because after an operand it is an operator.
bool startsOperand(char c) {
    return isDigit(c) || c == '.' || c == '(' || isLetter(c);
}

// The grammar's number: an optional minus, digits, optionally a point and digits.
bool isNumberForm(std::string_view t) {
    // Accepts "-0.5" and "12"; refuses ".5", "5.", "--3", "+3", a lone minus and the empty text.
    std::size_t i = 0;
    if (i < t.size() && t[i] == '-') ++i;
    const std::size_t intStart = i;
    while (i < t.size() && isDigit(t[i])) ++i;
    if (i == intStart) return false;
    if (i < t.size() && t[i] == '.') {
        const std::size_t fracStart = ++i;
        while (i < t.size() && isDigit(t[i])) ++i;
        if (i == fracStart) return false;
    }
    return i == t.size();
}

// A computed value as it goes back into the text: 20 decimals, never an exponent.
std::optional<std::string> writeBack(double v) {
    // Infinity and NaN stop here, so they never enter the text: 1/0 and sqrt(-1) both fail the
    // whole evaluation.
    if (!std::isfinite(v) || std::fabs(v) >= LARGEST_PLAIN) return std::nullopt;
    return NumberText::toFixed(v, WRITE_BACK_DECIMALS);
}

// Passes a value through its written form, so a result used within a piece has the same precision
// as one put back into the text, and a non-finite one fails before the next operator can use it.
std::optional<double> rounded(double v) {
    auto text = writeBack(v);
    if (!text) return std::nullopt;
    return NumberText::toNumber(*text);
}

// Halves go up, towards positive infinity: 2.5 gives 3, and -2.5 gives -2 (floor -3, remainder
// 0.5), where std::round would give -3.
double roundHalfUp(double v) {
    double r = std::floor(v);
    if (v - r >= 0.5) r += 1;
    return r;
}

// The runtime's random source, so a headless run repeats; a fixed one without a runtime.
double nextRandom() {
    if (platform::Runtime* runtime = platform::Runtime::currentOrNull()) return runtime->random();
    static platform::RandomSource fallback;
    return fallback.next();
}

std::optional<double> callFunction(std::string_view name, const std::vector<double>& a) {
    const std::size_t n = a.size();
    if (name == "max" || name == "min") {
        if (n == 0) return std::nullopt;
        double r = a[0];
        for (double v : a) {
            // std::fmax and std::fmin would drop a NaN in favour of the other operand, so it is
            // caught first.
            if (std::isnan(v)) return std::nullopt;
            r = name == "max" ? std::fmax(r, v) : std::fmin(r, v);
        }
        return r;
    }
    // Arguments beyond those a function takes are ignored, as the platform's maths functions do.
    if (name == "pow") {
        if (n < 2) return std::nullopt;
        return std::pow(a[0], a[1]);
    }
    if (n < 1) return std::nullopt;
    const double v = a[0];
    if (name == "abs") return std::fabs(v);
    if (name == "acos") return std::acos(v);
    if (name == "asin") return std::asin(v);
    if (name == "atan") return std::atan(v);
    if (name == "ceil") return std::ceil(v);
    if (name == "cos") return std::cos(v);
    if (name == "exp") return std::exp(v);
    if (name == "floor") return std::floor(v);
    if (name == "log") return std::log(v);
    // The argument is required but not used: random(0) works, while random() is refused as an
    // empty call.
    if (name == "random") return nextRandom();
    if (name == "round") return roundHalfUp(v);
    if (name == "sin") return std::sin(v);
    if (name == "sqrt") return std::sqrt(v);
    if (name == "tan") return std::tan(v);
    return std::nullopt;
}

std::optional<double> applyOperator(double a, char op, double b) {
    switch (op) {
        case '^':
            return std::pow(a, b);
        case '*':
            return a * b;
        case '/':
            return a / b;
        case '%':
            // The result takes the sign of the left operand: -7 % 3 is -1.
            return std::fmod(a, b);
        case '+':
            return a + b;
        case '-':
            return a - b;
    }
    return std::nullopt;
}

// Reduces a piece without parentheses: every "^", then "*" "/" "%", then "+" "-",
// leftmost first within each stage.
std::optional<double> reducePiece(std::string_view piece) {
    std::vector<double> values;
    std::vector<char> ops;
    std::size_t i = 0;
    while (true) {
        // An operand: its signs (each minus flips it; "--3" is 3), then the number.
        bool negative = false;
        // Signs belong to the number and bind tighter than any operator: -2^2 is 4, and 5--3 is 8.
        // Negative results written back into the text rely on this.
        while (i < piece.size() && piece[i] == '-') {
            negative = !negative;
            ++i;
        }
        const std::size_t start = i;
        while (i < piece.size() && (isDigit(piece[i]) || piece[i] == '.')) ++i;
        const std::string_view number = piece.substr(start, i - start);
        // Also catches an empty operand, as in "2+" or "()".
        if (!isNumberForm(number)) return std::nullopt;
        const double v = NumberText::toNumber(number);
        values.push_back(negative ? -v : v);
        if (i == piece.size()) break;
        const char op = piece[i];
        if (op != '^' && op != '*' && op != '/' && op != '%' && op != '+' && op != '-') return std::nullopt;
        ops.push_back(op);
        ++i;
    }
    // There is always one more value than operators, so values[k + 1] exists. For 2+3*4 the second
    // stage skips "+", merges 3 and 4 into 12 and leaves {2, 12} with "+", which the last stage
    // turns into 14.
    for (std::string_view stage : {std::string_view("^"), std::string_view("*/%"), std::string_view("+-")}) {
        std::size_t k = 0;
        while (k < ops.size()) {
            if (stage.find(ops[k]) == std::string_view::npos) {
                ++k;
                continue;
            }
            auto r = applyOperator(values[k], ops[k], values[k + 1]);
            if (!r) return std::nullopt;
            auto v = rounded(*r);
            if (!v) return std::nullopt;
            // k stays where it is, because the merged value is the left operand of the operator
            // that moves into this place: 8/4*2 becomes 2*2, then 4.
            values[k] = *v;
            values.erase(values.begin() + static_cast<std::ptrdiff_t>(k) + 1);
            ops.erase(ops.begin() + static_cast<std::ptrdiff_t>(k));
        }
    }
    return values.front();
}

// Declared early because reduceOneCall evaluates its arguments with it. Such an argument holds no
// parenthesis, so the nested run finds no call of its own and the recursion goes one level deep.
std::optional<double> evaluateText(std::string_view source, double x);

// Step 2: replaces the leftmost call whose argument list holds no parenthesis.
// Answers false when there is none; nullopt when the call is outside the grammar.
std::optional<bool> reduceOneCall(std::string& t, double x) {
    for (std::size_t open = 1; open < t.size(); ++open) {
        if (t[open] != '(' || !isLetter(t[open - 1])) continue;
        // Looks for either parenthesis: an opening one first means something is nested inside. In
        // "max(1,abs(-2))" max is passed over, abs is replaced, and the next round can take max.
        const std::size_t close = t.find_first_of("()", open + 1);
        if (close == std::string::npos) return std::nullopt;
        if (t[close] == '(') continue;  // not innermost
        std::size_t nameStart = open;
        while (nameStart > 0 && isLetter(t[nameStart - 1])) --nameStart;
        const std::string name = t.substr(nameStart, open - nameStart);
        if (nameStart > 0 && endsOperand(t[nameStart - 1])) return std::nullopt;
        if (close + 1 < t.size() && startsOperand(t[close + 1])) return std::nullopt;

        std::vector<double> args;
        std::size_t from = open + 1;
        while (true) {
            const std::size_t comma = t.find(',', from);
            // The comma found may lie beyond this call, so it counts only before the closing
            // parenthesis. With nothing nested inside, each comma up to there separates two
            // arguments.
            const std::size_t end = comma == std::string::npos || comma > close ? close : comma;
            const std::string_view arg = std::string_view(t).substr(from, end - from);
            if (arg.empty()) return std::nullopt;
            auto v = evaluateText(arg, x);
            if (!v) return std::nullopt;
            args.push_back(*v);
            if (end == close) break;
            from = end + 1;
        }
        auto r = callFunction(name, args);
        if (!r) return std::nullopt;
        auto text = writeBack(*r);
        if (!text) return std::nullopt;
        t.replace(nameStart, close + 1 - nameStart, *text);
        return true;
    }
    return false;
}

// Step 3: x, pi and e in one pass; any other name is outside the grammar.
std::optional<std::string> substituteNames(const std::string& t, double x) {
    std::string out;
    out.reserve(t.size());
    std::size_t i = 0;
    while (i < t.size()) {
        double value = 0;
        std::size_t length = 1;
        // Tested before the single letters, as it takes two characters.
        if (t.compare(i, 2, "pi") == 0) {
            value = std::numbers::pi;
            length = 2;
        } else if (t[i] == 'x') {
            value = x;
        } else if (t[i] == 'e') {
            value = std::numbers::e;
        } else if (isLetter(t[i])) {
            return std::nullopt;
        } else {
            out += t[i++];
            continue;
        }
        // Refuses "2x" or "(1)x". Two names in a row, as in "xe", are caught here as well, on the
        // second one's turn, which is why the test below looks for no letters.
        if (!out.empty() && endsOperand(out.back())) return std::nullopt;
        if (i + length < t.size() && (isDigit(t[i + length]) || t[i + length] == '.' || t[i + length] == '('))
            return std::nullopt;
        const std::string text = NumberText::toPlainText(value);
        if (text.empty()) return std::nullopt;
        out += text;
        i += length;
    }
    return out;
}

std::optional<double> evaluateText(std::string_view source, double x) {
    std::string t;
    t.reserve(source.size());
    for (char c : source)
        if (c != ' ') t += c;
    // An expression that is empty or only spaces counts as 0, not as a failure.
    if (t.empty()) return 0.0;
    // A plain number is read directly and so skips the rounding to 20 decimals.
    if (isNumberForm(t)) return NumberText::toNumber(t);

    while (true) {
        auto progressed = reduceOneCall(t, x);
        if (!progressed) return std::nullopt;
        if (!*progressed) break;
    }

    auto substituted = substituteNames(t, x);
    if (!substituted) return std::nullopt;
    t = std::move(*substituted);

    while (!isNumberForm(t)) {
        const std::size_t close = t.find(')');
        std::size_t open = std::string::npos;
        if (close == std::string::npos) {
            if (t.find('(') != std::string::npos) return std::nullopt;
        } else {
            // The first closing parenthesis and the nearest opening one before it enclose an
            // innermost group. In "2*(1+(3-1))" that is 3-1, then 1+2, and with no parentheses
            // left the whole text 2*3 gives 6.
            open = t.rfind('(', close);
            if (open == std::string::npos) return std::nullopt;
        }
        const bool whole = close == std::string::npos;
        const std::size_t from = whole ? 0 : open + 1;
        const std::size_t to = whole ? t.size() : close;
        if (!whole) {
            if (open > 0 && endsOperand(t[open - 1])) return std::nullopt;
            if (close + 1 < t.size() && startsOperand(t[close + 1])) return std::nullopt;
        }
        auto r = reducePiece(std::string_view(t).substr(from, to - from));
        if (!r) return std::nullopt;
        auto text = writeBack(*r);
        if (!text) return std::nullopt;
        const std::string before = t;
        if (whole)
            t = *text;
        else
            t.replace(open, close + 1 - open, *text);
        if (t == before) return std::nullopt;  // a pass that changes nothing never ends
    }
    return NumberText::toNumber(t);
}

}  // namespace

// equationStr itself is left unchanged, so one object can be evaluated for many values of x; a
// failing expression logs a line on each call.
double Equation::evaluate(double x) {
    m_x = x;
    auto r = evaluateText(equationStr, m_x);
    if (!r) {
        Tracer::traceLog("Cannot evaluate the expression \"" + equationStr + "\"; answering NaN.", LOG_NAME);
        return NAN;
    }
    return *r;
}

}  // namespace tessik
