/*
 * Lays interface marks over a focused pot: elf tips, planting-order numbers and a timer for the
 * growing crop. OnShowView takes the pot and draws the first state, RefreshElfView and
 * RefreshPlantView redraw one part, and OnUpdateView moves the tips and timer every frame to
 * follow their scene anchors. The timer's button opens the quicken dialog, whose answer returns
 * through ConfirmQuicken. The pot is kept as a scene object and resolved at each use, so methods
 * must allow for it being gone. Queue indexes count from 1 throughout, while the arrays behind
 * them count from 0.
 */
#include "system/Potting/GrooveFocusView.h"

#include "cfg_msg/plant.pb.h"
#include "cfg_msg/pot.pb.h"
#include "client/culture.pb.h"
#include "host/Tavu/Binders.h"
#include "host/Tavu/QZ.h"
#include "prepare_require/Base/UIFrame/UIManager.h"
#include "prepare_require/ModuleLoader.h"
#include "prepare_require/bind_log.h"
#include "system/ClientDataStruct/CultureGrooveInfo.h"
#include "system/ClientDataStruct/ElfInfo.h"
#include "system/ComController/MessageController.h"
#include "system/ComWidget/LeveledNameWidget.h"
#include "system/ComWidget/TimerWidget.h"
#include "system/ComWidget/UIEmojiWidget.h"
#include "system/CommonView/ElfSelDialog.h"
#include "system/Data/GameData.h"
#include "system/Data/GameDefineData.h"
#include "system/Potting/CultivateElfSelHandler.h"
#include "system/Potting/CultivatePot.h"
#include "system/Potting/Plants/CultivatePlantBase.h"
#include "system/Potting/PlantSelDialog.h"
#include "system/Potting/PotNameWidgetHandler.h"
#include "system/Potting/PottingController.h"
#include "util/tavu/MessageMgr.h"
#include "util/tavu/TimeUtil.h"
#include "util/tavu/VeltaraTool.h"
#include "util/tavu/qz_presentation.h"

