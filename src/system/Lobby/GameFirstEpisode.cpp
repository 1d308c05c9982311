#include "system/Lobby/GameFirstEpisode.h"

#include "cfg_msg/guide.pb.h"
#include "client/login.pb.h"
#include "config_tables/cfg.h"
#include "host/Tavu/QZ.h"
#include "prepare_require/Base/UIFrame/UIManager.h"
#include "prepare_require/ModuleLoader.h"
#include "prepare_require/bind_log.h"
#include "system/CommonView/BlackCurtainLoadingView.h"
#include "system/Data/GameData.h"
#include "system/Lobby/LobbyScene.h"
#include "system/Lobby/LobbySceneItem.h"
#include "system/Lobby/LobbyView.h"
#include "system/Story/StoryDialog.h"
#include "util/tavu/MessageMgr.h"
#include "util/tavu/enum/ProtoEnums.h"

namespace layer {

namespace {
using Step = Enum::GameFirstEpisode;

// The lobby window's object, while the window is there.
Tavu::GameObject* LobbyWindowObject() {
    LobbyView* view = LobbyView::Ins;
    return view && view->sceneObject ? view->sceneObject.get() : nullptr;
}
}  // namespace

GameFirstEpisode::GameFirstEpisode() { Ins = this; }

GameFirstEpisode::~GameFirstEpisode() {
    if (Ins == this) Ins = nullptr;
}

void GameFirstEpisode::OpenViewOwn(const std::optional<std::string>& path, Tavu::Transform* parent,
                                   const ViewArgs& args) {
    if (ViewState == Show && !Tavu::QZ::IsNull(sceneObject)) CloseViewOwn({});
    UIDialog::OpenViewOwn(path, parent, args);
}

void GameFirstEpisode::OnShowView(const ViewArgs&) {
    SetStep(Step::fade);
    // The labels lie under the window: they go with it.
    if (Tavu::GameObject* window = LobbyWindowObject()) window->SetActive(false);
}

void GameFirstEpisode::OnHideView(const ViewArgs&) {
    if (Tavu::GameObject* window = LobbyWindowObject()) window->SetActive(true);
}

void GameFirstEpisode::OnUpdateView(double dt) {
    if (ViewState != Show || step == Step::none) return;
    timer -= dt;
    if (timer < 0) SetStep(static_cast<Step>(static_cast<int>(step) + 1));
}

void GameFirstEpisode::SetStep(Step next) {
    step = next;
    switch (next) {
        case Step::fade:
            if (UIManager::Ins)
                UIManager::Ins->OpenDialog<BlackCurtainLoadingView>(
                    ViewArgs::Of(BlackCurtainLoadingView::Args{1, 2, 2, nullptr}));
            timer = kFadeTime;
            break;
        case Step::potAni: {
            // The scene may be gone (the player left the lobby): no stove then.
            auto* stove = LobbyScene::Ins ? dynamic_cast<LobbySceneStoveItem*>(
                                                LobbyScene::Ins->GetSceneItem(Enum::FunctionType::FtAlchemy))
                                          : nullptr;
            if (stove && stove->ani_stove) {
                Tavu::QZ::PlayAnimation(stove->ani_stove.get(), kStoveClip, 0);
                timer = kStoveTime;
            } else {
                SetStep(Step::story);
            }
            break;
        }
        case Step::ostrelanAni:
            if (LobbyScene* scene = LobbyScene::Ins; scene && !Tavu::QZ::IsNull(scene->monv)) {
                Tavu::QZ::PlayAnimation(scene->monv.get(), kWitchClip, 0);
                timer = Tavu::QZ::GetAniClipLength(scene->monv.get(), kWitchClip);
            }
            // Without the witch the timer keeps the value below 0 that ended
            // the stove's step: the story comes the next frame.
            break;
        case Step::story: {
            if (!GameData::Player) {
                LogError("GameFirstEpisode.SetStep: no player; the story is skipped");
                timer = 0;
                break;
            }
            const std::int64_t guideId = GameData::Player->GuideID;
            // Without a guide row there is no story, but the step is still
            // recorded: otherwise the episode would come back on every entry.
            if (const cfg_gen::guide_row* row = _cfg.get_guide(guideId)) {
                if (UIManager::Ins) UIManager::Ins->OpenDialog<StoryDialog>(ViewArgs::Of(std::string(row->story())));
            } else {
                LogError("GameFirstEpisode.SetStep: no guide row for step", guideId);
            }
            Veltara::C2G_GuideRecord record;
            record.set_guideid(static_cast<std::int32_t>(guideId));
            MessageMgr::Send(Enum::Opcode::C2G_GuideRecord, record);
            timer = StoryFadeTimes ? StoryFadeTimes() : 0;
            break;
        }
        case Step::close:
            // Closed through its own instance: the episode is not registered
            // with the UI manager, whose queue must not wait for it.
            if (CanViewClose()) CloseView();
            break;
        case Step::none:
            break;
    }
}

LAYER_REGISTER_CLASS(GameFirstEpisode);

namespace {
void Load() {
    if (!GameFirstEpisode::Ins) New<GameFirstEpisode>();
}
void Unload() { GameFirstEpisode::StoryFadeTimes = nullptr; }
}  // namespace
LAYER_MODULE("system/Lobby/GameFirstEpisode", &Load, &Unload);

}  // namespace layer
