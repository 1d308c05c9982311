// The clip model of the view envoy.
#include <algorithm>

#include "host/Engine.h"
#include "host/Tavu/Binders.h"
#include "host/Tavu/TimedItem.h"

namespace Tavu {

namespace {
// The kind picks the report that Ended makes. It also limits what a new open or close without an
// argument may end early: only Normal clips that carry no argument.
enum class ClipKind { Normal, LoseFocus, RegainFocus, Named };
}

class ViewEnvoy::Clip : public TimedItem {
public:
    Clip(ViewEnvoy* envoy, Request request, ClipKind kind, const ClipInfo* info)
        : envoy_(envoy),
          isOpen_(request.isOpen),
          kind_(kind),
          arg_(request.arg),
          progress_(info, request.speed),
          request_(std::move(request)) {}

    ViewEnvoy* envoy_;
    bool isOpen_;
    ClipKind kind_;
    ClipArg arg_;
    ClipProgress progress_;
    Request request_;
    // Set once the clip has ended, been replaced or been cancelled. From then on it fires no
    // events, reports no end and is left out of RunningClips and requests, though the object stays
    // in running_ until a Sweep.
    bool done = false;
    bool busy = false;  // advancing: not swept by a request made meanwhile

protected:
    void Advance(double dt) override {
        busy = true;
        ViewEnvoy* envoy = envoy_;
        // An event's method may replace or cancel this very clip in the middle of the tick, so
        // done is tested before each event and again before the end is reported.
        bool ended = progress_.Advance(dt, [envoy, this](const std::string& method) {
            if (!done) envoy->FireClipEvent(method);
        });
        if (ended && !done) envoy_->Ended(this);
        // The report made by Ended may start another Play, whose Sweep would free a done clip. The
        // busy flag holds this one back until the write here.
        busy = false;
    }
};

ViewEnvoy::ViewEnvoy(std::string className) : ScriptEnvoy(std::move(className), BinderKind::ViewEnvoy) {}

// Defaulted here and not in the header, because destroying the unique_ptrs in running_ needs the
// full definition of Clip.
ViewEnvoy::~ViewEnvoy() = default;

double ViewEnvoy::GetDefaultOpenCloseAni(bool isOpen) const { return clips.Length(isOpen ? openClip : closeClip); }

double ViewEnvoy::GetAniLength(std::string_view clip) const { return clips.Length(clip); }

void ViewEnvoy::PlayOpenAni(double speed, std::string_view clip, ClipArg arg) { Play(true, speed, clip, arg); }

void ViewEnvoy::PlayCloseAni(double speed, std::string_view clip, ClipArg arg) { Play(false, speed, clip, arg); }

void ViewEnvoy::PlayAni(std::string_view clipName) {
    if (gone_) return;
    Engine::Call("PlayAni", [&] {
        Sweep();
        std::string name(clipName);
        for (auto& c : running_)
            if (!c->done && c->kind_ == ClipKind::Named && c->request_.clip == name) {
                c->done = true;
                c->Stop();
            }
        // Named clips run at speed 1. The isOpen value is just a filler, since Ended makes no
        // report for this kind.
        running_.push_back(
            std::make_unique<Clip>(this, Request{name, false, 1, nullptr}, ClipKind::Named, clips.Find(name)));
        running_.back()->Begin();
        SyncRequests();
    });
}

std::size_t ViewEnvoy::RunningClips() const {
    return static_cast<std::size_t>(
        std::count_if(running_.begin(), running_.end(), [](auto& c) { return !c->done; }));
}

// Restores the outer envoy, not null, because reports nest: if a report of A makes B report,
// Reporting() is B during the inner call and A again after it.
void ViewEnvoy::Report(const char* what, const std::function<void()>& call) {
    ViewEnvoy* outer = reporting_;
    reporting_ = this;
    Engine::Call(what, call);
    reporting_ = outer;
}

void ViewEnvoy::Sweep() {
    running_.erase(std::remove_if(running_.begin(), running_.end(), [](auto& c) { return c->done && !c->busy; }),
                   running_.end());
}

// Rebuilds the list from running_, where new clips go at the back, so it stays oldest first. It
// has to run after each change to a done flag or to running_, or requests goes stale.
void ViewEnvoy::SyncRequests() {
    requests.clear();
    for (auto& c : running_)
        if (!c->done) requests.push_back(c->request_);
}

void ViewEnvoy::Play(bool isOpen, double speed, std::string_view clipName, ClipArg arg) {
    if (gone_) return;
    // One call deep at least: no safe point may release this envoy while an
    // end delivered here runs.
    Engine::Call("PlayAni", [&] {
        Sweep();
        std::string name(clipName.empty() ? (isOpen ? openClip : closeClip) : std::string(clipName));
        ClipKind kind = ClipKind::Normal;
        // Compared after the default name is filled in, and together with the direction:
        // "LoseFocus" played as an open is a Normal clip with open reports.
        if (!isOpen && name == kLoseFocusClip) kind = ClipKind::LoseFocus;
        if (isOpen && name == kRegainFocusClip) kind = ClipKind::RegainFocus;
        // Collected first and ended after the loop, because the reports made by Ended may call
        // back into Play and change running_ while it is being walked.
        std::vector<Clip*> toEnd;
        for (auto& c : running_) {
            if (c->done) continue;
            if (arg) {
                // A new clip for the same argument takes its place: the earlier
                // one reports no end, so it cannot undo what the new one shows.
                if (c->arg_ == arg) {
                    c->done = true;
                    c->Stop();
                }
            } else if (kind == ClipKind::Normal && c->kind_ == ClipKind::Normal && !c->arg_) {
                toEnd.push_back(c.get());
            }
        }
        // The view's own open or close still running ends before the new one
        // starts. Its end may reach far (a queue resumed, an instance
        // destroyed): each is looked up again before it is ended.
        for (Clip* c : toEnd) {
            // The look-up compares addresses only and must come before c->done is read: a nested
            // Play may have swept the clip, leaving c dangling.
            bool live = std::any_of(running_.begin(), running_.end(), [c](auto& r) { return r.get() == c; });
            if (live && !c->done) Ended(c);
            if (gone_) break;
        }
        // An end report destroyed the envoy, so the new request is dropped without a clip or a
        // start report.
        if (gone_) {
            SyncRequests();
            return;
        }
        running_.push_back(std::make_unique<Clip>(this, Request{name, isOpen, speed, arg}, kind, clips.Find(name)));
        Clip* clip = running_.back().get();
        // Begun and listed before the start report, so a receiver that checks IsPlayingAni or
        // requests from OnViewOpenPre already finds the new clip.
        clip->Begin();
        SyncRequests();
        if (kind != ClipKind::Normal) return;
        // Null when no object is bound, when it is gone, or when its class is no ViewClipReceiver.
        // The clip runs all the same, only unreported.
        auto* receiver = dynamic_cast<ViewClipReceiver*>(ScriptObj());
        if (!receiver) return;
        if (isOpen)
            Report("OnViewOpenPre", [receiver, arg] { receiver->OnViewOpenPre(arg); });
        else
            Report("OnViewClosePre", [receiver, arg] { receiver->OnViewClosePre(arg); });
    });
}

void ViewEnvoy::Ended(Clip* clip) {
    // Marked before the report, so that a Play called from the receiver passes over this clip and
    // cannot end it a second time.
    clip->done = true;
    clip->Stop();
    SyncRequests();
    auto* receiver = dynamic_cast<ViewClipReceiver*>(ScriptObj());
    // Copied out because a Play inside the report may sweep this clip when it is not busy. Nothing
    // may read clip once Report has been called.
    ClipArg arg = clip->arg_;
    if (receiver) {
        switch (clip->kind_) {
            case ClipKind::LoseFocus:
                Report("LoseFocus", [receiver] { receiver->LoseFocus(); });
                break;
            case ClipKind::RegainFocus:
                Report("RegainFocus", [receiver] { receiver->RegainFocus(); });
                break;
            case ClipKind::Named:
                break;
            case ClipKind::Normal:
                if (clip->isOpen_)
                    Report("OnViewOpenAft", [receiver, arg] { receiver->OnViewOpenAft(arg); });
                else
                    Report("OnViewCloseAft", [receiver, arg] { receiver->OnViewCloseAft(arg); });
                break;
        }
    }
}

// Stops the clips without going through Ended, so the receiver hears of no end. The objects stay
// in running_ until the next request sweeps them.
void ViewEnvoy::CancelAll() {
    for (auto& c : running_)
        if (!c->done) {
            c->done = true;
            c->Stop();
        }
    SyncRequests();
}

bool ViewEnvoy::RoutesInstances() const {
    auto* receiver = dynamic_cast<ViewClipReceiver*>(ScriptObj());
    return receiver && receiver->RoutesInstances();
}

bool ViewEnvoy::Route(const char* what, void (ViewClipReceiver::*call)(ViewEnvoy&)) {
    auto* receiver = dynamic_cast<ViewClipReceiver*>(ScriptObj());
    if (!receiver || !receiver->RoutesInstances()) return false;
    Report(what, [this, receiver, call] { (receiver->*call)(*this); });
    return true;
}

void ViewEnvoy::OnHostEnable() {
    // A pending wake delivers Awake and OnEnable itself, so nothing more is sent. That first
    // enable goes to the plain OnEnable, even for a receiver that routes instances.
    if (WakeIfPending()) return;
    if (!RoutesInstances()) {
        ScriptEnvoy::OnHostEnable();
        return;
    }
    if (SwitchEnabled(true)) Route("OnEnable", &ViewClipReceiver::InstanceEnable);
}

void ViewEnvoy::OnHostDisable() {
    // An animator stops with its object; an empty animation has nothing to stop.
    if (animator) CancelAll();
    if (!RoutesInstances()) {
        ScriptEnvoy::OnHostDisable();
        return;
    }
    if (SwitchEnabled(false)) Route("OnDisable", &ViewClipReceiver::InstanceDisable);
}

void ViewEnvoy::OnHostDestroy() {
    CancelAll();
    // Set before the destroy callback, so that a clip requested from inside it is ignored.
    gone_ = true;
    // The object was bound but never got its Awake, so it gets no destroy callback either.
    if (WakePending()) return;
    if (!Route("OnDestroy", &ViewClipReceiver::InstanceDestroy)) ScriptEnvoy::OnHostDestroy();
}

}  // namespace Tavu
