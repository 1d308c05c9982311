/*
 * Shows one entrust slot, sends its refusal or delivery, and plays the reward sequence once a
 * delivery is answered. OnPreOpen reads the slot, remembers in shown_ which entrust it held and
 * fills the tiles; refuse and deliver compare the slot with that memory before sending. The
 * accomplish trigger turns viewState to awardShow, after which a dimmer tap starts SetStep, and
 * scheduled callbacks carry it from itemDuang through itemFly to flyOver, which closes. These
 * steps work on the tile list and filled_, so they rely on OnPreOpen having run.
 */
#include "system/Town/Entrust/EntrustDeliverDialog.h"

#include <string>

#include "cfg_msg/entrust.pb.h"
#include "cfg_msg/item.pb.h"
#include "cfg_msg/npc.pb.h"
#include "client/entrust.pb.h"
#include "host/Tavu/Binders.h"
#include "host/Tavu/PrefabCacheUtil.h"
#include "host/Tavu/QZ.h"
#include "host/Tavu/Tween.h"
#include "host/Veltara/SoundManager.h"
#include "prepare_require/Base/UIFrame/UIManager.h"
#include "prepare_require/ModuleLoader.h"
#include "prepare_require/bind_log.h"
#include "system/ComController/MessageController.h"
#include "system/CommonView/AwardShowWidget.h"
#include "system/CommonView/UIItemAccessDialog.h"
#include "system/Data/GameData.h"
#include "system/Data/PlayerData.h"
#include "system/Town/EntrustController.h"
#include "util/tavu/MessageMgr.h"
#include "util/tavu/ScheduleUtil.h"
#include "util/tavu/TriggerMgr.h"
#include "util/tavu/enum/ProtoEnums.h"
#include "util/tavu/qz_presentation.h"

