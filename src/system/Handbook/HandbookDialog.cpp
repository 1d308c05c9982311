/*
 * Switches the handbook's five pages and keeps their tabs and new-mark tips in step. Awake resets
 * the controller, binds the buttons and fills three arrays in which slot i belongs to type i + 1.
 * OnBtnShowType then does all the switching in one pass over those arrays, and the back button
 * leaves the closing to HandbookController.
 */
#include "system/Handbook/HandbookDialog.h"

#include "host/Tavu/Binders.h"
#include "host/Veltara/SoundManager.h"
#include "prepare_require/Base/UIFrame/DialogBg.h"
#include "prepare_require/ModuleLoader.h"
#include "prepare_require/bind_log.h"
#include "system/Handbook/HandbookController.h"
#include "util/tavu/enum/ProtoEnums.h"

namespace layer {

namespace Ht = Enum::HandbookType;

void HandbookDialog::DeclareOutlets(Tavu::OutletBinder& b) {
    b.Element("btn_elf", btn_elf);
    b.Element("btn_material", btn_material);
    b.Element("btn_plant", btn_plant);
    b.Element("btn_product", btn_product);
    b.Element("btn_attainment", btn_attainment);
    b.Node("tip_material", tip_material);
    b.Node("tip_plant", tip_plant);
    b.Node("tip_product", tip_product);
    b.Node("tip_elf", tip_elf);
    b.Node("tip_attainment", tip_attainment);
    b.Node("show_node_group", show_node_group);
    b.Node("btns_group", btns_group);
    b.Element("btn_back", btn_back);
}

void HandbookDialog::Awake() {
    UIDialog::Awake();
    // Clears ShowType and builds the achievement list, so it must come before a page is shown at
    // the end of this method.
    HandbookController::Awake();
    const std::array<std::pair<Tavu::UIEventListener*, std::int32_t>, kPages> tabs{{
        {btn_material.get(), Ht::HtMaterial},
        {btn_plant.get(), Ht::HtPlant},
        {btn_product.get(), Ht::HtProduct},
        {btn_elf.get(), Ht::HtElf},
        {btn_attainment.get(), Ht::HtAttainment},
    }};
    // Each handler gets its own copy of the type, because the loop's variables are gone when the
    // click comes. The order of this table does not matter, unlike that of the arrays below.
    for (const auto& [button, type] : tabs)
        if (button) button->OnClick(InteractEventPacker([this, type = type](Tavu::UIEventListener*) { OnBtnShowType(type); }));
    if (btn_back) btn_back->OnClick(InteractEventPacker([](Tavu::UIEventListener*) { HandbookController::HandbookDelNew(); }));

    // The prefab's children stand in type order; a missing one is named here.
    const std::vector<std::shared_ptr<Tavu::GameObject>> none;
    const auto& pages = show_node_group ? show_node_group->children() : none;
    const auto& tabNodes = btns_group ? btns_group->children() : none;
    for (int i = 0; i < kPages; ++i) {
        // Emptied first, so a missing child leaves a null slot that OnBtnShowType passes over; the
        // other pages still work.
        ShowNodeArr[i] = nullptr;
        BtnAniArr[i] = nullptr;
        if (static_cast<std::size_t>(i) < pages.size()) ShowNodeArr[i] = pages[i]->SelfRef();
        else LogError("HandbookDialog.Awake: no page node for type", i + 1);
        if (static_cast<std::size_t>(i) < tabNodes.size())
            if (auto* animator = tabNodes[i]->GetComponent<Tavu::Animator>()) BtnAniArr[i] = tabNodes[i]->RefOf(animator);
        if (!BtnAniArr[i]) LogError("HandbookDialog.Awake: no tab animator for type", i + 1);
    }
    // The order has to follow the types, since slot 0 is read as type 1 and slot 4 as type 5.
    TipsArr = {tip_material, tip_plant, tip_product, tip_elf, tip_attainment};
    // Comes last because it reads the three arrays filled above.
    OnBtnShowType(Ht::HtElf);
}

void HandbookDialog::OnDestroy() {
    UIDialog::OnDestroy();
    HandbookController::OnDestroy();
}

void HandbookDialog::OnBtnShowType(std::int32_t type) {
    // Returning here keeps a tap on the current tab from playing the sound and the tab animation
    // again.
    if (HandbookController::ShowType == type) return;
    HandbookController::ShowType = type;
    Veltara::SoundManager::Instance().PlayAudioEffect(std::string(kTabSound));
    // For type 4, slot 3 gets its page switched on and the shown animation, and the other four
    // slots the opposite.
    for (int i = 0; i < kPages; ++i) {
        const std::int32_t pageType = i + 1;
        const bool shown = pageType == type;
        if (Tavu::GameObject* page = ShowNodeArr[i].get()) page->SetActive(shown);
        if (Tavu::Animator* animator = BtnAniArr[i].get()) animator->Play(shown ? kTabShown : kTabOther);
        if (Tavu::GameObject* tip = TipsArr[i].get())
            tip->SetActive(!shown && HandbookController::HaveNewHandbook(pageType));
    }
}

// The background is opened for this dialog and must be closed with the same pointer, which
// OnAftClose does.
void HandbookDialog::OnPreOpen() {
    if (DialogBg::Ins) DialogBg::Ins->OpenView(this);
}

void HandbookDialog::OnAftClose() {
    if (DialogBg::Ins) DialogBg::Ins->CloseView(this);
}

BgSettingsInfo HandbookDialog::BgSettings(bool isOpen) {
    // Not in the chain, so it never loses focus: wanted both ways.
    return DimmerSettings(isOpen, true);
}

LAYER_REGISTER_CLASS(HandbookDialog);
LAYER_MODULE("system/Handbook/HandbookDialog", &ModuleLoader::NoStep, &ModuleLoader::NoStep);

}  // namespace layer
