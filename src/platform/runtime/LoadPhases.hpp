#pragma once
// Where the time of loading goes, for the benchmarks: each phase's time is
// summed over the whole run, exclusive of the phases nested inside it (a
// picture decoded while an art package is read counts as decoding, not as
// art). Cheap enough to stay on in every build: two clock reads per scope.

#include <array>

namespace platform {

enum class LoadPhase { Parse, Decode, Tiles, Collision, Art };
inline constexpr int LOAD_PHASE_COUNT = 5;

// Counts its lifetime towards a phase; scopes nest per thread.
class LoadPhaseScope {
public:
    explicit LoadPhaseScope(LoadPhase phase);
    ~LoadPhaseScope();
    LoadPhaseScope(const LoadPhaseScope&) = delete;
    LoadPhaseScope& operator=(const LoadPhaseScope&) = delete;

private:
    LoadPhaseScope* m_outer;
    LoadPhase m_phase;
    long long m_startNs;
};

// Milliseconds spent in each phase since the last reset, on every thread.
std::array<double, LOAD_PHASE_COUNT> loadPhaseTimesMs();
void resetLoadPhaseTimes();

}  // namespace platform
