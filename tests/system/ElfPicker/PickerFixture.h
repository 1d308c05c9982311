// Elf picker tests: the layer with the UI manager and the sample data, a few
// owned elves, and a mode that keeps the mode contract (it lists the owned
// elves in key order when the frame opens, refreshes the cells a selection
// changes and shows the confirm button) and writes down what reached it.
#pragma once

#include <google/protobuf/text_format.h>

#include <memory>
#include <string>
#include <vector>

#include "client_common/player_change.pb.h"
#include "host/Veltara/SoundManager.h"
#include "prepare_require/Base/UIFrame/FramePacker.h"
#include "system/ComWidget/BaseElfCardItem.h"
#include "system/CommonView/ElfSelDialog.h"
#include "system/Data/GameData.h"
#include "ui/UiFixture.h"

namespace layer::pickertest {

using Lines = std::vector<std::string>;
constexpr std::string_view kPicker = "Canvas/LayoutDialog/view_base/downcontent/select_list_elf";

class ListMode : public ElfSelMode {
public:
    explicit ListMode(int listId = 9) { mode = listId; }

    Lines journal;
    std::optional<int> selected;
    std::optional<bool> bgAnswer;      // what BgSettings answers
    std::optional<bool> cameraAnswer;  // what CameraMoveFlag answers
    // Run inside OnElfSelect, after the selection is kept.
    std::function<void(int)> onSelect;

    void OnShowView(ElfSelMode& handler, const ViewArgs& extra) override {
        const int* n = extra.As<int>();
        journal.push_back(std::string("OnShowView:") + (&handler == this ? "self" : "other") + ":" +
                          (n ? std::to_string(*n) : "none"));
    }
    void OnPreOpen() override {
        journal.push_back("OnPreOpen");
        ElfSelDialog* d = ElfSelDialog::Ins;
        d->ElfList.clear();
        for (const auto& [key, elf] : GameData::Player->ElfDic) d->ElfList.push_back(key);
        if (d->confirmBtn) d->confirmBtn->gameObject()->SetActive(true);
        if (d->ConsumptionBtn) d->ConsumptionBtn->SetActive(false);
        d->loopGrid->SetListItemCount(static_cast<int>(d->ElfList.size()));
        d->loopGrid->RefreshAllShownItem();
    }
    void OnAftOpen() override { journal.push_back("OnAftOpen"); }
    void OnHideView(const ViewArgs&) override { journal.push_back("OnHideView"); }
    void OnPreClose() override { journal.push_back("OnPreClose"); }
    void OnAftClose() override { journal.push_back("OnAftClose"); }
    void OnLoseFocus() override { journal.push_back("OnLoseFocus"); }
    void OnRegainFocus() override { journal.push_back("OnRegainFocus"); }
    std::optional<bool> BgSettings(bool) override { return bgAnswer; }
    std::optional<bool> CameraMoveFlag(bool) override { return cameraAnswer; }
    void OnElfSelect(int idx) override {
        journal.push_back("OnElfSelect:" + std::to_string(idx));
        std::optional<int> before = selected;
        selected = idx;
        ElfSelDialog* d = ElfSelDialog::Ins;
        if (before) d->loopGrid->RefreshItemByItemIndex(*before - 1);
        d->loopGrid->RefreshItemByItemIndex(idx - 1);
        if (onSelect) onSelect(idx);
    }
    void OnConfirmBtn() override {
        journal.push_back("OnConfirmBtn");
        ElfSelMode::OnConfirmBtn();
    }
};

class PickerFixture : public uitest::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        Veltara::SoundManager::Instance().Reset();
    }
    void TearDown() override {
        for (int id = 1; id <= 3; ++id) BaseElfCardItem::SetHandlerClass(id, nullptr);
        UiFixture::TearDown();
    }

    static void Change(const std::string& text) {
        Veltara::ChangeData block;
        ASSERT_TRUE(google::protobuf::TextFormat::ParseFromString(text, &block)) << text;
        GameData::Player->ChangeData(&block, nullptr);
    }
    // An owned elf of that fairy row (and holder type).
    static void Own(std::uint32_t key, std::int32_t cfgId, std::int32_t holderType = 0) {
        Change("elfsChange { addUpdata { key: " + std::to_string(key) + " value { cfgID: " + std::to_string(cfgId) +
               " level: 1 holderType: " + std::to_string(holderType) + " } } }");
    }
    static void Disown(std::uint32_t key) { Change("elfsChange { del: " + std::to_string(key) + " }"); }

    // Opens the picker as its openers do: wrapped in the frame, with a mode.
    static void OpenPicker(std::shared_ptr<ElfSelMode> mode, ViewArgs extra = {}) {
        UIManager::Ins->OpenDialog(FramePacker::Ins->Pack<ElfSelDialog>(),
                                   ViewArgs::Of(ElfSelDialog::Args{std::move(mode), std::move(extra)}));
    }
    static ElfSelDialog* D() { return ElfSelDialog::Ins; }
    static bool PickerOpen() { return D() && D()->sceneObject && D()->ViewState == BaseView::Show; }
    // The card showing entry idx (from 1), or null.
    static BaseElfCardItem* Card(int idx) {
        return D() && D()->loopGrid ? dynamic_cast<BaseElfCardItem*>(D()->loopGrid->ShownCell(idx - 1)) : nullptr;
    }
    static Tavu::GameObject* Find(std::string_view path) { return Tavu::GameObject::FindByPath(path); }
    static bool Click(std::string_view path) {
        Tavu::GameObject* g = Find(path);
        auto* button = g ? g->GetComponent<Tavu::UIEventListener>() : nullptr;
        return button && button->Click();
    }
    static bool ClickOn(const Tavu::Ref<Tavu::UIEventListener>& button) { return button && button->Click(); }
    static std::vector<std::string> Effects() {
        std::vector<std::string> out;
        for (const auto& e : Veltara::SoundManager::Instance().effects) out.push_back(e.path);
        return out;
    }
};

// Whether an element's object is shown.
template <typename R>
bool Shown(const R& ref) {
    return ref && ref->gameObject()->activeSelf();
}

}  // namespace layer::pickertest