namespace layer {

namespace {
void ShowNode(Tavu::Component* c, bool shown) {
    if (c) c->gameObject()->SetActive(shown);
}
}  // namespace

void EntrustDeliverDialog::DeclareOutlets(Tavu::OutletBinder& b) {
    ChainDialog::DeclareOutlets(b);
    b.Element("text_name", text_name);
    b.Element("taskName", taskName);
    b.Element("NpcName", NpcName);
    b.Element("taskIntroduce", taskIntroduce);
    b.Element("text_tip", text_tip);
    b.Element("taskIcon", taskIcon);
    b.Element("npcPic", npcPic);
    b.Element("starflag", starflag);
    b.Element("taskCon", taskCon);
    b.Element("RefuseBtn", RefuseBtn);
    b.Element("GetwayBtn", GetwayBtn);
    b.Element("deliveryBtn", deliveryBtn);
    b.Node("awardPa", awardPa);
    b.Node("packageTran", packageTran);
    b.Value("HARVEST_FLY_TIME", HARVEST_FLY_TIME);
}

void EntrustDeliverDialog::Awake() {
    ChainDialog::Awake();
    // Registered for the object's life and not per opening, so the handler can also run for a
    // delivery this dialog did not ask for and has to filter by itself.
    TriggerMgr::AddTrigger(Enum::TriggerMgr::OnEntrustAccomplish,
                           TriggerMgr::Callback::Bind<&EntrustDeliverDialog::OnEntrustAccomplish>(this));
}

void EntrustDeliverDialog::OnDestroy() {
    TriggerMgr::RemoveTrigger(Enum::TriggerMgr::OnEntrustAccomplish,
                              TriggerMgr::Callback::Bind<&EntrustDeliverDialog::OnEntrustAccomplish>(this));
    // Pending steps are bound to this object, so they go before the base class tears it down.
    DropSchedules();
    ChainDialog::OnDestroy();
}

void EntrustDeliverDialog::OnShowView(const ViewArgs& args) {
    if (const Args* slot = args.As<Args>()) idx = *slot;
}

// An index past the list gives null, so callers test the result before using it.
AwardShowWidget* EntrustDeliverDialog::Tile(std::size_t i) const {
    return i < awardWidgetArr.size() ? Tavu::BoundOn<AwardShowWidget>(awardWidgetArr[i].get()) : nullptr;
}

void EntrustDeliverDialog::OnPreOpen() {
    // Clears what an earlier opening left: a viewState still at awardShow would block refuse and
    // deliver, and old tile references would stand in front of the new ones.
    viewState = Enum::EntrustDeliverDialog::normal;
    awardWidgetArr.clear();
    filled_ = 0;
    if (Tavu::Transform* parent = awardPa.get())
        for (int i = 0; i < parent->childCount(); ++i) awardWidgetArr.push_back(parent->GetChild(i)->gameObject()->SelfRef());

    const EntrustInfo* info = EntrustController::Slot(idx, "EntrustDeliverDialog.OnPreOpen");
    // Taken together with the content, so shown_ stands for what the player reads. It stays empty
    // when the slot holds no entrust, and ShowsSlot then refuses both requests.
    shown_ = InSlot(idx, "EntrustDeliverDialog.OnPreOpen");
    const cfg_gen::item_row* item = info ? info->deliveryItem->itemCfg : nullptr;
    if (info) {
        Tavu::QZ::SetText(text_name.get(), item->name());
        set_image_add_png(taskIcon.get(), item->icon());
        const bool product = item->item_type() == Enum::ItemType::ItProduct;
        Tavu::QZ::SetText(starflag.get(), product ? EntrustController::StarRow(item) : "");
        ShowNode(text_tip.get(), product);

        const std::optional<EntrustController::Delivery> rule = EntrustController::EqualAboveRarityItems(idx);
        const std::int64_t total = rule ? rule->total : 0;
        // With 5 needed and 3 held the label reads 3/5 and the deliver button takes no touch; at
        // 5/5 it does. Without a rule the held total counts as 0.
        const bool reached = total >= info->deliveryItem->num;
        if (Tavu::NumConWidget2* con = taskCon.get()) {
            con->SetLabel(MessageController::FillText("%s/%s", {Value(total), Value(info->deliveryItem->num)}));
            con->SetReach(reached);
        }
        if (deliveryBtn) deliveryBtn->touchEnabled = reached;

        const cfg_gen::npc_row* npc = EntrustController::NpcOf(*info);
        Tavu::QZ::SetText(NpcName.get(), "委托人：" + (npc ? npc->name() : std::string()));
        Tavu::QZ::SetText(taskName.get(), EntrustController::DescText(info->cfg->title(), info->npcIndex));
        Tavu::QZ::SetText(taskIntroduce.get(), "    " + EntrustController::DescText(info->cfg->desc(), info->npcIndex));
        if (npc) set_image_add_png(npcPic.get(), npc->head_icon_grey());
    } else if (deliveryBtn) {
        deliveryBtn->touchEnabled = false;
    }

    // Rewards beyond the tiles are not shown; tiles beyond the rewards hide.
    const std::size_t rewards = info ? info->rewardItemArr.size() : 0;
    // With four tiles and two rewards, indexes 2 and 3 get a null reward and are hidden.
    for (std::size_t i = 0; i < awardWidgetArr.size(); ++i) {
        Tavu::GameObject* tile = awardWidgetArr[i].get();
        if (!tile) continue;
        const GoodsInfo* reward = i < rewards ? info->rewardItemArr[i].get() : nullptr;
        tile->SetActive(reward != nullptr);
        AwardShowWidget* widget = Tile(i);
        if (!reward || !widget) continue;
        const std::int32_t id = reward->itemCfg->id();
        widget->AwardShowWidgetInit(id, reward->num, false);
        // Counted only where a widget was really filled; SetStep uses the count as the upper bound
        // of its loops and closes at once when it is 0.
        ++filled_;
        // Gold and character experience go without the glow; other rewards get one centred on
        // their tile.
        if (id != Enum::ItemSpecial::IsGold && id != Enum::ItemSpecial::IsCharacterExp)
            if (Tavu::GameObject* glow = Tavu::PrefabCacheUtil::CreateObjectFromPrefabPathWithParent(kGlowPrefab, tile->transform()))
                glow->transform()->localPosition = {0, 0, 0};
    }

    if (RefuseBtn) RefuseBtn->OnClick(InteractEventPacker([this](Tavu::UIEventListener*) { OnRefuseBtn(); }));
    if (GetwayBtn)
        GetwayBtn->OnClick(InteractEventPacker([this](Tavu::UIEventListener*) {
            // Read again at the tap and not captured from the opening, since the slot may hold
            // another entrust by then.
            const EntrustInfo* now = EntrustController::Slot(idx, "EntrustDeliverDialog.GetwayBtn");
            if (now && UIManager::Ins)
                UIManager::Ins->OpenDialog<UIItemAccessDialog>(
                    ViewArgs::Of(UIItemAccessDialog::Args{now->deliveryItem->itemCfg->id()}));
        }));
    if (deliveryBtn) deliveryBtn->OnClick(InteractEventPacker([this](Tavu::UIEventListener*) { OnDeliveryBtn(); }));
    // The only step from which a dimmer tap can start the reward sequence.
    step = Step::display;
}

// The three values identify an entrust together: the same config row given again with another NPC
// or refresh time counts as a different one.
std::optional<EntrustDeliverDialog::Shown> EntrustDeliverDialog::InSlot(std::int32_t slot, std::string_view who) {
    const EntrustInfo* info = EntrustController::Slot(slot, who);
    if (!info) return std::nullopt;
    return Shown{info->cfg->entrust(), info->npcIndex, info->refreshTime};
}

// The slot may hold another entrust by now (the next one, once a delivery
// was answered), or will once a delivery or refusal awaited is answered: the
// player has not seen it, so it is neither delivered nor refused from here.
bool EntrustDeliverDialog::ShowsSlot(std::string_view who) const {
    if (MessageMgr::Awaits(Enum::Opcode::C2G_EntrustAccomplish, idx) || MessageMgr::Awaits(Enum::Opcode::C2G_EntrustRefuse, idx))
        return false;
    // Two empty optionals compare equal, hence the separate test of shown_: a slot that was empty
    // at the opening and still is must not pass.
    return viewState == Enum::EntrustDeliverDialog::normal && shown_ && InSlot(idx, who) == shown_;
}

void EntrustDeliverDialog::OnRefuseBtn() {
    if (!ShowsSlot("EntrustDeliverDialog.OnRefuseBtn")) return;
    Veltara::C2G_EntrustRefuse msg;
    // Slots count from 1 here and from 0 in the message: slot 3 is sent as 2.
    msg.set_idx(idx - 1);
    MessageMgr::SendOnce(Enum::Opcode::C2G_EntrustRefuse, msg, {this, idx});
}

void EntrustDeliverDialog::OnDeliveryBtn() {
    if (!ShowsSlot("EntrustDeliverDialog.OnDeliveryBtn")) return;
    // Worked out again at the tap, because the items held may have changed since the counts were
    // drawn; anything lacking now stops the request before it is sent.
    const std::optional<EntrustController::Delivery> rule = EntrustController::EqualAboveRarityItems(idx);
    if (!rule) return;
    if (rule->lacking > 0) {
        LogError("EntrustDeliverDialog.OnDeliveryBtn: still lacking", rule->lacking);
        return;
    }
    Veltara::C2G_EntrustAccomplish msg;
    msg.set_idx(idx - 1);
    // The request names the exact items to hand over, as counts by item id.
    for (const auto& [id, count] : rule->payItems) (*msg.mutable_payitems())[id] = static_cast<std::int32_t>(count);
    // The pair names the asker and the slot: OnEntrustAccomplish checks the asker through Answers,
    // and ShowsSlot checks the slot through Awaits.
    MessageMgr::SendOnce(Enum::Opcode::C2G_EntrustAccomplish, msg, {this, idx});
}

void EntrustDeliverDialog::OnEntrustAccomplish(const Values& args) {
    // The reward shows for this opening's own delivery only.
    if (!MessageMgr::Answers(this)) return;
    // Tested twice because the argument may be no opener at all, or an opener that holds no
    // function; in both cases the reward show goes on without it.
    if (const auto* opener = TriggerArg(args, 0).ObjectAs<EntrustController::LevelUpOpener>(); opener && *opener)
        (*opener)();
    viewState = Enum::EntrustDeliverDialog::awardShow;
    if (Tavu::ViewEnvoy* envoy = LiveEnvoy()) envoy->PlayAni(kBonusClip);
    for (std::size_t i = 0; i < awardWidgetArr.size(); ++i)
        if (AwardShowWidget* widget = Tile(i)) widget->AwardShowWidgetLightOn(true);
    Veltara::SoundManager::Instance().PlayAudioEffect("sounds/reward_1.mp3");
}

void EntrustDeliverDialog::OnBgClick() {
    Tavu::ViewEnvoy* envoy = LiveEnvoy();
    // A tap during a clip is dropped, so it can neither close the dialog nor start the bounce
    // before the clip ends.
    if (envoy && envoy->IsPlayingAni()) return;
    if (viewState == Enum::EntrustDeliverDialog::normal) {
        ChainDialog::OnBgClick();
        return;
    }
    // The first tap moves step on, so further taps do nothing while the sequence runs.
    if (step == Step::display) SetStep(Step::itemDuang);
}

// Records the step, then does its work. itemDuang and itemFly each schedule their successor for
// when their animation is due to end, and flyOver closes. With no tile filled there is nothing to
// animate, and the dialog closes directly.
void EntrustDeliverDialog::SetStep(Step next) {
    step = next;
    ScheduleUtil* schedule = ScheduleUtil::Default();
    switch (next) {
        case Step::itemDuang: {
            if (filled_ == 0) return Close();
            double bounce = 0;
            // Each widget overwrites bounce, so the last one found sets the delay before the
            // flight; with none found it stays 0.
            for (std::size_t i = 0; i < filled_; ++i)
                if (AwardShowWidget* widget = Tile(i)) bounce = widget->PlayDuangAni();
            Veltara::SoundManager::Instance().PlayAudioEffect("sounds/sfx_ui_se_gacha_open01.wav", 1, false, true);
            if (schedule) schedule->AddScheduleOnce(ScheduleUtil::Callback::Bind<&EntrustDeliverDialog::ToFly>(this), bounce);
            break;
        }
        case Step::itemFly: {
            if (filled_ == 0) return Close();
            // Without a bag node the copies fly to a default vector instead.
            const Tavu::Vector3 target = packageTran ? packageTran->position() : Tavu::Vector3{};
            for (std::size_t i = 0; i < filled_; ++i) {
                Tavu::GameObject* tile = awardWidgetArr[i].get();
                if (!tile || !sceneObject) continue;
                // The copy lives under the dialog: it goes with it, flight and all.
                if (Tavu::GameObject* copy = Tavu::QZ::SceneObjectInstantiate(tile, sceneObject->transform())) {
                    copy->SetActive(true);
                    // The copy hangs under another parent than the tile, so it is given the tile's
                    // world position to start the flight where the tile is seen.
                    copy->transform()->SetPosition(tile->transform()->position());
                    // The completion callback runs after this function has returned, so it
                    // captures a Ref by value to destroy the copy on arrival.
                    Tavu::Ref<Tavu::GameObject> held = copy->SelfRef();
                    Tavu::DOMove(copy->transform(), target, HARVEST_FLY_TIME)->OnComplete([held] {
                        Tavu::QZ::Destroy(held);
                        Veltara::SoundManager::Instance().PlayAudioEffect("sounds/collect2.wav");
                    });
                }
                // The tile hides as its copy leaves, and also when no copy could be made.
                tile->SetActive(false);
            }
            // The wait equals the flight time, so the close falls due as the copies arrive: with
            // the header's default both last 0.6. A value bound from the prefab changes both
            // together.
            if (schedule)
                schedule->AddScheduleOnce(ScheduleUtil::Callback::Bind<&EntrustDeliverDialog::ToFlyOver>(this),
                                          HARVEST_FLY_TIME);
            break;
        }
        case Step::flyOver: Close(); break;
        default: break;
    }
}

void EntrustDeliverDialog::Close() {
    if (UIManager::Ins) UIManager::Ins->CloseDialog<EntrustDeliverDialog>();
}

// Removes both callbacks without asking which one is pending. It runs at the close and again at
// destruction, which covers a dialog destroyed without closing.
void EntrustDeliverDialog::DropSchedules() {
    if (ScheduleUtil* schedule = ScheduleUtil::Default()) {
        schedule->RemoveScheduleDelay(ScheduleUtil::Callback::Bind<&EntrustDeliverDialog::ToFly>(this));
        schedule->RemoveScheduleDelay(ScheduleUtil::Callback::Bind<&EntrustDeliverDialog::ToFlyOver>(this));
    }
}

// A close that does not come from the last step (the chain cleared, a refuse)
// leaves no step to run on the closing dialog.
void EntrustDeliverDialog::OnPreClose() { DropSchedules(); }

// Away from display, a late tap cannot start the reward steps until OnPreOpen sets it again.
void EntrustDeliverDialog::OnAftClose() { step = Step::none; }

void EntrustDeliverDialog::PlayViewAni(bool isOpen, std::string_view clip, Tavu::ClipArg arg) {
    // The focus clips and the plain open as any chain dialog; the plain close
    // is the entry clip until a delivery, then the default one.
    if (isOpen || !clip.empty()) {
        ChainDialog::PlayViewAni(isOpen, clip, arg);
        return;
    }
    ChainDialog::PlayViewAni(false, viewState == Enum::EntrustDeliverDialog::normal ? kEntryClip : std::string_view{}, arg);
}

LAYER_REGISTER_CLASS(EntrustDeliverDialog);
LAYER_MODULE("system/Town/Entrust/EntrustDeliverDialog", &ModuleLoader::NoStep, &ModuleLoader::NoStep);

}  // namespace layer
