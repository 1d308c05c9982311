/*
 * Hosts one story from fade-in to fade-out. Awake takes the sequencer and installs the view's Play
 * and the end hook, OnShowView loads the rows, and the end of the fade started in Start plays the
 * first one. Further Continue calls, including those from the wait countdown, advance the story
 * until no rows remain. The end hook then calls Close, and the finished fade-out asks the UI
 * manager to close the dialog.
 */
#include "system/Story/StoryDialog.h"

#include "prepare_require/Base/UIFrame/UIManager.h"
#include "prepare_require/ModuleLoader.h"
#include "prepare_require/bind_log.h"
#include "system/Lobby/GameFirstEpisode.h"
#include "system/Story/StoryBase.h"
#include "system/Story/StoryController.h"

namespace layer {

void StoryDialog::DeclareOutlets(Tavu::OutletBinder& b) {
    b.Element("cg_base", cg_base);
    b.Script("cg_base/story_base", story_base, Tavu::BinderKind::ViewEnvoy);
    b.Value("OpenFadeInTime", OpenFadeInTime);
    b.Value("CloseFadeOutTime", CloseFadeOutTime);
}

void StoryDialog::Awake() {
    UIDialog::Awake();
    // Must come before the two installs below, since it clears Play and the hooks.
    StoryController::Awake(this);
    // The view may go before the sequencer calls it: it is looked up each time.
    StoryController::Play = [view = Tavu::BoundRef<StoryBase>(story_base)](const cfg_gen::story_row* row) {
        if (StoryBase* base = view.get()) base->Play(row);
    };
    // The hook holds this dialog's pointer. It is dropped when the dialog is destroyed as the
    // owner, or earlier when another host's Awake clears the hooks.
    StoryController::AddBackwards(0, [this] { Close(); });
    closing_ = false;
}

void StoryDialog::OnShowView(const ViewArgs& args) {
    const std::string* sign = args.As<std::string>();
    if (!sign) LogError("StoryDialog.OnShowView: no story sign; the story is empty");
    // The function layer never shows here.
    StoryController::Init(sign ? *sign : std::string(), false);
    closing_ = false;
}

void StoryDialog::Start() {
    if (!IsCurrentInstanceEvent()) return;
    Tavu::UI::CanvasGroup* group = cg_base.get();
    if (!group) {
        OnFadedIn();
        return;
    }
    // The alpha set in the layout is the target of the fade, so it is saved before the group is
    // made transparent.
    const double alpha = group->alpha;
    group->alpha = 0;
    fade_ = Tavu::DOFade(group, alpha, OpenFadeInTime);
    fade_->OnComplete([this] { OnFadedIn(); });
}

void StoryDialog::OnFadedIn() {
    // The fade can end after the dialog has left the Show state or another host has taken the
    // sequencer; playing then would advance a story that is not this dialog's.
    if (ViewState == Show && StoryController::IsHost(this)) StoryController::Continue();
}

void StoryDialog::OnUpdateView(double dt) {
    // Only the host that holds the sequencer counts its wait down.
    if (ViewState == Show && StoryController::IsHost(this)) StoryController::OnUpdate(dt);
}

void StoryDialog::Close() {
    if (closing_) return;
    closing_ = true;
    if (story_base) story_base->Close();
    // A fade-in still running would drive the same alpha as the fade-out started below.
    if (fade_) fade_->Kill();
    fade_ = nullptr;
    // Captures nothing, so it goes through the UI manager without touching this object.
    auto done = [] {
        if (UIManager::Ins) UIManager::Ins->CloseDialog<StoryDialog>();
    };
    Tavu::UI::CanvasGroup* group = cg_base.get();
    if (!group) {
        done();
        return;
    }
    fade_ = Tavu::DOFade(group, 0, CloseFadeOutTime);
    fade_->OnComplete(done);
}

void StoryDialog::OnDestroy() {
    UIDialog::OnDestroy();
    // The fade-in's completion callback uses this object, so the fade must not outlive it.
    if (fade_) fade_->Kill();
    fade_ = nullptr;
    StoryController::OnDestroy(this);
}

LAYER_REGISTER_CLASS(StoryDialog);

namespace {
// The first-entry episode waits the fade times of the dialog it opened.
double FadeTimes() { return StoryDialog::Ins ? StoryDialog::Ins->OpenFadeInTime + StoryDialog::Ins->CloseFadeOutTime : 0; }
void Load() { GameFirstEpisode::StoryFadeTimes = &FadeTimes; }
void Unload() {
    // Cleared only while it still points here, so a function installed by someone else stays.
    if (GameFirstEpisode::StoryFadeTimes == &FadeTimes) GameFirstEpisode::StoryFadeTimes = nullptr;
}
}  // namespace
LAYER_MODULE("system/Story/StoryDialog", &Load, &Unload);

}  // namespace layer
