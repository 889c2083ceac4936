#pragma once
// Timing helpers the benchmark programs share.

#include <chrono>

namespace bench {

// The mean time of one call of fn(i), for i from 0 to calls - 1, in microseconds.
template <class Fn>
double microsPerCall(int calls, Fn&& fn) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < calls; ++i) fn(i);
    const std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - start;
    return spent.count() / calls;
}

}  // namespace bench
