// The gathering window: a map with one tile per area type ("map" + type
// under areaPa), a header with today's element, back to the lobby and help.
// The gathering controller opens it when its scene starts and reaches it
// through GatherMainLink.
#pragma once

#include <cstdint>
#include <map>

#include "host/Tavu/UI/UIElements.h"
#include "host/Tavu/UIEventListener.h"
#include "prepare_require/Base/UIFrame/UIWindow.h"
#include "system/Gather/GatherViewLinks.h"

namespace layer {

class GatherArea;

class GatherMainView : public UIWindow, public GatherMainLink {
    LAYER_CLASS(GatherMainView)
public:
    static inline GatherMainView* Ins = nullptr;
    static constexpr std::string_view kTilePrefix = "map";

    GatherMainView();
    ~GatherMainView() override;

    Tavu::Ref<Tavu::Transform> areaPa;
    Tavu::Ref<Tavu::UIEventListener> backBtn;
    Tavu::Ref<Tavu::UIEventListener> btn_help;
    Tavu::Ref<Tavu::UI::UIImage> eleDayIcon;
    Tavu::Ref<Tavu::UI::UIText> eleTitle;
    Tavu::Ref<Tavu::UI::UIText> eleDecribe;
    // Built at each opening: the tiles' objects by area type (a handle, so
    // a tile gone with its instance reads as none).
    std::map<std::int32_t, Tavu::Ref<Tavu::GameObject>> AreaDic;
    // The tile of an area type while it exists, else null.
    [[nodiscard]] GatherArea* Tile(std::int32_t areaType) const;

    void DeclareOutlets(Tavu::OutletBinder& b) override;
    void OnPreOpen() override;
    void OnUpdateView(double dt) override;
    void OnDestroy() override;
    // Redraws every tile.
    void RefreshView() override;
    // Redraws the tile of an area type, then every tile whose area changed
    // with it (an unlock also moves the next tile to unlock).
    void GatherAreaRefresh(std::int32_t areaType) override;
    // Redraws every tile whose area reads otherwise than at its last draw.
    void RefreshChanged();

private:
    void ShowHeader();
    void OnBack();
    void OnHelp();
};

}  // namespace layer
