// Experience bar, level-up dialog and elf widget tests: the layer with the UI
// manager, the sample data and the player state.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "system/Data/GameData.h"
#include "system/Items/ItemsFixture.h"
#include "util/tavu/TriggerMgr.h"

namespace layer::progresstest {

using itemstest::Lines;
using itemstest::Shown;

class ProgressFixture : public itemstest::ItemsFixture {
protected:
    static void SetPlayer(std::int64_t level, std::int64_t exp) {
        GameData::Player->Level = level;
        GameData::Player->Exp = exp;
    }
    // Runs frames until the condition holds; the seconds it took, or -1
    // when it did not hold within the limit.
    static double RunUntil(const std::function<bool()>& done, double limit = 10) {
        for (int frame = 0; frame <= static_cast<int>(limit * 60); ++frame) {
            if (done()) return frame * uitest::kFrame;
            Frames(1);
        }
        return -1;
    }
};

// Counts the deliveries of one event while it lives.
class EventCount {
public:
    explicit EventCount(Enum::TriggerMgr id) : id_(id) {
        TriggerMgr::AddTrigger(id_, TriggerMgr::Callback::Bind<&EventCount::Heard>(this));
    }
    ~EventCount() { TriggerMgr::RemoveTrigger(id_, TriggerMgr::Callback::Bind<&EventCount::Heard>(this)); }
    EventCount(const EventCount&) = delete;
    EventCount& operator=(const EventCount&) = delete;
    int count = 0;

private:
    void Heard() { ++count; }
    Enum::TriggerMgr id_;
};

}  // namespace layer::progresstest
