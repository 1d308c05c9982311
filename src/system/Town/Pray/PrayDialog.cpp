/*
 * Shows the month's prayer rewards on a half circle, with an arc and a star for the days reached,
 * and handles the prayer itself. OnPray checks gold and state and sends the request; PrayCB
 * applies the reply and leads back to Refresh, directly or once the reward shelf has closed.
 * Refresh redraws everything from the player's PrayData and lets a tween move arc and star to the
 * value from FillOf. PrayLate applies a reply to the player state alone.
 */
#include "system/Town/Pray/PrayDialog.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "cfg_msg/pray.pb.h"
#include "client/town.pb.h"
#include "host/Tavu/Binders.h"
#include "host/Tavu/QZ.h"
#include "host/Tavu/Tween.h"
#include "host/Veltara/SoundManager.h"
#include "prepare_require/Base/UIFrame/UIManager.h"
#include "prepare_require/ModuleLoader.h"
#include "prepare_require/bind_log.h"
#include "system/ClientDataStruct/ItemIdNumStruct.h"
#include "system/ComController/MessageController.h"
#include "system/CommonView/ItemDisplayShelfDialog.h"
#include "system/Data/GameData.h"
#include "system/Data/GameDefineData.h"
#include "system/Data/PlayerData.h"
#include "system/Town/Pray/PrayItem.h"
#include "util/tavu/MessageMgr.h"
#include "util/tavu/VeltaraTool.h"
#include "util/tavu/enum/ErrorSign.h"
#include "util/tavu/enum/ProtoEnums.h"

