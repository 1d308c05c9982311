// Alchemy tests: a session in the lobby with known materials, elves and
// formulas, then the alchemy scene with its window fully open.
#pragma once

#include <string>
#include <vector>

#include "cfg_msg/fairy.pb.h"
#include "cfg_msg/item.pb.h"
#include "host/Tavu/Binders.h"
#include "host/Tavu/UI/CusUIToggle.h"
#include "host/Veltara/SoundManager.h"
#include "system/ComController/InputHelper.h"
#include "system/CommonView/UITipsDialog.h"
#include "system/Lobby/LobbyControllerFixture.h"
#include "system/Metallurgy/Item/MaterialItem.h"
#include "system/Metallurgy/Item/SelectedItem.h"
#include "system/Metallurgy/MetallurgyController.h"
#include "system/Metallurgy/MetallurgyMainView.h"
#include "system/Metallurgy/MetallurgyScene.h"
#include "system/Metallurgy/Panel/MetallurgyModeRefining.h"
#include "util/tavu/TriggerMgr.h"
#include "util/tavu/enum/Opcode.h"

namespace layer::metallurgytest {

using namespace lobbytest;

// Plants 20001 (grassland) and 20002 (lake); materials 10001-10003 (grassland),
// 10004 (not for research), 10005-10007 (mountain), 10013 (volcano).
inline std::string Books() {
    std::string text = "handbooks {";
    for (int id : {20002, 20001, 10001, 10002, 10003, 10004, 10005, 10006, 10007, 10013})
        text += " handbooksMap { key: " + std::to_string(id) + " value {} }";
    return text + " }\n";
}

// Elf 1 (grassland, idle), 2 (volcano), 3 (mountain); the element of the day is grassland.
inline std::string Elves() {
    return "elfs { elfsMap { key: 1 value { cfgID: 70101 level: 1 } } elfsMap { key: 2 value { cfgID: 70201 level: 1 } }"
           " elfsMap { key: 3 value { cfgID: 70401 level: 1 } } }\n"
           "gathers { landInElementDay: 1 }\n";
}

// Formula 60001 known with a normal-grade recipe of 10001 x3 and 10005 x6 in use.
inline std::string KnownFormula() {
    return "formulas { formulasMap { key: 60001 value { useRefiningUID: 11 refinings { key: 11 value { stage: 2"
           " materials { key: 10001 value: 3 } materials { key: 10005 value: 6 } } } } } }\n";
}

class MetallurgyFixture : public LobbyFixture {
protected:
    void SetUp() override {
        LobbyFixture::SetUp();
        Veltara::SoundManager::Instance().Reset();
    }
    void TearDown() override {
        for (const auto& [id, fn] : listeners_) TriggerMgr::RemoveTrigger(id, fn);
        LobbyFixture::TearDown();
    }
    // The lobby with the given extra enter data, then the alchemy scene, its window open.
    void OpenAlchemy(const std::string& extra = Books() + Elves() + KnownFormula() + "alchemy { selectedElfKey: 1 }\n") {
        Login();
        EnterLobby(EnterText(extra));
        Frames(1);
        ToScene("MetallurgyController");
        Seconds(0.5);
        ASSERT_NE(MetallurgyMainView::Ins, nullptr);
        ASSERT_EQ(MetallurgyMainView::Ins->ViewState, BaseView::Show);
        log.Clear();
    }
    static MetallurgyController& C() { return *MetallurgyController::Ins; }
    static MetallurgyMainView& W() { return *MetallurgyMainView::Ins; }
    static MetallurgyScene& S() { return *MetallurgyScene::Ins; }
    static MetallurgyModeRefining& P() { return *W().RefiningPanel(); }
    static SelectedItem* Slot(int n) { return P().slots.at(static_cast<std::size_t>(n - 1)).get(); }
    // The material cell showing a 1-based position of the page.
    static MaterialItem* Cell(int position) {
        return dynamic_cast<MaterialItem*>(P().listview->ShownCell(position - 1));
    }
    static std::vector<std::int32_t> Ids(const std::vector<RefiningMaterial*>& list) {
        std::vector<std::int32_t> out;
        for (const RefiningMaterial* m : list) out.push_back(m->itemCfg->id());
        return out;
    }
    // Taps the cell of an item on the current page.
    static bool TapMaterial(std::int32_t itemId) {
        std::optional<int> at = C().PagePosition(C().MaterialOf(itemId));
        MaterialItem* cell = at ? Cell(*at) : nullptr;
        return cell && cell->btn_click && cell->btn_click->Click();
    }
    static bool TapSlot(int n) { return Slot(n) && Slot(n)->btn_click && Slot(n)->btn_click->Click(); }
    static std::string Tip() { return UITipsDialog::Ins && UITipsDialog::Ins->Text ? UITipsDialog::Ins->Text->text : ""; }
    int Sent(Enum::Opcode op) {
        int n = 0;
        for (std::uint16_t sent : NewRequests()) n += sent == Enum::OpcodeNumber(op);
        return n;
    }
    // Records the alchemy events 141 to 148 fired from now on, by id, with their arguments.
    void Watch() {
        using E = Enum::TriggerMgr;
        Listen<E::AlchemyFormulaChange>();
        Listen<E::RefreshMetallurgyScene>();
        Listen<E::RefiningSelectedRefresh>();
        Listen<E::RefiningMaterialRefresh>();
        Listen<E::RefiningChange>();
        Listen<E::ResetRefining>();
        Listen<E::MetallurgyChangeMode>();
        Listen<E::AlchemyRefiningResult>();
    }
    template <Enum::TriggerMgr Id>
    void Heard(const Values& args) {
        fired.push_back(static_cast<int>(Id));
        heard.push_back(args);
    }
    std::vector<int> fired;
    std::vector<Values> heard;

private:
    template <Enum::TriggerMgr Id>
    void Listen() {
        const auto fn = TriggerMgr::Callback::Bind<&MetallurgyFixture::Heard<Id>>(this);
        TriggerMgr::AddTrigger(Id, fn);
        listeners_.emplace_back(static_cast<int>(Id), fn);
    }
    std::vector<std::pair<int, TriggerMgr::Callback>> listeners_;
};

}  // namespace layer::metallurgytest
