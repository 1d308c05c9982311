/*
 * Keeps a map from area type to tile object, and passes the window's open, frame and refresh calls
 * on to those tiles. OnPreOpen builds the map, and everything else reads it, so before an opening
 * and after OnDestroy there are no tiles to reach. Each access resolves the GatherArea script from
 * the stored object again, which lets a destroyed tile be skipped. Redraws come in three widths:
 * all tiles, the stale ones, or one named tile followed by the stale ones.
 */
#include "system/Gather/GatherMainView.h"

#include <string>

#include "host/Tavu/Binders.h"
#include "prepare_require/ModuleLoader.h"
#include "prepare_require/bind_log.h"
#include "system/ComController/JumpController.h"
#include "system/ComController/MessageController.h"
#include "system/CommonView/UIMessageShowDialog.h"
#include "system/Data/GameData.h"
#include "system/Gather/GatherArea.h"
#include "util/tavu/VeltaraTool.h"
#include "util/tavu/qz_presentation.h"

namespace layer {

GatherMainView::GatherMainView() { GatherMainLink::Ins = this; }

GatherMainView::~GatherMainView() {
    // A newer window may already have registered itself; clearing without this test would wipe its
    // link.
    if (GatherMainLink::Ins == this) GatherMainLink::Ins = nullptr;
}

void GatherMainView::DeclareOutlets(Tavu::OutletBinder& b) {
    b.Node("areaPa", areaPa);
    b.Element("backBtn", backBtn);
    b.Element("btn_help", btn_help);
    b.Element("eleDayIcon", eleDayIcon);
    b.Element("eleTitle", eleTitle);
    b.Element("eleDecribe", eleDecribe);
}

GatherArea* GatherMainView::Tile(std::int32_t areaType) const {
    auto it = AreaDic.find(areaType);
    return it == AreaDic.end() ? nullptr : Tavu::BoundOn<GatherArea>(it->second.get());
}

void GatherMainView::OnPreOpen() {
    // An opening can be replayed, so entries from an earlier pass are dropped before the tiles are
    // collected again.
    AreaDic.clear();
    if (Tavu::Transform* parent = areaPa.get()) {
        const int n = parent->childCount();
        // Tiles are found by name, not by child order: with four children the names tried are map1
        // to map4. A name that is missing or carries no GatherArea is logged and skipped, and the
        // later types are still tried.
        for (int i = 1; i <= n; ++i) {
            Tavu::Transform* child = parent->Find(std::string(kTilePrefix) + std::to_string(i));
            GatherArea* tile = child ? Tavu::BoundOn<GatherArea>(child->gameObject()) : nullptr;
            if (!tile) {
                LogError("GatherMainView.OnPreOpen: no area tile for type", i);
                continue;
            }
            // Entered before the tile's own opening runs, so Tile(i) already finds it during that
            // call.
            AreaDic[i] = child->gameObject()->SelfRef();
            tile->GatherAreaPreOpen(*this, i);
        }
    }
    ShowHeader();
    // An open cut short replays its start: each button keeps one handler.
    // Neither is wrapped: both work while the window animates.
    if (backBtn) {
        backBtn->ClearClick();
        backBtn->OnClick([this](Tavu::UIEventListener*) { OnBack(); });
    }
    if (btn_help) {
        btn_help->ClearClick();
        btn_help->OnClick([this](Tavu::UIEventListener*) { OnHelp(); });
    }
}

void GatherMainView::ShowHeader() {
    // No player and a player without a day element end the same way: an error is logged and the
    // header keeps what it showed.
    const std::optional<std::int32_t> day = GameData::Player ? GameData::Player->DayElement : std::nullopt;
    if (!day) {
        LogError("GatherMainView.ShowHeader: the player has no element of the day");
        return;
    }
    // Without an icon path the image is left as it is, while the texts below are still set.
    if (std::optional<std::string> icon = VeltaraTool::ItemPlaceIcon(*day))
        set_image_add_png(eleDayIcon.get(), *icon);
    set_text(eleTitle.get(), MessageController::FillText("%s元素日", {Value(VeltaraTool::ElementName(*day).value_or(""))}));
    set_text(eleDecribe.get(), MessageController::FillText("适应%s环境的妖精，探索会更轻松。",
                                                         {Value(VeltaraTool::LandName(*day).value_or(""))}));
}

void GatherMainView::OnUpdateView(double) {
    // A change block of any reply may open an area.
    RefreshChanged();
    for (const auto& [type, object] : AreaDic)
        if (GatherArea* tile = Tavu::BoundOn<GatherArea>(object.get())) tile->OnGatherAreaUpdate();
}

void GatherMainView::OnDestroy() {
    UIWindow::OnDestroy();
    AreaDic.clear();
}

void GatherMainView::RefreshView() {
    for (const auto& [type, object] : AreaDic)
        if (GatherArea* tile = Tavu::BoundOn<GatherArea>(object.get())) tile->GatherAreaRefresh();
}

void GatherMainView::RefreshChanged() {
    for (const auto& [type, object] : AreaDic)
        if (GatherArea* tile = Tavu::BoundOn<GatherArea>(object.get()); tile && tile->Stale()) tile->GatherAreaRefresh();
}

void GatherMainView::GatherAreaRefresh(std::int32_t areaType) {
    // The named tile is redrawn whether or not it is stale; RefreshChanged then picks up others
    // that the same change affected.
    if (GatherArea* tile = Tile(areaType))
        tile->GatherAreaRefresh();
    else if (sceneObject)  // else the window is closed
        LogError("GatherMainView.GatherAreaRefresh: no tile for area type", areaType);
    RefreshChanged();
}

void GatherMainView::OnBack() { JumpController::JumpToController("LobbyController"); }

void GatherMainView::OnHelp() { UIMessageShowDialog::OpenDialog<GatherMainView>(); }

LAYER_REGISTER_CLASS(GatherMainView);

LAYER_MODULE("system/Gather/GatherMainView", &ModuleLoader::NoStep, &ModuleLoader::NoStep);

}  // namespace layer
