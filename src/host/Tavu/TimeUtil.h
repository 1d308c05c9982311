// The host clock: local milliseconds. Tests and the runner set it (the
// runner's --clock gives its start); nothing here follows the wall clock.
#pragma once

#include <cstdint>

namespace Tavu {

class TimeUtil {
public:
    [[nodiscard]] static std::int64_t NowMilliSecond() { return now_ms_; }
    static void SetNowMilliSecond(std::int64_t ms) { now_ms_ = ms; }
    static void Advance(std::int64_t ms) { now_ms_ += ms; }

private:
    static inline std::int64_t now_ms_ = 0;
};

}  // namespace Tavu
