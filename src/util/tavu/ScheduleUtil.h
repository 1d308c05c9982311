// Frame schedules: everything that must happen later or repeatedly (per-frame
// view hooks, once-a-second refreshes, steps timed to an animation) registers
// here. Default() is advanced by update once per frame, LateUpdate() by
// late_update. Removal only marks an item; the list is compacted at the end
// of the update, so callbacks may add and remove items while it walks them.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "prepare_require/Delegate.h"

namespace layer {

class ScheduleUtil;

// One registration. The callback gets the time accumulated since its last
// call, in seconds (a callback may also take nothing). What a frame reads
// comes first, so an item's update touches one cache line.
class ScheduleItem {
public:
    using Callback = Delegate<void(double)>;

    bool isValid = true;
    bool needDelay = false;
    int repeatCount = 0;  // 0: no limit
    int currentRepeatCount = 0;
    double interval = 0;
    double delay = 0;
    double intervalAdded = 0;
    Callback callback;
    ScheduleUtil* schedule = nullptr;

    [[nodiscard]] const void* target() const { return callback.Target(); }

private:
    friend class ScheduleUtil;
    std::size_t slot_ = 0;  // its place in the schedule's walk
};

class ScheduleUtil {
public:
    using Callback = ScheduleItem::Callback;
    using Item = std::shared_ptr<ScheduleItem>;

    // The two process-wide schedules, made when the module loads.
    [[nodiscard]] static ScheduleUtil* Default();
    [[nodiscard]] static ScheduleUtil* LateUpdate();

    // Appends an item (duplicates fire independently). Times in seconds;
    // a repeat count of 0 calls without limit. The handle stays safe to
    // hold after the item is gone; an empty callback is refused (none).
    Item AddSchedule(Callback callback, double interval = 0, double delay = 0, int repeatCount = 0);
    // One call after the delay.
    Item AddScheduleOnce(Callback callback, double delay = 0);

    // Mark items invalid: they are never called again and leave the list at
    // the end of the running (or next) update.
    void RemoveScheduleDelay(const Callback& callback);  // same function and target
    void RemoveScheduleByCallbackDelay(const Callback& callback);  // same function, any target
    void RemoveScheduleByTargetDelay(const void* target);  // null: every item without a target
    void RemoveScheduleByItemDelay(const Item& item);

    // Advances by one frame of dt seconds; a negative dt is ignored.
    void Update(double dt);

    // Stored only: the update uses the unscaled frame time.
    void setTimeScale(double scale) { timeScale = scale; }

    [[nodiscard]] const std::vector<Item>& scheduleList() const { return list_; }
    bool needCheckRemove = false;
    double timeScale = 1;

    // Module load and unload.
    static void CreateInstances();
    static void DestroyInstances();

private:
    void MarkInvalid(ScheduleItem& item);
    void UpdateItem(ScheduleItem& item, double dt);
    void Sweep();
    [[nodiscard]] static bool EveryFrame(const ScheduleItem& item);

    std::vector<Item> list_;
    // What a frame reads of each item of list_, side by side: an item due at
    // every update without limit or delay (a view's per-frame hook) is called
    // from here without a visit to the item itself.
    struct Slot {
        Callback callback;
        bool everyFrame = false;
    };
    std::vector<Slot> slots_;
    // The items of each target (null: those without one) until the sweep
    // takes them out: a removal that names a target (a view's teardown, a
    // hook re-added on wake) finds its items without walking the whole list.
    std::unordered_map<const void*, std::vector<ScheduleItem*>> byTarget_;
    int walking_ = 0;  // nesting of Update: the sweep waits for the outermost
};

}  // namespace layer
