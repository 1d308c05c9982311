/*
 * Steps through the rows of one story held in shared static state. Init looks the rows up by sign
 * and puts the counter at 1, Continue hands the counted row to the installed Play, fires the hook
 * registered for the rows left and moves the counter on. A WaitTime above 0 blocks Continue until
 * OnUpdate has counted it down and calls Continue itself. Awake wipes Play and the hooks while
 * Init keeps them, so a host wakes first, installs its callbacks next and starts the story last.
 */
#include "system/Story/StoryController.h"

#include <cmath>

#include "cfg_msg/story.pb.h"
#include "prepare_require/ModuleLoader.h"
#include "prepare_require/Value.h"
#include "prepare_require/bind_log.h"
#include "system/Data/GameData.h"

namespace layer {

namespace {
// Frame times are summed in floating point: a wait this close to 0 is over.
constexpr double kEpsilon = 1e-9;

std::string RowKeys(const std::vector<const cfg_gen::story_row*>& rows) {
    std::string out;
    for (const cfg_gen::story_row* row : rows) {
        if (!out.empty()) out += ",";
        out += IntegerText(row->story());
    }
    return out;
}
}  // namespace

void StoryController::Awake(const void* host) {
    Clear();
    ClearDialog();
    host_ = host;
}

// With no owner recorded, a call from any host clears the story.
void StoryController::OnDestroy(const void* host) {
    // A host that no longer owns the sequencer has nothing of its own left in it.
    if (host_ && host != host_) return;
    Clear();
    host_ = nullptr;
}

void StoryController::Init(std::string_view sign, std::optional<bool> funcOn) {
    FuncOn = funcOn.value_or(true);
    Story = std::string(sign);
    WaitTime = 0;
    SentenceCount = 1;
    // The old rows go before the lookup, so an unknown sign leaves an empty story. Its first
    // Continue has row 1 and a total of 0: nothing is played, 0 rows remain and the hook for 0
    // fires at once.
    Sections.clear();
    if (GameData::GameDefine) {
        const auto& stories = GameData::GameDefine->SignStoryCfg;
        if (auto it = stories.find(Story); it != stories.end()) Sections = it->second;
    }
    LogWarning("StoryController:Init:", Story, "rows", RowKeys(Sections));
}

void StoryController::Init(std::int64_t sign, std::optional<bool> funcOn) { Init(IntegerText(sign), funcOn); }

void StoryController::Continue(std::optional<std::int32_t> n) {
    if (IsInWait() || !SentenceCount) return;
    // The depth starts at 0, so eight nested calls run and the ninth is refused.
    if (depth_ >= kMaxDepth) {
        LogError("StoryController.Continue: called again from its own hooks or play routine too deeply; refused at row",
                 n.value_or(*SentenceCount));
        return;
    }
    const std::int32_t row = n.value_or(*SentenceCount);
    const auto total = static_cast<std::int32_t>(Sections.size());
    // One row past the end is allowed, because that step fires the hook for 0. With 3 rows, row 3
    // leaves 1 remaining and sets IsLast, row 4 plays nothing and leaves 0, and row 5 is turned
    // away here.
    if (row > total + 1) {
        LogInfo(row);
        return;
    }
    ++depth_;
    const std::int32_t remaining = total - row + 1;
    IsLast = remaining == 1;
    if (row >= 1 && row <= total && Play) {
        PlayFn play = Play;  // a routine may replace itself while it runs
        play(Sections[static_cast<std::size_t>(row - 1)]);
    }
    if (auto it = Backwards.find(remaining); it != Backwards.end()) {
        Hook hook = it->second;  // a hook may delete itself while it runs
        if (hook) hook();
    }
    SentenceCount = row + 1;
    --depth_;
}

void StoryController::OnUpdate(double dt) {
    // A NaN step would make WaitTime NaN, which fails the comparison below and would play the next
    // row immediately.
    if (WaitTime <= 0 || !std::isfinite(dt)) return;
    WaitTime -= dt;
    if (WaitTime > kEpsilon) return;
    // A leftover such as 1e-10 still counts as a wait for IsInWait, so it is set to exactly 0 or
    // Continue would refuse.
    WaitTime = 0;
    Continue();
}

void StoryController::AddBackwards(std::int32_t remaining, Hook hook) {
    // The first hook for a number stays; replacing it takes a DelBackwards first.
    if (Backwards.contains(remaining)) {
        LogError("StoryController.AddBackwards: a hook is already registered for", remaining);
        return;
    }
    Backwards[remaining] = std::move(hook);
}

void StoryController::DelBackwards(std::int32_t remaining) { Backwards.erase(remaining); }

void StoryController::AddDialog(std::string talk, std::optional<std::int32_t> role, std::int32_t position) {
    Dialogs.push_front(DialogEntry{std::move(talk), role, position});
}

void StoryController::Clear() {
    FuncOn.reset();
    Sections.clear();
    SentenceCount.reset();
    Dialogs.clear();
    WaitTime = 0;
    Play = nullptr;
    IsLast = false;
    DialogWidth.reset();
    Backwards.clear();
}

namespace {
// Awake with no host drops the rows, history, callbacks and owner. Story needs its own clear
// because Clear leaves it alone.
void Unload() {
    StoryController::Awake(nullptr);
    StoryController::Story.clear();
}
}  // namespace
LAYER_MODULE("system/Story/StoryController", &ModuleLoader::NoStep, &Unload);

}  // namespace layer
