// Cool-downs measured against the server clock, and texts of remaining time.
// Finished or not is computed on every query; nothing ticks.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace layer {

class CDItem {
public:
    std::int64_t finishedMilliTime = 0;  // server ms at which it ends
    std::int64_t cdLeftMilliSec = 0;     // remaining, as last computed
    std::optional<std::int64_t> cdTotalMilliSec;

    void SetTotalCD(std::int64_t ms) { cdTotalMilliSec = ms; }
    // Moves the end earlier by ms.
    void SetCurrentCDLeft(std::int64_t ms);
    // True once the remaining time is below 0 (exactly 0 is not finished).
    [[nodiscard]] bool IsCDFinished();
    // Negative once the end has passed.
    [[nodiscard]] std::int64_t GetCDLeftMilliSec();
    // 0..1; needs the total.
    [[nodiscard]] double GetCdFinishPercent();
    // End = now + total; needs the total.
    void ResetCD();
    // As ResetCD, less the time it overran, so a repeating cool-down keeps its rhythm.
    void ResetCDWithLeftTime();

private:
    void Recompute();
};

namespace CDUtil {

[[nodiscard]] CDItem CreateCDItem(std::int64_t lengthMs);
[[nodiscard]] CDItem CreateCDItemByFinishedTime(std::int64_t finishedMs);

// "%02d" texts of a time in seconds; a negative time reads as 0.
[[nodiscard]] std::string GetHourStr(double seconds);
[[nodiscard]] std::string GetMiniStr(double seconds);
[[nodiscard]] std::string GetSecStr(double seconds);
// Whole seconds rounded up, not wrapped at 60.
[[nodiscard]] std::string GetSecTotalStr(double seconds);
// "mm:ss" and "hh:mm:ss".
[[nodiscard]] std::string GetTimeMS(double seconds);
[[nodiscard]] std::string GetTimeHMS(double seconds);

}  // namespace CDUtil
}  // namespace layer
