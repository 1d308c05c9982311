#include "util/tavu/HangManager.h"

#include <algorithm>

#include "prepare_require/bind_log.h"

namespace layer {

bool HangManager::HangItem::Execute() const {
    if (!UnlockHandler()) return false;
    Action();
    return true;
}

void HangManager::AddHangAction(Delegate<bool()> condition, Delegate<void()> action, const void* target) {
    if (!condition || !action) {
        LogError("HangManager.AddHangAction error, condition or action is nil");
        return;
    }
    auto item = std::make_shared<HangItem>();
    item->UnlockHandler = condition;
    item->Action = action;
    item->target = target;
    HangItemArr.push_back(std::move(item));
}

void HangManager::RemoveHangAction(const Delegate<bool()>& condition, const Delegate<void()>& action,
                                   const void* target) {
    std::erase_if(HangItemArr, [&](const std::shared_ptr<HangItem>& item) {
        return item->UnlockHandler == condition && item->Action == action && item->target == target;
    });
}

void HangManager::HangUpdate() {
    for (std::size_t i = 0; i < HangItemArr.size();) {
        std::shared_ptr<HangItem> item = HangItemArr[i];
        const bool ready = item->Execute();
        // The condition or action may have added or removed entries: find the
        // one that ran again before acting on its position.
        auto it = std::find(HangItemArr.begin(), HangItemArr.end(), item);
        if (it == HangItemArr.end()) {
            // It removed itself; whatever moved up into the cursor is next.
            i = std::min(i, HangItemArr.size());
            continue;
        }
        const auto pos = static_cast<std::size_t>(it - HangItemArr.begin());
        if (ready) {
            HangItemArr.erase(it);
            i = pos;
        } else {
            i = pos + 1;
        }
    }
}

}  // namespace layer
