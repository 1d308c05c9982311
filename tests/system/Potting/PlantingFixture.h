// Planting tests: the cultivation scene with elves in some pots, and helpers
// to open the planting dialog, press its tiles and drag over the scene.
#pragma once

#include <string>

#include "host/Pyrell/LoginHelper.h"
#include "prepare_require/Base/UIFrame/UIManager.h"
#include "system/ClientDataStruct/CultureGrooveInfo.h"
#include "system/Data/GameData.h"
#include "system/Potting/GrooveFocusView.h"
#include "system/Potting/PlantSelDialog.h"
#include "system/Potting/PottingFixture.h"
#include "util/tavu/TimeUtil.h"

namespace layer::pottingtest {

// Cultivation values shown at level 1 (awakening stage 0 adds a tenth):
// elf 1 (70101) 11 on land 1; elf 2 (70402) 17 on its main land 4, 12 on
// land 1; elf 3 (70501) 18 on land 1; elf 4 (70401) 8 on land 1.
inline std::string PlantingElves() {
    return "elfs { elfsMap { key: 1 value { cfgID: 70101 level: 1 } }"
           " elfsMap { key: 2 value { cfgID: 70402 level: 1 } }"
           " elfsMap { key: 3 value { cfgID: 70501 level: 1 } }"
           " elfsMap { key: 4 value { cfgID: 70401 level: 1 } } }\n";
}

class PlantingFixture : public PottingFixture {
protected:
    // Grooves 1..6 of page 1 open, pots by place; 1000 seeds' worth of the
    // sowing materials unless items are given.
    void EnterPlanting(const std::map<int, std::string>& pots, const std::string& items = "") {
        EnterLobby(lobbytest::EnterText(
            PlantingElves() + Cultures(6, pots) + "tasks { tasksMap { key: 2 value { state: 3 } } }\n" +
            (items.empty() ? std::string("items { itemsMap { key: 500 value { cfgId: 500 num: 1200 } } }\n") : items)));
        ToScene("PottingController");
        Frames(30);
        // Today's element is no pot's land: the elves' values count as shown.
        GameData::Player->DayElement = 3;
        for (int plant : {20001, 20002, 20003, 20004}) GameData::Player->PlantUnlockMap[plant] = true;
        log.Clear();
    }
    static void OpenPlanting(int index) {
        UIManager::Ins->OpenDialog("PlantSelDialog", ViewArgs::Of(Pot(1, index)));
        Seconds(0.5);
    }
    static PlantSelDialog* D() { return PlantSelDialog::Ins; }
    static GrooveFocusView* F() { return GrooveFocusView::Ins; }
    static bool DialogShown() { return D() && D()->sceneObject && D()->ViewState == BaseView::Show; }
    static bool FocusShown() { return F() && F()->sceneObject && F()->ViewState == BaseView::Show; }
    static PlantSelDialog::PlantShow* Tile(int i) { return D()->Tile(static_cast<std::size_t>(i - 1)); }
    template <typename R>
    static bool Shown(const R& node) {
        return node && node->gameObject() && node->gameObject()->activeInHierarchy();
    }
    static bool Shown(const Tavu::Ref<Tavu::GameObject>& node) { return node && node->activeInHierarchy(); }
    // A press on a tile with the pointer over a scene point.
    static void Press(PlantSelDialog::PlantShow* tile, const Tavu::Vector3& at) {
        PointAt(at);
        Veltara::InputManager::Instance().PointerDown();
        ASSERT_TRUE(tile && tile->clicker->TouchDown());
    }
    // The drag's end over a scene point.
    static void ReleaseAt(PlantSelDialog::PlantShow* tile, const Tavu::Vector3& at) {
        const Tavu::Vector3 before = Veltara::InputManager::Instance().MousePosition();
        PointAt(at);
        const Tavu::Vector3 now = Veltara::InputManager::Instance().MousePosition();
        Veltara::InputManager::Instance().PointerMove(now.x - before.x, now.y - before.y);
        if (tile) tile->clicker->TouchExit();
        Veltara::InputManager::Instance().PointerUp();
        if (tile) tile->clicker->TouchUp();
    }
    static Tavu::Vector3 PotPoint(int index) { return Pot(1, index)->potCol->bounds().center; }
    static Tavu::Vector3 AwayPoint(int index) {
        Tavu::Vector3 p = PotPoint(index);
        p.x += 3;
        return p;
    }
    static const CulturePot* Record(int index) {
        return GameData::Player->CultureGrooveTable.at(1).at(index)->CulturePot.get();
    }
};

}  // namespace layer::pottingtest
