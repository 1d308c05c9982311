#include "util/tavu/ScheduleUtil.h"

#include <algorithm>

#include "prepare_require/ModuleLoader.h"
#include "prepare_require/bind_log.h"

namespace layer {

namespace {
std::unique_ptr<ScheduleUtil>& default_schedule() {
    static std::unique_ptr<ScheduleUtil> s;
    return s;
}
std::unique_ptr<ScheduleUtil>& late_schedule() {
    static std::unique_ptr<ScheduleUtil> s;
    return s;
}
}  // namespace

ScheduleUtil* ScheduleUtil::Default() { return default_schedule().get(); }
ScheduleUtil* ScheduleUtil::LateUpdate() { return late_schedule().get(); }

void ScheduleUtil::CreateInstances() {
    default_schedule() = std::make_unique<ScheduleUtil>();
    late_schedule() = std::make_unique<ScheduleUtil>();
}

void ScheduleUtil::DestroyInstances() {
    default_schedule().reset();
    late_schedule().reset();
}

ScheduleUtil::Item ScheduleUtil::AddSchedule(Callback callback, double interval, double delay, int repeatCount) {
    if (!callback) {
        LogError("ScheduleUtil.AddSchedule error, callback is nil");
        return nullptr;
    }
    auto item = std::make_shared<ScheduleItem>();
    item->schedule = this;
    item->callback = callback;
    item->interval = interval;
    item->delay = delay;
    item->repeatCount = repeatCount;
    item->needDelay = delay != 0;
    item->slot_ = list_.size();
    list_.push_back(item);
    slots_.push_back({callback, EveryFrame(*item)});
    byTarget_[callback.Target()].push_back(item.get());
    return item;
}

ScheduleUtil::Item ScheduleUtil::AddScheduleOnce(Callback callback, double delay) {
    return AddSchedule(callback, 0, delay, 1);
}

bool ScheduleUtil::EveryFrame(const ScheduleItem& item) {
    return item.isValid && !item.needDelay && item.repeatCount == 0 && item.delay <= 0 && item.interval <= 0 &&
           item.intervalAdded == 0;
}

void ScheduleUtil::MarkInvalid(ScheduleItem& item) {
    item.isValid = false;
    needCheckRemove = true;
    if (item.schedule == this && item.slot_ < slots_.size()) slots_[item.slot_].everyFrame = false;
}

void ScheduleUtil::RemoveScheduleDelay(const Callback& callback) {
    auto it = byTarget_.find(callback.Target());
    if (it == byTarget_.end()) return;
    for (ScheduleItem* item : it->second)
        if (item->callback == callback) MarkInvalid(*item);
}

void ScheduleUtil::RemoveScheduleByCallbackDelay(const Callback& callback) {
    for (auto& item : list_)
        if (item->callback.SameFunction(callback)) MarkInvalid(*item);
}

void ScheduleUtil::RemoveScheduleByTargetDelay(const void* target) {
    auto it = byTarget_.find(target);
    if (it == byTarget_.end()) return;
    for (ScheduleItem* item : it->second) MarkInvalid(*item);
}

void ScheduleUtil::RemoveScheduleByItemDelay(const Item& item) {
    if (item) MarkInvalid(*item);
}

void ScheduleUtil::Update(double dt) {
    // A negative frame time (or one that is not a number) changes nothing.
    if (!(dt >= 0)) return;
    const std::size_t n = list_.size();
    ++walking_;
    struct Leave {
        int& depth;
        ~Leave() { --depth; }
    } leave{walking_};
    for (std::size_t i = 0; i < n && i < list_.size(); ++i) {
        // The list owns the item until the sweep, which waits for the walk, so
        // the pointer holds even when a callback appends and the list grows.
        // Due at every update, without limit or delay: it takes the frame
        // time (what it accumulated, 0, and the frame's) and has nothing to
        // count down. The call reads the slot before it runs, so a callback
        // that appends and moves the slots is safe.
        if (slots_[i].everyFrame) {
            slots_[i].callback(0.0 + dt);
            continue;
        }
        ScheduleItem* item = list_[i].get();
        if (!item->isValid) continue;
        UpdateItem(*item, dt);
        // Its delay may have run out: from now on it is due every update.
        if (item->isValid && EveryFrame(*item)) slots_[i].everyFrame = true;
    }
    if (walking_ == 1 && needCheckRemove) Sweep();
}

void ScheduleUtil::UpdateItem(ScheduleItem& item, double dt) {
    if (item.needDelay) {
        // The first update only counts the delay down, however long it was.
        item.needDelay = false;
        item.delay -= dt;
        return;
    }
    if (item.delay > 0) {
        if (dt < item.delay) {
            item.delay -= dt;
            return;
        }
        dt -= item.delay;
        item.delay = 0;
    }
    item.intervalAdded += dt;
    if (item.intervalAdded < item.interval) return;
    if (item.repeatCount != 0 && item.currentRepeatCount >= item.repeatCount) {
        MarkInvalid(item);
        return;
    }
    // The overshoot beyond the interval is dropped, not carried. The call is
    // counted before it is made: a callback that raises is spent like one that
    // returns, so a failing one-shot does not fail again on every frame and
    // keep every item behind it from running.
    const double accumulated = item.intervalAdded;
    item.intervalAdded = 0;
    // Counted only against a limit: an unlimited item's count would only grow.
    if (item.repeatCount != 0) ++item.currentRepeatCount;
    item.callback(accumulated);
}

void ScheduleUtil::Sweep() {
    needCheckRemove = false;
    // Each target that lost an item has its bucket swept once.
    std::vector<const void*> touched;
    for (const Item& item : list_)
        if (!item->isValid) touched.push_back(item->target());
    std::sort(touched.begin(), touched.end(), std::less<const void*>());
    touched.erase(std::unique(touched.begin(), touched.end()), touched.end());
    for (const void* target : touched) {
        auto bucket = byTarget_.find(target);
        if (bucket == byTarget_.end()) continue;
        std::erase_if(bucket->second, [](const ScheduleItem* item) { return !item->isValid; });
        if (bucket->second.empty()) byTarget_.erase(bucket);
    }
    std::size_t kept = 0;
    for (std::size_t i = 0; i < list_.size(); ++i) {
        if (!list_[i]->isValid) continue;
        list_[kept] = std::move(list_[i]);
        slots_[kept] = slots_[i];
        list_[kept]->slot_ = kept;
        ++kept;
    }
    list_.resize(kept);
    slots_.resize(kept);
}

}  // namespace layer

LAYER_MODULE("util/tavu/ScheduleUtil", &layer::ScheduleUtil::CreateInstances, &layer::ScheduleUtil::DestroyInstances);
