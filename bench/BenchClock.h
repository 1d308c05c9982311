// The clock every benchmark times its figure and its floor with.
#pragma once

#include <chrono>

using Clock = std::chrono::steady_clock;
inline double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }
