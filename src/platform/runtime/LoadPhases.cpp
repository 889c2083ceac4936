/*
 * Charges the time between clock reads to the innermost scope of each thread, in totals that all
 * threads share. Scopes must end in reverse order of their start, on the thread that opened them,
 * as each destructor makes its outer scope the innermost again.
 */
#include "platform/runtime/LoadPhases.hpp"

#include <atomic>
#include <chrono>

namespace platform {

namespace {

std::array<std::atomic<long long>, LOAD_PHASE_COUNT> g_spentNs{};
thread_local LoadPhaseScope* t_innermost = nullptr;

long long nowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void charge(LoadPhase phase, long long ns) {
    g_spentNs[static_cast<int>(phase)].fetch_add(ns, std::memory_order_relaxed);
}

}  // namespace

LoadPhaseScope::LoadPhaseScope(LoadPhase phase) : m_outer(t_innermost), m_phase(phase), m_startNs(nowNs()) {
    // The outer scope pauses while this one runs.
    if (m_outer) {
        charge(m_outer->m_phase, m_startNs - m_outer->m_startNs);
    }
    t_innermost = this;
}

LoadPhaseScope::~LoadPhaseScope() {
    const long long now = nowNs();
    charge(m_phase, now - m_startNs);
    // Restarts the outer scope's count, so nested time is not charged twice: an outer scope from 0
    // to 50 around an inner one from 10 to 30 gets 10 + 20.
    if (m_outer) m_outer->m_startNs = now;
    t_innermost = m_outer;
}

std::array<double, LOAD_PHASE_COUNT> loadPhaseTimesMs() {
    std::array<double, LOAD_PHASE_COUNT> out{};
    for (int i = 0; i < LOAD_PHASE_COUNT; ++i) out[i] = g_spentNs[i].load(std::memory_order_relaxed) / 1e6;
    return out;
}

void resetLoadPhaseTimes() {
    for (auto& spent : g_spentNs) spent.store(0, std::memory_order_relaxed);
}

}  // namespace platform
