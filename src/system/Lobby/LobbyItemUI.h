// The title plate and the notification bubble of one lobby scene item, both
// made on the first refresh that shows them and afterwards only shown,
// hidden and updated; they stand over the item's two anchors.
#pragma once

#include "host/Tavu/Bindable.h"
#include "host/Tavu/GameObject.h"
#include "system/Lobby/LobbyItemUIView.h"

namespace layer {

class LobbySceneItem;
class TitleItemUI;
class TipDotWidget;

class LobbyItemUI : public LobbyItemUIView::Element {
public:
    static constexpr std::string_view kPlate = "texture/home/pic/system_name_bg.png";
    static constexpr std::string_view kPlateLocked = "texture/home/pic/system_name_bg_un.png";
    static constexpr std::string_view kBubble = "prefabs/ui/home/item/tipBubble";
    static constexpr std::string_view kMailBubble = "prefabs/ui/home/item/tip_bubble_mail";

    // Without an item: the error record and an empty element; else refreshed at once.
    explicit LobbyItemUI(LobbySceneItem* item);

    void OnUpdateView(double dt) override;
    void RefreshView() override;
    void Destroy() override;

    // The bound objects of the title and the bubble; null until made or once gone.
    [[nodiscard]] TitleItemUI* Title() const;
    [[nodiscard]] TipDotWidget* Bubble() const;

    Tavu::BoundRef<LobbySceneItem> lobbySceneItem;
    // Kept as their objects: the bound objects die with them.
    Tavu::Ref<Tavu::GameObject> titleUI;
    Tavu::Ref<Tavu::GameObject> bubbleUI;
};

}  // namespace layer
