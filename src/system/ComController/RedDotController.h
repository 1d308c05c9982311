// Notification dots: the count of a function id, computed from the player
// state when asked and never stored.
#pragma once

#include <cstdint>

namespace layer {

class RedDotController {
public:
    RedDotController() = delete;

    // 0 or more; 0 for an id without a rule.
    [[nodiscard]] static int GetDotNum(std::int64_t funcID);
    // Achievements shown in the list and claimable.
    [[nodiscard]] static int AchievementRedDot();
    [[nodiscard]] static int GatherRedDot();
    [[nodiscard]] static int CultureRedDot();
    [[nodiscard]] static int DecorateRedDot();
    [[nodiscard]] static int CheckinRedDot();
    [[nodiscard]] static int MailRedDot();
    static void Init() {}

    // Whether a mail was opened in the mail dialog and its read mark not yet
    // reported; the mail service hands the test in when it loads. Until then
    // no mail counts as opened, and the first count that needs it says so.
    using MailReadTest = bool (*)(std::int64_t uid);
    static void SetMailReadTest(MailReadTest test);

    // Module unload.
    static void Unload();

private:
    static inline MailReadTest mail_read_ = nullptr;
    static inline bool mail_read_missing_logged_ = false;
};

}  // namespace layer