namespace layer {

namespace {
// The property compared in RefreshElfView; both elves must be measured by the same one for the
// arrow to mean anything.
constexpr std::int64_t kAttributeCultivate = 2;
namespace PlantType = Enum::GameDefineData::CultivatePlantType;

void SetActive(Tavu::GameObject* g, bool on) {
    if (g) g->SetActive(on);
}

// The anchor must not be null; callers test it first.
Tavu::Vector3 UIPointOver(const Tavu::Transform* anchor) {
    return Tavu::QZ::SwitchPosFromSceneToUI(anchor->position());
}

// Looks the groove up in the player's data by page and index instead of through the scene pot, so
// ConfirmQuicken can still find the record when the pot object has changed. A missing player,
// page, groove or pot gives null.
const CulturePot* GrooveRecordPot(std::int32_t page, std::int32_t index) {
    if (!GameData::Player) return nullptr;
    const auto& table = GameData::Player->CultureGrooveTable;
    auto p = table.find(page);
    if (p == table.end()) return nullptr;
    auto i = p->second.find(index);
    return i == p->second.end() || !i->second ? nullptr : i->second->CulturePot.get();
}

bool ViewShown(const BaseView* view) { return view && view->ViewState == BaseView::Show; }
}  // namespace

// Colours of the elf comparison: the candidate's value is higher, lower or the same.
const Tavu::Color GrooveFocusView::UPCOLOR = VeltaraTool::SwitchColor(84, 167, 86);
const Tavu::Color GrooveFocusView::DOWNCOLOR = VeltaraTool::SwitchColor(171, 90, 89);
const Tavu::Color GrooveFocusView::EQUALCOLOR = VeltaraTool::SwitchColor(144, 150, 173);

void GrooveFocusView::DeclareOutlets(Tavu::OutletBinder& b) {
    UIDialog::DeclareOutlets(b);
    b.Node("selectTip", selectTip);
    b.Node("changeTip", changeTip);
    b.Node("queueIdxPa", queueIdxPa);
    b.Node("timeWidget", timeWidget);
    b.Node("timeWidget/panel", timeWidgetPanel);
    b.Node("uiEmojiWidget", uiEmojiWidget);
    b.Element("toArr", toArr);
    b.Element("preAtrLabel", preAtrLabel);
    b.Element("aftAtrLabel", aftAtrLabel);
    b.Node("namePanel", namePanel);
    b.Value("timeWidgetOffsetInRight", timeWidgetOffsetInRight);
}

// Resolved from the scene object at each call and null when no pot is bound there, so the result
// should not be kept between frames.
CultivatePot* GrooveFocusView::Pot() const { return Tavu::BoundOn<CultivatePot>(pot_.get()); }
CultivateElfFace* GrooveFocusView::Elf() const {
    CultivatePot* pot = Pot();
    return pot ? pot->Elf() : nullptr;
}
TimerWidget* GrooveFocusView::Timer() const { return Tavu::BoundOn<TimerWidget>(timeWidget.get()); }
UIEmojiWidget* GrooveFocusView::Emoji() const { return Tavu::BoundOn<UIEmojiWidget>(uiEmojiWidget.get()); }
LeveledNameWidget* GrooveFocusView::NameWidget() const { return Tavu::BoundOn<LeveledNameWidget>(namePanel.get()); }

const CulturePot* GrooveFocusView::PotRecord() const {
    CultivatePot* pot = Pot();
    return pot && pot->grooveInfo ? pot->grooveInfo->CulturePot.get() : nullptr;
}

// Prepares the timer and the number labels before any refresh, because RefreshPlantView picks its
// label out of queueArr. Arguments without a pot leave the one held before.
void GrooveFocusView::OnShowView(const ViewArgs& args) {
    if (TimerWidget* timer = Timer()) timer->TimerWidgetInit([this] { OnTimeAccBtn(); });
    queueArr.clear();
    if (queueIdxPa)
        for (int i = 0; i < queueIdxPa->childCount(); ++i) {
            // Child 0 gets the text "1" and serves queue index 1. All labels start hidden, and
            // RefreshPlantView turns on those it needs.
            Tavu::GameObject* g = queueIdxPa->GetChild(i)->gameObject();
            g->SetActive(false);
            auto* label = g->GetOrAddComponent<Tavu::UI::UIText>();
            set_text(label, IntegerText(i + 1));
            queueArr.push_back(g->RefOf(label));
        }
    panelRest_ = timeWidgetPanel ? std::optional(timeWidgetPanel->localPosition) : std::nullopt;
    if (const Args* a = args.As<Args>(); a && *a) pot_ = (*a)->sceneObject;
    CultivatePot* pot = Pot();
    const CulturePot* record = PotRecord();
    if (!pot || !record) {
        LogError("GrooveFocusView.OnShowView: no pot record to show");
        return;
    }
    RefreshElfView(record->Elf);
    // Only plants that report production info get a label; the index they report is their place in
    // the queue, not their position in the pot.
    for (const auto& [position, obj] : pot->CultivatePlantArr)
        if (CultivatePlantBase* plant = Tavu::BoundOn<CultivatePlantBase>(obj.get()))
            if (auto info = plant->GetProductionInfo()) RefreshPlantView(info->index, info->production);
}

void GrooveFocusView::OnHideView(const ViewArgs&) {
    if (UIEmojiWidget* emoji = Emoji()) emoji->OnHideView();
}

// Runs every frame, since scene anchors shift on the screen as the elf, the plants or the camera
// move.
void GrooveFocusView::OnUpdateView(double) {
    CultivatePot* pot = Pot();
    const CulturePot* record = PotRecord();
    if (!pot || !record) return;
    if (CultivateElfFace* elf = Elf())
        if (Tavu::Transform* head = elf->HeadTop())
            for (Tavu::GameObject* tip : {selectTip.get(), changeTip.get()})
                if (tip && tip->activeSelf()) tip->transform()->localPosition = UIPointOver(head);
    // The growing index counts from 1 and is checked against the list before use, so index 2 reads
    // Productions[1] and an index past the end counts as no crop.
    const auto growing = record->GetCurGrowingPlantIdx();
    const CulturePot::Production* crop =
        growing && *growing >= 1 && *growing <= record->Productions.size() ? &record->Productions[*growing - 1] : nullptr;
    // Done before the exit below, so the timer also disappears once nothing is growing.
    SetActive(timeWidget.get(), crop != nullptr);
    if (!crop || !crop->PosIdx || !crop->StartTime || !crop->OverTime) return;
    const std::int32_t position = *crop->PosIdx;
    if (CultivatePlantBase* plant = pot->PlantAt(position); plant && plant->headTop && timeWidget)
        timeWidget->transform()->localPosition = UIPointOver(plant->headTop.get());
    if (timeWidgetPanel && panelRest_) {
        // Starts from the stored rest position each frame. Adding the offset to the current
        // position would push the panel further with every update.
        Tavu::Vector3 at = *panelRest_;
        // Only the last position is shifted: with four positions, a crop at 4 moves the panel and
        // crops at 1 to 3 leave it at rest.
        if (position == static_cast<std::int32_t>(record->PlantPosArr.size())) at.x += timeWidgetOffsetInRight;
        timeWidgetPanel->localPosition = at;
    }
    constexpr std::string_view kWhere = "GrooveFocusView.OnUpdateView";
    const std::int64_t now = TimeUtil::GetServerSecond();
    // For a crop running from second 100 to 300, at second 150 the total is 200, the remaining
    // time 150 and the time done 50, so the bar stands at 0.25.
    const std::int64_t total = TimeUtil::SecondsBetween(*crop->StartTime, *crop->OverTime, kWhere);
    const std::int64_t remaining = TimeUtil::SecondsBetween(now, *crop->OverTime, kWhere);
    if (TimerWidget* timer = Timer()) {
        timer->TimeLabelShow(remaining);
        // The share done, total - remaining, is the time since the start. A
        // crop whose start is its end is complete.
        const double done = static_cast<double>(TimeUtil::SecondsBetween(*crop->StartTime, now, kWhere));
        // The test avoids a division by zero, and the conversion to double keeps the fraction that
        // whole-number division would drop.
        timer->TimeProgressShow(total > 0 ? done / double(total) : 1.0);
    }
}

// Hides everything first and then turns on what the open dialog calls for, so nothing is left from
// the previous state. The elf picker is tested before the plant dialog and wins if both are shown.
// With neither open, all these marks stay hidden.
void GrooveFocusView::RefreshElfView(ElfInfo* elf) {
    SetActive(selectTip.get(), false);
    SetActive(changeTip.get(), false);
    SetActive(uiEmojiWidget.get(), false);
    const bool picker = ViewShown(ElfSelDialog::Ins);
    SetActive(namePanel.get(), picker);
    CultivatePot* pot = Pot();
    if (picker) {
        if (pot && namePanel) {
            Tavu::Vector3 at = pot->transform->position();
            // Lowered in scene units before the conversion, so the distance on the screen follows
            // the scene's projection.
            at.y -= kNameBelowPot;
            namePanel->transform()->localPosition = Tavu::QZ::SwitchPosFromSceneToUI(at);
        }
        if (LeveledNameWidget* name = NameWidget(); name && pot)
            name->LeveledNameWidgetInit(std::make_shared<PotNameWidgetHandler>(pot));
        SetActive(elf ? changeTip.get() : selectTip.get(), true);
        // Called before the null exit, so the figure is also told when no elf is chosen.
        if (CultivateElfFace* figure = Elf()) figure->ShowInMode(elf, std::nullopt, std::nullopt);
        if (!elf) return;
        CultivateElfSelHandler* handler = CultivateElfSelHandler::Current();
        ElfInfo::PropertyArgs land;
        // Both elves are measured on this pot's land, which keeps the two numbers comparable.
        land.land = handler ? handler->PotLand() : std::nullopt;
        const std::int64_t now = elf->ElfPanelShowProperty(kAttributeCultivate, land);
        // Stays 0 when the pot has no elf yet, so a candidate worth 12 shows 0 to 12 in the rising
        // colour.
        std::int64_t before = 0;
        if (handler && handler->curElfIdxInPot && ElfSelDialog::Ins)
            if (ElfInfo* inPot = ElfSelDialog::Ins->ElfAt(*handler->curElfIdxInPot))
                before = inPot->ElfPanelShowProperty(kAttributeCultivate, land);
        set_text(preAtrLabel.get(), IntegerText(before));
        set_text(aftAtrLabel.get(), IntegerText(now));
        const Tavu::Color colour = before < now ? UPCOLOR : before > now ? DOWNCOLOR : EQUALCOLOR;
        set_image_color(toArr.get(), colour);
        set_text_color(preAtrLabel.get(), colour);
        set_text_color(aftAtrLabel.get(), colour);
        return;
    }
    // The exchange icon needs an elf to sit over. The head may still be null here if the figure is
    // missing, and it is passed on as it is.
    if (ViewShown(PlantSelDialog::Ins) && elf) {
        CultivateElfFace* figure = Elf();
        Tavu::Transform* head = figure ? figure->HeadTop() : nullptr;
        SetActive(uiEmojiWidget.get(), true);
        if (UIEmojiWidget* emoji = Emoji()) emoji->RefreshView(head, kExchangeIcon);
    }
}

// Shows or hides the order number of one crop. Without a queue index there is nothing to do;
// without a crop, the index is looked up in the pot's record. An index that fits no crop or no
// label is logged and skipped.
void GrooveFocusView::RefreshPlantView(std::optional<std::size_t> queueIdx, const CulturePot::Production* crop) {
    if (!queueIdx) return;
    const CulturePot* record = PotRecord();
    if (!crop) {
        if (!record || *queueIdx < 1 || *queueIdx > record->Productions.size())
            return LogError("GrooveFocusView.RefreshPlantView: no crop at queue index", static_cast<std::int64_t>(*queueIdx));
        crop = &record->Productions[*queueIdx - 1];
    }
    // Checked apart from the crop list, because the labels come from the scene and may be fewer
    // than the crops.
    if (*queueIdx < 1 || *queueIdx > queueArr.size())
        return LogError("GrooveFocusView.RefreshPlantView: no queue label for queue index",
                        static_cast<std::int64_t>(*queueIdx));
    Tavu::UI::UIText* label = queueArr[*queueIdx - 1].get();
    if (!label) return;
    // Only a crop still at the seed stage carries its number; for any other type this call turns
    // the label off.
    const bool seed = crop->Cfg && crop->Cfg->type() == PlantType::Seed;
    label->gameObject()->SetActive(seed);
    CultivatePot* pot = Pot();
    CultivatePlantBase* plant = pot && crop->PosIdx ? pot->PlantAt(*crop->PosIdx) : nullptr;
    // Without a plant object or foot anchor the label keeps its last place.
    if (plant && plant->foot) label->gameObject()->transform()->localPosition = UIPointOver(plant->foot.get());
}

// Does nothing unless a crop is growing with a known position and both times. The callback holds a
// copy of the target, not a pointer into Productions, as the list may change while the dialog is
// open.
void GrooveFocusView::OnTimeAccBtn() {
    CultivatePot* pot = Pot();
    const CulturePot* record = PotRecord();
    if (!pot || !record || !pot->grooveInfo) return;
    const auto growing = record->GetCurGrowingPlantIdx();
    if (!growing || *growing < 1 || *growing > record->Productions.size()) return;
    const CulturePot::Production& crop = record->Productions[*growing - 1];
    if (!crop.PosIdx || !crop.StartTime || !crop.OverTime) return;
    // The crop is kept by groove and position and found again on confirm.
    QuickenTarget target{pot->grooveInfo->TabIdx, pot->grooveInfo->PosIdx, *crop.PosIdx,
                         crop.Cfg ? static_cast<std::int32_t>(crop.Cfg->seed_id()) : 0, crop.StartTime};
    if (!UIManager::Ins) return;
    UIManager::Ins->OpenDialog<UIQuickenDialog>(ViewArgs::Of(UIQuickenDialog::Args{
        *crop.StartTime, *crop.OverTime,
        [this, target](const std::vector<UIQuickenDialog::Quicken>& rows) { ConfirmQuicken(target, rows); }}));
}

// Finds the crop again and sends only if it is the one the dialog was opened for. The start time
// is compared as well as the seed, because the same plant sown again at the same position would
// otherwise pass.
void GrooveFocusView::ConfirmQuicken(const QuickenTarget& target, const std::vector<UIQuickenDialog::Quicken>& rows) {
    const CulturePot* record = GrooveRecordPot(target.page, target.index);
    const auto at = record ? record->GetPlantInfo(target.position) : std::nullopt;
    const CulturePot::Production* crop = at ? at->production : nullptr;
    // A crop harvested or replaced meanwhile no longer grows.
    const bool same = crop && crop->Cfg && static_cast<std::int32_t>(crop->Cfg->seed_id()) == target.plantId &&
                      crop->StartTime == target.startTime;
    // The order matters: same is true only when crop is not null, so IsGrowing is never called on
    // a null crop.
    if (!same || !crop->IsGrowing()) {
        if (UIManager::Ins) UIManager::Ins->CloseDialog<UIQuickenDialog>();
        MessageController::Message(1025);
        return;
    }
    Veltara::C2G_CultureQuicken req;
    req.set_page(target.page);
    req.set_index(target.index);
    req.set_posidxinpot(target.position);
    // Items with no use are left out of the request. Should an item id occur twice, the later row
    // replaces the earlier count and is not added to it.
    for (const auto& row : rows)
        if (row.UseCount > 0) (*req.mutable_items())[row.ItemID] = static_cast<std::int32_t>(row.UseCount);
    // The target includes the position within the pot, so it names the single crop and not just
    // the groove.
    MessageMgr::SendOnce(Enum::Opcode::C2G_CultureQuicken, req,
                         PottingController::SceneSender(PottingController::PotTarget(target.page, target.index, target.position)));
}

LAYER_REGISTER_CLASS(GrooveFocusView);

LAYER_MODULE("system/Potting/GrooveFocusView", &ModuleLoader::NoStep, &ModuleLoader::NoStep);

}  // namespace layer