namespace layer {

namespace {

constexpr double kPi = std::numbers::pi;
// The star's lead or lag near the arc's ends: 5 degrees at most.
constexpr double kStarCorrection = kPi / 36;

const std::vector<const cfg_gen::pray_row*>& MonthRows() {
    // The function returns a reference, so the empty case needs a vector that outlives the call.
    static const std::vector<const cfg_gen::pray_row*> none;
    return GameData::GameDefine ? GameData::GameDefine->GetPrayCfg() : none;
}

std::optional<std::int64_t> PrayPrice() {
    return GameData::GameDefine ? GameData::GameDefine->Integer("prayPrice") : std::nullopt;
}

// gains collects what the change block adds and may be null when nobody displays it. The two parts
// of the reply are independent, and either may be absent.
void ApplyReply(const Veltara::G2C_Pray& msg, DropData* gains) {
    if (!GameData::Player) return;
    if (msg.has_changedata()) GameData::Player->ChangeData(&msg.changedata(), gains);
    if (msg.has_pray()) GameData::Player->UpdatePrayData(&msg.pray());
}

}  // namespace

void PrayDialog::DeclareOutlets(Tavu::OutletBinder& b) {
    b.Element("btn_back", btn_back);
    b.Element("node_pray/btn_pray", btn_pray);
    b.Element("btn_help", btn_help);
    b.Node("node_pray", node_pray);
    b.Element("node_pray/text_cost", text_cost);
    b.Node("group_items", group_items);
    b.Element("img_progress", img_progress);
    b.Element("text_progress", text_progress);
    b.Element("img_star", img_star);
    b.Element("ani_light", ani_light);
    b.Value("ItemRadius", ItemRadius);
    b.Value("StarRadius", StarRadius);
}

void PrayDialog::Awake() {
    UIDialog::Awake();
    MessageMgr::Register<&PrayDialog::PrayCB>(Enum::Opcode::G2C_Pray, this);
    // The two vectors run in step, one entry per child. A child without a PrayItem still gets an
    // entry, so index i means the same slot in both.
    items_.clear();
    itemObjects_.clear();
    if (Tavu::Transform* group = group_items.get()) {
        for (int i = 0; i < group->childCount(); ++i) {
            Tavu::GameObject* g = group->GetChild(i)->gameObject();
            items_.push_back(Tavu::BoundOn<PrayItem>(g));
            itemObjects_.push_back(g->SelfRef());
        }
    }
    if (btn_back)
        btn_back->OnClick([](Tavu::UIEventListener*) {
            if (UIManager::Ins) UIManager::Ins->CloseDialog<PrayDialog>();
        });
    if (btn_pray) btn_pray->OnClick([this](Tavu::UIEventListener*) { OnPray(); });
    if (btn_help) btn_help->OnClick([](Tavu::UIEventListener*) { LogError("PrayDialog: the help button has no page"); });
    if (Tavu::Animator* light = ani_light.get()) light->SetEnabled(false);
}

void PrayDialog::Start() { Refresh(); }

void PrayDialog::OnDestroy() {
    UIDialog::OnDestroy();
    // Must match the registration in Awake, or a later reply would reach a destroyed dialog.
    MessageMgr::Unregister<&PrayDialog::PrayCB>(Enum::Opcode::G2C_Pray, this);
}

void PrayDialog::OnPray() {
    if (!GameData::Player) return;
    // Missing prayer data counts as not prayed, so the request can still go out.
    const bool prayed = GameData::Player->PrayData && GameData::Player->PrayData->IsPrayed;
    if (prayed) return;
    const std::optional<std::int64_t> price = PrayPrice();
    if (!price) {
        LogError("PrayDialog.OnPray: no game tunable prayPrice; nothing sent");
        return;
    }
    // Holding exactly the price is enough: 100 gold passes at a price of 100.
    if (GameData::Player->GetGoodsNum(Enum::ItemSpecial::IsGold) < *price) {
        MessageController::Message(static_cast<std::int64_t>(Enum::ErrorSign::goldLimit));
        return;
    }
    // No gold is taken here. The balance changes only when the reply's change block is applied.
    MessageMgr::SendOnce(Enum::Opcode::C2G_Pray, Veltara::C2G_Pray(), {this});
}

// Gives the share of the half circle reached. For rows covering days 1 to 5, 6 to 10 and 11 to 20,
// day 8 lies in the second row: 2 + 2/5 = 2.4 stages, and 2.4 / 3 = 0.8. A day outside every row
// gives 0.
double PrayDialog::FillOf(const std::vector<const cfg_gen::pray_row*>& rows, std::int64_t days, std::size_t slots) {
    if (rows.empty()) return 0;
    // The last matching row is the stage; rows past the last slot are not searched.
    std::optional<double> progress;
    for (std::size_t i = 0; i < rows.size() && i < slots; ++i) {
        const cfg_gen::pray_row& row = *rows[i];
        if (row.day_begin() > days || days > row.day_end()) continue;
        // Both ends count, hence the + 1: days 6 to 10 are 5 days, and a one-day row has length 1
        // instead of a division by zero.
        const double length = static_cast<double>(row.day_end()) - row.day_begin() + 1;
        progress = static_cast<double>(i + 1) + static_cast<double>(days - row.day_begin()) / length;
    }
    return progress.value_or(0) / static_cast<double>(rows.size());
}

// Expects f from 0 to 1 and moves the star from the left end through the bottom to the right end.
// The correction grows towards the ends: at 0.25 the angle is 45 - 2.5 = 42.5 degrees, at 0.75 it
// is 135 + 2.5 = 137.5, and at 0.5 there is none.
void PrayDialog::SetStar(double f) {
    double a = kPi * f;
    if (f > 0 && f < 0.5) {
        a -= (0.5 - f) / 0.5 * kStarCorrection;
        // Close to the start the lag exceeds the angle itself: at f = 0.01 it is 1.8 - 4.9
        // degrees, so the star is held at the left end.
        if (a < 0) a = 0;
    } else if (f > 0.5) {
        a += (f - 0.5) / 0.5 * kStarCorrection;
    }
    Tavu::UI::UIImage* star = img_star.get();
    if (!star) return;
    star->gameObject()->transform()->anchoredPosition = {-StarRadius * std::cos(a), -StarRadius * std::sin(a)};
    // Green and blue rise with f until the colour is white at 1.
    star->color = VeltaraTool::SwitchColor(255, 200 + 55 * f, 135 + 120 * f);
}

void PrayDialog::Refresh() {
    const PlayerData::PrayRecord record =
        GameData::Player && GameData::Player->PrayData ? *GameData::Player->PrayData : PlayerData::PrayRecord{};
    if (Tavu::GameObject* node = node_pray.get()) node->SetActive(!record.IsPrayed);
    if (Tavu::Animator* light = ani_light.get()) {
        // Rewinds and applies the first pose before the animator may be disabled, so that an unlit
        // dialog does not freeze in the middle of the clip.
        light->Play(kLightState, 0, 0);
        light->ApplyPose();
        light->SetEnabled(record.IsPrayed);
    }
    // The price sits inside node_pray, which is hidden after praying, so it is needed only before.
    if (!record.IsPrayed) {
        if (const std::optional<std::int64_t> price = PrayPrice())
            Tavu::QZ::SetText(text_cost.get(), std::to_string(*price));
        else
            LogError("PrayDialog.Refresh: no game tunable prayPrice");
    }
    Tavu::QZ::SetText(text_progress.get(), std::to_string(record.Days));

    const auto& rows = MonthRows();
    const std::size_t n = rows.size();
    // No rows, no slots: the step is never used then.
    const double step = n > 0 ? kPi / static_cast<double>(n) : 0;
    for (std::size_t i = 0; i < items_.size(); ++i) {
        Tavu::GameObject* slot = itemObjects_[i].get();
        if (!slot) continue;
        // Slots beyond the month's rows are hidden, since the number of rows may differ from the
        // number of slots in the layout.
        if (i >= n) {
            slot->SetActive(false);
            continue;
        }
        // With 4 rows the step is 45 degrees: the first slot sits at 45 and the last at 180, the
        // right end. FillOf counts stages the same way, so the arc reaches a slot on the first day
        // of its row.
        const double angle = static_cast<double>(i + 1) * step;
        slot->transform()->anchoredPosition = {-ItemRadius * std::cos(angle), -ItemRadius * std::sin(angle)};
        slot->SetActive(true);
        if (items_[i])
            items_[i]->Init(static_cast<int>(i + 1));
        else
            LogError("PrayDialog.Refresh: reward slot without PrayItem at", static_cast<std::int64_t>(i + 1));
    }
    // May exceed 1 within the last row: day 13 in the example at FillOf gives 3.2 / 3, about 1.07.
    // The tween's setter clamps it.
    const double fill = FillOf(rows, record.Days, items_.size());

    Tavu::UI::UIImage* arc = img_progress.get();
    if (!arc) return;
    // The arc never shows more than full, and the star rides the shown fill.
    Tavu::Ref<Tavu::UI::UIImage> arcRef = img_progress;
    // A second refresh can come while the arc still moves. Without the kill, two tweens would
    // write the same fill.
    if (fillTween_) fillTween_->Kill();
    // Starts from the amount now shown, so a repeated refresh goes on from there instead of
    // jumping back.
    fillTween_ = Tavu::DOValue(arc->fillAmount, fill, kFillSeconds,
                  [this, arcRef](double v) {
                      Tavu::UI::UIImage* image = arcRef.get();
                      if (!image) return;
                      image->fillAmount = std::clamp(v, 0.0, 1.0);
                      SetStar(image->fillAmount);
                  },
                  arc->gameObject());
}

void PrayDialog::PrayCB(const Veltara::G2C_Pray& msg) {
    Veltara::SoundManager::Instance().PlayAudioEffect("sounds/choir.mp3");
    DropData gains;
    ApplyReply(msg, &gains);
    // Without gains there is no shelf whose closing could trigger the refresh, so it runs at once.
    if (gains.empty()) {
        Refresh();
        return;
    }
    ItemDisplayShelfDialog::Args shelf;
    for (const auto& [itemId, count] : gains) shelf.itemList.emplace_back(itemId, count);
    // The refresh runs when the shelf has closed, on the dialog still open.
    shelf.EndFunc = [] {
        if (PrayDialog::Ins && PrayDialog::Ins->sceneObject) PrayDialog::Ins->Refresh();
    };
    if (UIManager::Ins) UIManager::Ins->OpenDialog<ItemDisplayShelfDialog>(ViewArgs::Of(std::move(shelf)));
}

// Passes null because no shelf will show the gains. The player state changes just as in PrayCB.
void PrayDialog::PrayLate(const Veltara::G2C_Pray& msg) { ApplyReply(msg, nullptr); }

LAYER_REGISTER_CLASS(PrayDialog);

namespace {
void Load() { MessageMgr::SetLateHandler<&PrayDialog::PrayLate>(Enum::Opcode::G2C_Pray); }
// An empty callback takes the late handler off again, so no reply is routed to this module after
// it unloads.
void Unload() { MessageMgr::SetLateHandler(Enum::Opcode::G2C_Pray, MessageMgr::Callback()); }
}  // namespace
LAYER_MODULE("system/Town/Pray/PrayDialog", &Load, &Unload);

}  // namespace layer
