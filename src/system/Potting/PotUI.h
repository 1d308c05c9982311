// The overlay of one groove of the shown page: the lock tip over a locked
// groove, the buy, put-down and exchange panels, the delete button and the
// pot's name plate, each shown by the scene mode and kept over its anchor of
// the pot every frame. Made by the pot overlays' view, one per pot object.
#pragma once

#include <optional>
#include <string_view>

#include "host/Tavu/Bindable.h"
#include "host/Tavu/GameObject.h"
#include "host/Tavu/UIEventListener.h"
#include "prepare_require/class.h"

namespace layer {

class CultivatePot;
class CultureGrooveInfo;
class LeveledNameWidget;
class LockTipWidget;
class PotAddPanelWidget;
class PutDownPanelWidget;
class ExchangePanelWidget;

class PotUI : public Object {
    LAYER_CLASS(PotUI)
public:
    static constexpr std::string_view kPrefab = "prefabs/ui/xiangting/item/PotUI";
    static constexpr std::string_view kUnlockText = "点击解锁";

    Tavu::Ref<Tavu::GameObject> envoy_lock_tip, envoy_addPanel, envoy_putDownPanel, envoy_exchangePanel,
        envoy_namePanel;
    Tavu::Ref<Tavu::UIEventListener> btn_delete;
    Tavu::Ref<Tavu::Transform> tran_delete;

    // A new overlay under parent for the pot; null without a pot.
    static PotUI* Create(Tavu::Transform* parent, CultivatePot* pot);

    void DeclareOutlets(Tavu::OutletBinder& b) override;
    void Start() override;
    void OnDestroy() override;

    void PotDataAttach(CultivatePot* pot);
    // The pot; null once its scene object has gone.
    [[nodiscard]] CultivatePot* Pot() const;

    void RefreshView();
    void OnModeChange(std::optional<int> from, int to);
    [[nodiscard]] bool IsInFocus() const;
    void OnUpdateView(double dt);
    void OnDeleteBtn();

    void LockTipRefresh();
    void AddPanelRefresh(std::optional<int> mode);
    void PutDownPanelRefresh(std::optional<int> mode);
    void ExchangePanelRefresh(std::optional<int> mode);
    void DeletBtnRefresh(std::optional<int> mode);
    void NamePanelRefresh(std::optional<int> mode);

    // The bound objects, fetched from their outlets on first use; null (with a
    // record naming the panel) when an outlet binds none.
    LockTipWidget* LockTip();
    PotAddPanelWidget* AddPanel();
    PutDownPanelWidget* PutDownPanel();
    ExchangePanelWidget* ExchangePanel();
    LeveledNameWidget* NamePanel();

private:
    [[nodiscard]] CultureGrooveInfo* Groove() const;
    template <typename T>
    T* Fetch(Tavu::BoundRef<T>& held, const Tavu::Ref<Tavu::GameObject>& outlet, std::string_view name);

    Tavu::Ref<Tavu::GameObject> pot_;
    Tavu::BoundRef<LockTipWidget> lockTip_;
    Tavu::BoundRef<PotAddPanelWidget> addPanel_;
    Tavu::BoundRef<PutDownPanelWidget> putDownPanel_;
    Tavu::BoundRef<ExchangePanelWidget> exchangePanel_;
    Tavu::BoundRef<LeveledNameWidget> namePanel_;
};

}  // namespace layer
