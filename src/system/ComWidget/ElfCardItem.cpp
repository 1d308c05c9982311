/*
 * Draws one cell of an elf grid and opens the elf's detail dialog. The grid calls ScrollCellIndex,
 * which finds the elf through the shared nursery source, keeps it in elfInfo and draws it from its
 * fairy row. A tap resolves elfInfo again and passes the elf on through ElfDetailController's
 * static fields. The source has to be set before cells are filled, or the lookup finds no elf.
 */
#include "system/ComWidget/ElfCardItem.h"

#include <utility>

#include "cfg_msg/fairy.pb.h"
#include "prepare_require/Base/UIFrame/UIManager.h"
#include "prepare_require/ModuleLoader.h"
#include "prepare_require/Value.h"
#include "prepare_require/bind_log.h"
#include "system/ClientDataStruct/ElfInfo.h"
#include "system/ComWidget/ElfSpecialityGroup.h"
#include "util/tavu/VeltaraTool.h"
#include "util/tavu/qz_presentation.h"

namespace layer {

namespace {
// One source serves all cards. As a function-local static it is built on first use, whatever the
// order of static initialisation.
ElfCardItem::NurserySource& Nursery() {
    static ElfCardItem::NurserySource source;
    return source;
}
}  // namespace

// Cards already drawn are not redrawn; they use the new source at their next ScrollCellIndex.
void ElfCardItem::SetNurserySource(NurserySource source) { Nursery() = std::move(source); }

void ElfCardItem::DeclareOutlets(Tavu::OutletBinder& b) {
    b.Element("img_elf", img_elf);
    b.Element("text_name", text_name);
    b.Node("group_star", group_star);
    b.Node("node_level", node_level);
    b.Element("node_level/text_level", text_level);
    b.Node("node_class", node_class);
    b.Element("node_class/text_class", text_class);
    b.Element("node_class/img_class", img_class);
    b.Script("group_speciality", group_speciality, Tavu::BinderKind::ViewEnvoy);
    b.Element("btn_detail", btn_detail);
}

void ElfCardItem::Awake() {
    // Cleared first so that another run does not list the stars twice.
    starArr.clear();
    if (group_star)
        for (const auto& star : group_star->children()) starArr.push_back(star->SelfRef());
    if (btn_detail)
        btn_detail->OnClick([this](Tavu::UIEventListener*) {
            // A click during a drag of the grid is dropped, so scrolling does not open the dialog.
            if (!GridDragging()) BtnDetail();
        });
}

bool ElfCardItem::GridDragging() const {
    const Tavu::ScrollList* grid = Tavu::ScrollList::Holding(sceneObject.get());
    return grid && grid->isDragging();
}

ElfInfo* ElfCardItem::Lookup() {
    // Reset before any return, so a refilled cell does not keep the attribute of its last fill.
    showAttribute = std::nullopt;
    if (id != ElfCardItemScroll::NurseryDialog) return nullptr;
    const NurserySource& source = Nursery();
    if (!source.elfAt) {
        LogError("ElfCardItem: the nursery roster is not in this build; no elf for card", idx);
        return nullptr;
    }
    if (source.showAttribute) showAttribute = source.showAttribute();
    return source.elfAt(idx);
}

void ElfCardItem::ScrollCellIndex(int index0, int listId) {
    // The grid counts from 0 and the source from 1: index 0 asks for elf 1. Widening before the
    // addition keeps the largest int from overflowing.
    idx = std::int64_t(index0) + 1;
    id = listId;
    ElfInfo* elf = Lookup();
    // Stored before the null check, so a failed lookup also replaces the elf of the previous fill.
    elfInfo = elf;
    if (!elf) {
        LogError("elfInfo nil");
        return;
    }
    Refresh(*elf);
}

void ElfCardItem::Refresh(const ElfInfo& elf) {
    const cfg_gen::fairy_row* row = elf.Cfg;
    if (!row) {
        LogError("ElfCardItem: elf has no fairy row; card not drawn, elf", std::int64_t(elf.Key));
        return;
    }
    set_image_add_png(img_elf.get(), row->head_icon());
    set_text(text_name.get(), row->name());
    std::vector<Tavu::GameObject*> stars;
    for (const auto& star : starArr) stars.push_back(star.get());
    VeltaraTool::SetStarLv(stars, row->rarity());
    if (group_speciality) group_speciality->ElfSpecialityGroupInit(row->sort1(), row->sort2());
    set_text(text_level.get(), "Lv." + IntegerText(elf.Level));
    // Exactly one of the two nodes is shown: the class node with an attribute, the level node
    // without.
    const bool attribute = showAttribute.has_value();
    if (node_level) node_level->SetActive(!attribute);
    if (node_class) node_class->SetActive(attribute);
    if (attribute) {
        set_text(text_class.get(), IntegerText(elf.ElfPanelShowProperty(*showAttribute)));
        set_image_add_png(img_class.get(), VeltaraTool::GameAtrIcon(*showAttribute));
    }
}

void ElfCardItem::BtnDetail() {
    // The elf may have been deleted since the card was drawn. A key without an elf is logged; a
    // card that never had one returns silently.
    ElfInfo* elf = elfInfo.get();
    if (!elf) {
        if (elfInfo.key()) LogError("ElfCardItem.BtnDetail: the elf has gone, key", std::int64_t(*elfInfo.key()));
        return;
    }
    LogInfo("ElfCardItem.BtnDetail: elf", std::int64_t(elf->Key), "effort", elf->EffortValue);
    if (id != ElfCardItemScroll::NurseryDialog) return;
    // Set before OpenDialog, so the dialog finds its context and elf in place.
    ElfDetailController::Context = ElfDetailController::Nursery;
    ElfDetailController::ElfInfo = elf;
    if (UIManager::Ins) UIManager::Ins->OpenDialog("ElfDetailDialog");
}

LAYER_REGISTER_CLASS(ElfCardItem);

namespace {
void Nothing() {}
// Drops the source's functions at unload, so none of them is kept past it.
void Unload() { Nursery() = {}; }
}  // namespace
LAYER_MODULE("system/ComWidget/ElfCardItem", &Nothing, &Unload);

}  // namespace layer
