#include "host/Engine.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <unordered_map>

#include "host/DefaultSceneObjectInfo.h"
#include "host/Tavu/Bindable.h"
#include "host/Tavu/GameObject.h"
#include "host/Tavu/LogMgr.h"
#include "host/Tavu/TimeUtil.h"
#include "host/Tavu/UI/RowLayout.h"

namespace Tavu {

namespace {
struct PendingStart {
    std::weak_ptr<GameObject> owner;
    BoundRef<> object;  // a kept object may be released before its Start
};
struct State {
    LayerEntries entries;
    std::vector<PendingStart> starts;
    std::vector<Ticker*> tickers;
    // Each registered ticker's place in tickers, so a removal finds it at once;
    // fewer entries here than places there means some places were nulled.
    std::unordered_map<Ticker*, std::size_t> tickerAt;
    std::vector<std::function<void()>> deferred;
    std::uint64_t frames = 0;
    double clock_fraction = 0;
    int depth = 0;
};
State& state() {
    static State s;
    return s;
}
}  // namespace

void Engine::SetEntries(LayerEntries entries) { state().entries = std::move(entries); }
const LayerEntries& Engine::Entries() { return state().entries; }

void Engine::Call(const char* what, const std::function<void()>& fn) {
    auto& s = state();
    ++s.depth;
    try {
        fn();
    } catch (const std::exception& e) {
        std::string text = s.entries.stackdump ? s.entries.stackdump(e.what()) : std::string(e.what());
        LogMgr::LgError(std::string(what) + ": " + text);
    } catch (...) {
        LogMgr::LgError(std::string(what) + ": unknown error");
    }
    if (--s.depth == 0) SafePoint();
}

void Engine::QueueStart(GameObject* owner, Bindable* object) {
    state().starts.push_back({owner->weak_from_this(), BoundRef<>(object)});
}

void Engine::AddTicker(Ticker* ticker) {
    if (!ticker) return;
    auto& s = state();
    // One registration a ticker: added again, it moves to the end.
    RemoveTicker(ticker);
    s.tickerAt[ticker] = s.tickers.size();
    s.tickers.push_back(ticker);
}

void Engine::RemoveTicker(Ticker* ticker) {
    auto& s = state();
    auto at = s.tickerAt.find(ticker);
    if (at == s.tickerAt.end()) return;
    // Nulled, not erased: a tick in progress keeps its position.
    s.tickers[at->second] = nullptr;
    s.tickerAt.erase(at);
}

void Engine::Defer(std::function<void()> work) { state().deferred.push_back(std::move(work)); }

void Engine::Frame(double dt) {
    auto& s = state();
    ++s.frames;
    s.clock_fraction += dt * 1000.0;
    auto whole = static_cast<std::int64_t>(std::floor(s.clock_fraction));
    s.clock_fraction -= static_cast<double>(whole);
    TimeUtil::Advance(whole);

    // 0. Work queued for this frame (scene loads).
    auto deferred = std::move(s.deferred);
    s.deferred.clear();
    for (auto& work : deferred) Call("scene", work);

    // 1. Start of objects bound since the last frame, in creation order; an
    //    inactive one waits until it is active.
    auto starts = std::move(s.starts);
    s.starts.clear();
    std::vector<PendingStart> waiting;
    for (auto& p : starts) {
        auto owner = p.owner.lock();
        if (!owner || owner->destroyed()) continue;
        if (!owner->activeInHierarchy()) {
            waiting.push_back(p);
            continue;
        }
        Bindable* obj = p.object.get();
        if (!obj) continue;
        Call("Start", [obj] { obj->Start(); });
    }
    s.starts.insert(s.starts.begin(), waiting.begin(), waiting.end());

    // 2. The layer's update.
    const std::int64_t clock = TimeUtil::NowMilliSecond();
    if (s.entries.update) Call("update", [&] { s.entries.update(dt, clock); });

    // 3. Clips, tweens and particles.
    for (std::size_t i = 0; i < s.tickers.size(); ++i) {
        Ticker* t = s.tickers[i];
        if (t) Call("tick", [t, dt] { t->Tick(dt); });
    }
    if (s.tickerAt.size() != s.tickers.size()) {
        std::size_t kept = 0;
        for (Ticker* t : s.tickers) {
            if (!t) continue;
            s.tickerAt[t] = kept;
            s.tickers[kept++] = t;
        }
        s.tickers.resize(kept);
    }

    // 4. The layer's late update.
    if (s.entries.late_update) Call("late_update", [&] { s.entries.late_update(dt, clock); });

    // 5. Layout: rows take the width of their children as the frame leaves
    //    them (host work only: it runs no layer code).
    UI::RowLayout::SettleAll();
}

double Engine::FormulaCalculation(std::string_view formula, const std::vector<double>& numbers) {
    double result = 0;
    const auto& e = state().entries;
    if (e.formula_calculation) Call("formula_calculation", [&] { result = e.formula_calculation(formula, numbers); });
    return result;
}

void Engine::Frames(int n, double dt) {
    for (int i = 0; i < n; ++i) Frame(dt);
}

std::uint64_t Engine::FrameCount() { return state().frames; }

void Engine::SafePoint() {
    GameObject::CollectDestroyed();
    auto& s = state();
    if (s.entries.safe_point) s.entries.safe_point();
}

void Engine::Reset() {
    auto& s = state();
    s.deferred.clear();
    s.starts.clear();
    DefaultSceneObjectInfo::Clear();
    GameObject::DestroyAll();
    s.tickers.clear();
    s.tickerAt.clear();
    s.frames = 0;
    s.clock_fraction = 0;
    TimeUtil::SetNowMilliSecond(0);
    if (s.entries.safe_point) s.entries.safe_point();
}

}  // namespace Tavu
