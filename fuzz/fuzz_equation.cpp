// Feeds arbitrary text to the expression evaluator: every input must end, with
// a number or not-a-number, whatever x is.

#include <cstddef>
#include <cstdint>
#include <string>

#include "tessik/utils/Equation.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    tessik::Equation equation(std::string(reinterpret_cast<const char*>(data), size));
    (void)equation.evaluate(0);
    (void)equation.evaluate(-3.5);
    (void)equation.evaluate(1e-9);
    return 0;
}
