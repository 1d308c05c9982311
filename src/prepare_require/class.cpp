/*
 * Maps class names to factories and Ins accessors, and owns the instances of classes with an Ins
 * slot. Creation by name and host binding both look the class up here, then either hand the new
 * object to the shared owner or return it to the caller. Release takes two steps: an object is
 * queued first and destroyed at a later collect.
 */
#include "prepare_require/class.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "prepare_require/bind_log.h"

namespace layer {

namespace {
std::map<std::string, ClassRegistry::Entry, std::less<>>& entries() {
    static std::map<std::string, ClassRegistry::Entry, std::less<>> m;
    return m;
}
// The live list owns its objects; the releasing list holds plain pointers that wait for the next
// collect.
struct Owned {
    std::vector<std::unique_ptr<Object>> live;
    std::vector<Object*> releasing;
};
// Never destroyed: a process that ends without shutting the layer down (a
// fuzz target) would otherwise destroy the layer's instances after the host
// singletons their destructors still call into.
Owned& owned() {
    static Owned* o = new Owned;
    return *o;
}
}  // namespace

bool ClassRegistry::Register(Entry entry) {
    // Copied first because the entry is moved from below, while the name is still needed as key
    // and for the message.
    const std::string name = entry.name;
    // Two classes under one name would make binding and CreateByClass pick
    // one silently: the first keeps the name.
    if (!entries().emplace(name, std::move(entry)).second) {
        std::fprintf(stderr, "ClassRegistry: class name registered twice: %s\n", name.c_str());
        return false;
    }
    return true;
}

void ClassRegistry::Replace(Entry entry) {
    std::string name = entry.name;
    entries().insert_or_assign(std::move(name), std::move(entry));
}

void ClassRegistry::Unregister(std::string_view name) {
    auto it = entries().find(name);
    if (it != entries().end()) entries().erase(it);
}

// The pointer stays valid while other classes come and go, since map nodes don't move, but not
// once this name is unregistered. Replace changes the entry behind it.
const ClassRegistry::Entry* ClassRegistry::Find(std::string_view name) {
    auto it = entries().find(name);
    return it == entries().end() ? nullptr : &it->second;
}

std::vector<std::string> ClassRegistry::Names() {
    std::vector<std::string> out;
    for (auto& [n, e] : entries()) out.push_back(n);
    return out;
}

Object* InsOwner::Adopt(std::unique_ptr<Object> obj) {
    Object* raw = obj.get();
    owned().live.push_back(std::move(obj));
    return raw;
}

void InsOwner::ReleaseLater(Object* obj) {
    auto& r = owned().releasing;
    // A repeated request is queued once.
    if (std::find(r.begin(), r.end(), obj) == r.end()) r.push_back(obj);
}

void InsOwner::Collect() {
    auto& o = owned();
    while (!o.releasing.empty()) {
        // The batch is moved out because a destructor may queue further objects; these land in the
        // emptied list and the outer loop takes them in the next round.
        auto batch = std::move(o.releasing);
        o.releasing.clear();
        for (Object* obj : batch) {
            auto it = std::find_if(o.live.begin(), o.live.end(), [obj](auto& p) { return p.get() == obj; });
            // Only addresses are compared, so an object that is no longer owned is skipped without
            // being touched.
            if (it == o.live.end()) continue;
            // Taken out of the live list before it is destroyed, so a destructor that adopts or
            // queries objects doesn't meet a list in the middle of an erase.
            auto doomed = std::move(*it);
            o.live.erase(it);
            doomed.reset();
        }
    }
}

void InsOwner::Clear() {
    auto& o = owned();
    o.releasing.clear();
    // Moved out first for the same reason, then destroyed from the back, last adopted first. Owns
    // already answers false for all of them while their destructors run.
    auto all = std::move(o.live);
    o.live.clear();
    while (!all.empty()) all.pop_back();
}

bool InsOwner::Owns(const Object* obj) {
    for (auto& p : owned().live)
        if (p.get() == obj) return true;
    return false;
}

std::size_t InsOwner::Count() { return owned().live.size(); }

Created CreateByClass(std::string_view className) {
    const ClassRegistry::Entry* e = ClassRegistry::Find(className);
    if (!e || !e->create) {
        LogError("CreateByClass error : class not exists", std::string(className));
        return {};
    }
    auto obj = e->create();
    Created c;
    c.object = obj.get();
    // Having an Ins slot is enough to be kept by the owner, even if the constructor didn't set Ins
    // to this object.
    if (e->getIns)
        InsOwner::Adopt(std::move(obj));
    else
        c.owned = std::move(obj);
    return c;
}

Tavu::ResolvedObject ResolveForBinding(std::string_view className) {
    const ClassRegistry::Entry* e = ClassRegistry::Find(className);
    if (!e) return {};
    if (e->getIns) {
        // An existing Ins is reused and returned without ownership, so the binder must not delete
        // it.
        if (Object* ins = e->getIns()) return {ins, nullptr};
    }
    if (!e->create) return {};
    auto obj = e->create();
    Object* raw = obj.get();
    // Asked again after construction, because the constructor may have made the object the Ins.
    // Otherwise ownership goes to the binder, unlike in CreateByClass.
    if (e->getIns && e->getIns() == raw) {
        InsOwner::Adopt(std::move(obj));
        return {raw, nullptr};
    }
    return {raw, std::move(obj)};
}

}  // namespace layer
