// The speed-up dialog as its callers open it: the work's start and end, here
// counted from the server time now, since a script cannot know it, and a
// confirm callback whose record shows the counts chosen.
#include <string>

#include "OpenArgs.h"
#include "system/CommonView/UIQuickenDialog.h"
#include "util/tavu/TimeUtil.h"

namespace runner {
namespace {

constexpr std::int64_t kMaxSeconds = 100LL * 365 * 24 * 3600;

void Confirmed(const std::vector<layer::UIQuickenDialog::Quicken>& data) {
    std::string counts;
    for (const auto& q : data) {
        if (!counts.empty()) counts += ' ';
        counts += std::to_string(q.ItemID) + ":" + std::to_string(q.UseCount);
    }
    WriteCallbackRecord("quicken-confirm", counts);
}

bool ReadQuicken(const std::vector<Word>& words, layer::ViewArgs& args, std::string& why) {
    if (words.size() != 2) {
        why = "takes AGO LEFT: seconds since the work began and seconds until it ends";
        return false;
    }
    auto ago = WholeNumber(words[0].text, -kMaxSeconds, kMaxSeconds);
    auto left = WholeNumber(words[1].text, -kMaxSeconds, kMaxSeconds);
    if (!ago || !left) {
        why = "AGO and LEFT are whole seconds within 100 years";
        return false;
    }
    const std::int64_t now = layer::TimeUtil::GetServerSecond();
    args = layer::ViewArgs::Of(layer::UIQuickenDialog::Args{now - *ago, now + *left, &Confirmed});
    return true;
}

}  // namespace

RUNNER_OPEN_ARGS(UIQuickenDialog,
                 "AGO LEFT (the work began AGO seconds before the server time now and ends LEFT seconds after it; "
                 "confirm writes \"runner: callback quicken-confirm ran with ID:COUNT ...\")",
                 "open dialog UIQuickenDialog 600 600", &ReadQuicken);

}  // namespace runner
