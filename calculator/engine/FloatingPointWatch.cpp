#include "engine/FloatingPointWatch.h"

#include <cfenv>
#include <cmath>

namespace {

// Inexact is left out: nearly every step rounds.
constexpr int FaultFlags = FE_DIVBYZERO | FE_OVERFLOW | FE_INVALID | FE_UNDERFLOW;

}  // namespace

FloatingPointWatch::FloatingPointWatch()
{
    restart();
}

void FloatingPointWatch::restart()
{
    std::feclearexcept(FE_ALL_EXCEPT);
}

bool FloatingPointWatch::faulted(double result) const
{
    return std::fetestexcept(FaultFlags) != 0 || !std::isfinite(result);
}
