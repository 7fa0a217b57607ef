#include "sio/Backoff.h"

#include <algorithm>
#include <cmath>

namespace sio {

long long backoffDelayMs(int attempt, double delayMs, double maxDelayMs, double randomizationFactor, double random)
{
    if (maxDelayMs < 0)
        maxDelayMs = 0;
    if (delayMs <= 0)
        return 0;
    // As the official client, a factor outside (0, 1] means no randomisation.
    if (!(randomizationFactor > 0 && randomizationFactor <= 1))
        randomizationFactor = 0;
    double ms = delayMs * std::pow(2.0, std::max(attempt, 0));
    // Randomisation takes at most 89 % off (floor(r * 10) even means r < 0.9),
    // so beyond 16 times the maximum the answer is the maximum.
    if (!std::isfinite(ms) || ms > maxDelayMs * 16)
        return static_cast<long long>(maxDelayMs);
    if (randomizationFactor > 0) {
        const double dev = std::floor(random * randomizationFactor * ms);
        const bool down = (static_cast<long long>(std::floor(random * 10)) & 1) == 0;
        ms = down ? ms - dev : ms + dev;
    }
    return static_cast<long long>(std::min(ms, maxDelayMs));
}

} // namespace sio
