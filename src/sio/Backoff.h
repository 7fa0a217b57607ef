#pragma once

namespace sio {

// Delay before reconnection attempt `attempt` (0 for the first), in whole
// milliseconds, as the official client computes it:
//     ms = delay * 2^attempt
//     dev = floor(r * factor * ms); ms -= dev when floor(r * 10) is even, else ms += dev
//     result = min(ms, maxDelay)
// `random` is r in [0, 1). Attempt counts so large that the product overflows
// give maxDelay. A factor outside (0, 1] means no randomisation.
long long backoffDelayMs(int attempt, double delayMs, double maxDelayMs, double randomizationFactor, double random);

} // namespace sio
