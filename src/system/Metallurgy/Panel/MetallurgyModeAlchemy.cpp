/*
 * Shows the selected formula and, when materials are short, a board listing held and required
 * amounts. FormulaPannelRefresh does the whole redraw and is reached from Start, from a later
 * enable and from AlchemyFormulaChange. It ends by raising RefreshMetallurgyScene, so that the
 * cauldron's button follows the same shortage. The listener is held only while the panel is
 * enabled, and the refresh on enabling makes up for changes missed in between.
 */
#include "system/Metallurgy/Panel/MetallurgyModeAlchemy.h"

#include <algorithm>

#include "cfg_msg/item.pb.h"
#include "config_tables/cfg.h"
#include "host/Tavu/Binders.h"
#include "host/Tavu/PrefabCacheUtil.h"
#include "host/Tavu/QZ.h"
#include "host/Tavu/RectSize.h"
#include "prepare_require/Base/UIFrame/UIManager.h"
#include "prepare_require/ModuleLoader.h"
#include "prepare_require/bind_log.h"
#include "system/ComController/MessageController.h"
#include "system/Data/GameData.h"
#include "system/Metallurgy/Dialog/FormulaSelectDialog.h"
#include "system/Metallurgy/Item/FormulaItem.h"
#include "system/Metallurgy/Item/MetMaterialNumItem.h"
#include "system/Metallurgy/MetallurgyController.h"
#include "util/tavu/ScheduleUtil.h"
#include "util/tavu/TriggerMgr.h"

