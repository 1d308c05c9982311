// The hang manager: actions waiting for a condition, polled once per frame
// right after the default schedule. An action runs at most once: its entry
// goes as soon as its condition has held.
#pragma once

#include <memory>
#include <vector>

#include "prepare_require/Base/Single.h"
#include "prepare_require/Delegate.h"

namespace layer {

class HangManager : public Single<HangManager> {
    LAYER_CLASS(HangManager)

public:
    class HangItem {
    public:
        Delegate<bool()> UnlockHandler;
        Delegate<void()> Action;
        const void* target = nullptr;  // only used to find the entry again

        // Calls the condition; when it holds, the action. Gives the condition's result.
        bool Execute() const;
    };

    // An empty condition or action is refused with an error record.
    void AddHangAction(Delegate<bool()> condition, Delegate<void()> action, const void* target);
    // Removes every entry whose three members all equal the given ones.
    void RemoveHangAction(const Delegate<bool()>& condition, const Delegate<void()>& action, const void* target);
    // One polling pass, in the order added; entries added by an action during
    // the pass are polled in it when the walk reaches them.
    void HangUpdate();

    [[nodiscard]] std::size_t HangItemCount() const { return HangItemArr.size(); }

private:
    std::vector<std::shared_ptr<HangItem>> HangItemArr;
};

}  // namespace layer
