/*
 * Fills the detail views of products and elves on top of the shared fields. The product view
 * collects its stars and material cells once in Awake, and each Refresh then sets all of them from
 * the player's formula record. The elf view works out its unlocked evolution neighbours in
 * Refresh; its arrows write the neighbour's number to HandbookController::ShowNumber and refresh
 * again, which finds the next pair of neighbours.
 */
#include "system/Handbook/Detail/HandbookProductDetail.h"

#include "cfg_msg/book.pb.h"
#include "cfg_msg/fairy.pb.h"
#include "cfg_msg/formula.pb.h"
#include "config_tables/cfg.h"
#include "host/Tavu/Binders.h"
#include "prepare_require/ModuleLoader.h"
#include "prepare_require/bind_log.h"
#include "system/ClientDataStruct/FormulaInfo.h"
#include "system/ClientDataStruct/GoodsInfo.h"
#include "system/Data/GameData.h"
#include "system/Data/GameDefineData.h"
#include "system/Data/PlayerData.h"
#include "system/Handbook/HandbookController.h"
#include "system/Handbook/Item/HandbookPlantGrow.h"
#include "util/tavu/VeltaraTool.h"

namespace layer {

void HandbookProductDetail::DeclareOutlets(Tavu::OutletBinder& b) {
    HandbookDetailBase::DeclareOutlets(b);
    b.Node("star_group", star_group);
    b.Node("rt_perfect", rt_perfect);
    b.Node("group_material", group_material);
}

// Both lists are emptied first, so a repeated call cannot add the same nodes twice. Stars keep
// child order, which is their rank. A child without a HandbookProductFormula is passed over, so
// positions in MaterialArr count cells, not children.
void HandbookProductDetail::Awake() {
    HandbookDetailBase::Awake();
    StarArr.clear();
    MaterialArr.clear();
    if (Tavu::GameObject* stars = star_group.get())
        for (const auto& star : stars->children()) StarArr.push_back(star->SelfRef());
    if (Tavu::GameObject* cells = group_material.get())
        for (const auto& cell : cells->children())
            if (auto* formula = Tavu::BoundOn<HandbookProductFormula>(cell.get())) MaterialArr.push_back(formula);
}

void HandbookProductDetail::Refresh(std::int32_t type, std::int32_t num) {
    const HandBookEntry* entry = ShownEntry(type, num);
    const cfg_gen::formula_row* formula = entry ? entry->FormulaCfg() : nullptr;
    if (!formula) {
        if (entry) LogError("HandbookProductDetail.Refresh: no formula row for entry", entry->ID);
        return;
    }
    // Stays null when the player has no record of this formula. The defaults below then give an
    // empty rank, no stars, no perfect mark and no materials, while the name, picture and
    // description still come from the tables.
    const FormulaInfo* known = nullptr;
    if (GameData::Player)
        if (auto found = GameData::Player->FormulaDic.find(entry->ID); found != GameData::Player->FormulaDic.end())
            known = found->second.get();
    std::string speciality;
    std::int64_t best = 0;
    bool perfect = false;
    std::vector<std::unique_ptr<GoodsInfo>> materials;
    if (known) {
        speciality = VeltaraTool::MetProficiencyLv(*known).value_or("");
        best = known->highest;
        perfect = known->IsPerfect();
        // The map walks its item ids ascending, so the cells keep one order.
        if (const FormulaInfo::Refining* used = known->UseRefining()) materials = VeltaraTool::ItemTableToArray(used->materials);
    }
    RefreshBase(entry->Num, entry->Name, formula->icon(), formula->desc(), speciality);
    // Star i stands for result i + 1: with a best of 3 and five stars, positions 0 to 2 are
    // switched on and 3 and 4 off. Setting every star both ways clears what the last product left.
    for (std::size_t i = 0; i < StarArr.size(); ++i)
        if (Tavu::GameObject* star = StarArr[i].get()) star->SetActive(static_cast<std::int64_t>(i + 1) <= best);
    if (Tavu::GameObject* mark = rt_perfect.get()) mark->SetActive(perfect);
    // Cells past the last material get null, so none is left with the previous product's material;
    // with 2 materials and 4 cells, the last two get null. The GoodsInfo objects belong to the
    // local list and end with this method, so a cell must not keep the pointer.
    for (std::size_t i = 0; i < MaterialArr.size(); ++i)
        MaterialArr[i]->Refresh(i < materials.size() ? materials[i].get() : nullptr);
}

// --- HandbookElfDetail ------------------------------------------------------

namespace {
// The number of a neighbour's entry when it is unlocked.
std::optional<std::int32_t> Neighbour(std::int32_t fairyId) {
    // An id of 0 or below means the elf has no neighbour on that side, so the table isn't asked.
    if (fairyId <= 0) return std::nullopt;
    const cfg_gen::book_row* row = _cfg.get_book(fairyId, false);
    if (!row || !HandbookController::UnlockedEntry(row->type(), row->num())) return std::nullopt;
    // The row's type serves the unlock test alone. The arrows change ShowNumber and keep ShowType,
    // so a neighbour has to be on the same page as the elf shown.
    return row->num();
}
}  // namespace

void HandbookElfDetail::DeclareOutlets(Tavu::OutletBinder& b) {
    HandbookDetailBase::DeclareOutlets(b);
    b.Element("btn_voice", btn_voice);
    b.Element("btn_up", btn_up);
    b.Element("btn_down", btn_down);
    b.Element("scrollview", scrollview);
}

void HandbookElfDetail::Awake() {
    HandbookDetailBase::Awake();
    if (btn_up) btn_up->OnClick([this](Tavu::UIEventListener*) { OnBtnUp(); });
    if (btn_down) btn_down->OnClick([this](Tavu::UIEventListener*) { OnBtnDown(); });
    // The list holds one cell for good; Refresh changes what it shows through listId, not through
    // the count.
    if (Tavu::ScrollList* list = scrollview.get()) list->SetListItemCount(1);
}

void HandbookElfDetail::Refresh(std::int32_t type, std::int32_t num) {
    const HandBookEntry* entry = ShownEntry(type, num);
    const cfg_gen::fairy_row* fairy = entry ? entry->FairyCfg() : nullptr;
    if (!fairy) {
        if (entry) LogError("HandbookElfDetail.Refresh: no fairy row for entry", entry->ID);
        return;
    }
    RefreshBase(entry->Num, entry->Name, fairy->body_pic(), fairy->desc(),
                GameDefineData::SpecialityStr(fairy->sort1()) + " " + GameDefineData::SpecialityStr(fairy->sort2()));
    // Previous and Next are set anew for each elf, and an arrow is visible exactly when its
    // neighbour has a value.
    Previous = Neighbour(fairy->devo_id());
    if (btn_down) btn_down->gameObject()->SetActive(Previous.has_value());
    Next = Neighbour(fairy->evo_id());
    if (btn_up) btn_up->gameObject()->SetActive(Next.has_value());
    if (Tavu::ScrollList* list = scrollview.get()) {
        // The id is set before the refresh, so that the cell is filled for the new elf and not for
        // the one before.
        list->listId = entry->ID;
        list->RefreshAllShownItem();
    }
}

// Going through ShowNumber instead of calling Refresh directly keeps the shared choice in step: if
// the elf at number 4 evolves into number 5, a later enable shows 5 again.
void HandbookElfDetail::OnBtnUp() {
    if (!Next) return;
    HandbookController::ShowNumber = *Next;
    RefreshShown();
}

void HandbookElfDetail::OnBtnDown() {
    if (!Previous) return;
    HandbookController::ShowNumber = *Previous;
    RefreshShown();
}

LAYER_REGISTER_CLASS(HandbookProductDetail);
LAYER_REGISTER_CLASS(HandbookElfDetail);
LAYER_MODULE("system/Handbook/Detail/HandbookProductDetail", &ModuleLoader::NoStep, &ModuleLoader::NoStep);

}  // namespace layer