namespace layer {

namespace {
using Ev = Enum::TriggerMgr;
}  // namespace

void MetallurgyModeAlchemy::DeclareOutlets(Tavu::OutletBinder& b) {
    b.Element("formulaBtn", formulaBtn);
    b.Script("formulaItem", formulaItem, Tavu::BinderKind::ViewEnvoy);
    b.Element("matLackBoard", matLackBoard);
    b.Node("matLackBoard/warninglabel", warninglabel);
    b.Node("matLackBoard/materialsLack", materialsLack);
}

// Held at most once, removed only when held.
void MetallurgyModeAlchemy::Listen(bool add) {
    if (add == listening_) return;
    listening_ = add;
    // Adding and removing bind the same method and object, so the removal matches the entry added.
    const auto fn = TriggerMgr::Callback::Bind<&MetallurgyModeAlchemy::OnFormulaChange>(this);
    if (add)
        TriggerMgr::AddTrigger(Ev::AlchemyFormulaChange, fn);
    else
        TriggerMgr::RemoveTrigger(Ev::AlchemyFormulaChange, fn);
}

void MetallurgyModeAlchemy::Awake() {
    Listen(true);
    if (matLackBoard) {
        // The object stays active from here on; this class hides the board through its alpha
        // alone.
        matLackBoard->gameObject()->SetActive(true);
        matLackBoardRec = matLackBoard->gameObject()->TransformRef();
    }
    if (formulaBtn) formulaBtn->OnClick([this](Tavu::UIEventListener*) { OnFormulaBtn(); });
}

// The first enable comes before Start, which refreshes itself.
void MetallurgyModeAlchemy::OnEnable() {
    // IsStart is set only in Start, so this early return applies to enables before it.
    if (!IsStart) return;
    Listen(true);
    FormulaPannelRefresh();
}

// Registers again: a panel hidden before its first Start (the window opened
// in refining mode) has removed its listener, and would otherwise stay deaf
// until it is shown a second time.
void MetallurgyModeAlchemy::Start() {
    IsStart = true;
    Listen(true);
    FormulaPannelRefresh();
}

// Changes of formula while the panel is hidden go unheard; OnEnable reads the current one when it
// returns.
void MetallurgyModeAlchemy::OnDisable() { Listen(false); }

void MetallurgyModeAlchemy::OnDestroy() {
    Listen(false);
    // Drops a FitBoardWidth still waiting, which would otherwise run on a destroyed panel.
    if (ScheduleUtil* s = ScheduleUtil::Default()) s->RemoveScheduleByTargetDelay(this);
}

void MetallurgyModeAlchemy::OnFormulaChange(const Values&) { FormulaPannelRefresh(); }

void MetallurgyModeAlchemy::OnFormulaBtn() {
    if (UIManager::Ins) UIManager::Ins->OpenDialog<FormulaSelectDialog>();
}

void MetallurgyModeAlchemy::FormulaPannelRefresh() {
    const FormulaInfo* formula = GameData::Player ? GameData::Player->AlchemyFormula() : nullptr;
    // Old rows go first and in every case, so that with no formula the list is left empty and
    // repeated refreshes do not pile up rows.
    if (materialsLack) Tavu::QZ::DestroyAllChild(materialsLack.get());
    // The item is also given a null formula, and must be updated before MatLackBoardShowRefresh,
    // which reads whether its object is active.
    if (formulaItem) formulaItem->FormulaShowWithProQuaInit(formula);
    const MetallurgyController* ctrl = MetallurgyController::Ins;
    if (formula && ctrl && materialsLack) {
        for (const auto& [itemId, required] : ctrl->GetLackMateril()) {
            const cfg_gen::item_row* row = _cfg.get_item(itemId);
            if (!row) continue;  // the store named the missing row; no row without its item
            Tavu::GameObject* g =
                Tavu::PrefabCacheUtil::CreateObjectFromPrefabPathWithParent(MetMaterialNumItem::kPrefab, materialsLack.get());
            MetMaterialNumItem* item = g ? Tavu::BoundOn<MetMaterialNumItem>(g) : nullptr;
            if (!item) continue;
            // A formula was found, so the Player it came from exists.
            const std::int64_t held = GameData::Player->GetGoodsNum(itemId);
            // Shows the held amount before the required one: 3 held of 5 needed reads "3/5".
            item->Init(row->icon(), MessageController::FillText("%s/%s", {held, required}), itemId);
        }
    }
    MatLackBoardShowRefresh();
    // A hidden board needs no fitting, so nothing is scheduled for it.
    if (BoardShown())
        if (ScheduleUtil* s = ScheduleUtil::Default()) {
            const auto fit = ScheduleUtil::Callback::Bind<&MetallurgyModeAlchemy::FitBoardWidth>(this);
            // Removing the waiting call first means that several refreshes in a row leave one fit,
            // timed from the last of them.
            s->RemoveScheduleDelay(fit);
            s->AddScheduleOnce(fit, kFitDelay);
        }
    // Comes last; the scene answers by testing for lacking materials again and showing or hiding
    // the cauldron's button.
    TriggerMgr::Trigger(Ev::RefreshMetallurgyScene);
}

void MetallurgyModeAlchemy::MatLackBoardShowRefresh(std::optional<bool> show) {
    if (!matLackBoard) return;
    bool shown = false;
    // A given value overrides the rule. Without one, the board needs an active formula item, a
    // controller and a real shortage, so no formula on display means no board.
    if (show) {
        shown = *show;
    } else {
        const bool displayActive = formulaItem && formulaItem->sceneObject && formulaItem->sceneObject->activeSelf();
        shown = displayActive && MetallurgyController::Ins && MetallurgyController::Ins->IsLackMaterial();
    }
    matLackBoard->alpha = shown ? 1 : 0;
}

// The exact comparison works because MatLackBoardShowRefresh writes only 1 or 0.
bool MetallurgyModeAlchemy::BoardShown() const { return matLackBoard && matLackBoard->alpha == 1; }

void MetallurgyModeAlchemy::FitBoardWidth() {
    if (!matLackBoardRec) return;
    const double label = warninglabel ? warninglabel->sizeDelta.x : 0;
    const double rows = materialsLack ? materialsLack->sizeDelta.x : 0;
    // The wider of the two decides: a label of 180 and rows of 240 give 240 plus kBoardMargin. A
    // missing part counts as 0, so the board is never narrower than the other part needs.
    Tavu::SetSizeWithCurrentAnchors(matLackBoardRec.get(), Tavu::Axis::Horizontal, std::max(label, rows) + kBoardMargin);
}

LAYER_REGISTER_CLASS(MetallurgyModeAlchemy);

LAYER_MODULE("system/Metallurgy/Panel/MetallurgyModeAlchemy", &ModuleLoader::NoStep, &ModuleLoader::NoStep);

}  // namespace layer
