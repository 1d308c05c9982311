// The item information dialog: one item's card, name, type, use and
// description; its deal panel adds a count selector, the currency, the total
// and a deal button that hands the chosen count to the caller. Opened through
// the UI manager; allied with every dialog.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "host/Tavu/UI/UIElements.h"
#include "host/Tavu/UIEventListener.h"
#include "prepare_require/Base/UIFrame/ChainDialog.h"
#include "system/CommonView/StuffInfoArgs.h"

namespace cfg_gen {
class item_row;
}

namespace layer {

// Used here as pointers only, so including this header does not pull in the widgets' own headers.
class NumSelectWidget;
class StuffSketchItem;

class StuffInfoDialog : public ChainDialog {
    LAYER_CLASS(StuffInfoDialog)
public:
    static inline StuffInfoDialog* Ins = nullptr;
    // UIManager::Ins->OpenDialog<StuffInfoDialog>(ViewArgs::Of(StuffInfoDialog::Args{...}))
    using Args = StuffInfoArgs;
    // Repeated from StuffInfoArgs so that callers can name a panel through the dialog class.
    static constexpr int DescPanel = StuffInfoArgs::DescPanel;
    static constexpr int DealPanel = StuffInfoArgs::DealPanel;

    // The description panel.
    class StuffDesPanel : public Object {
        LAYER_CLASS_NAMED(StuffDesPanel, "StuffInfoDialog.StuffDesPanel")
    public:
        Tavu::Ref<Tavu::GameObject> stuff;
        Tavu::Ref<Tavu::UI::UIText> name;
        Tavu::Ref<Tavu::UI::UIText> type;
        Tavu::Ref<Tavu::UI::UIText> context;
        Tavu::Ref<Tavu::UI::UIText> description;
        Tavu::Ref<Tavu::GameObject> bindingObj;
        // Null while the panel is hidden or when the item id has no row; OnPreOpen then leaves the
        // item widgets alone.
        const cfg_gen::item_row* ItemCfg = nullptr;
        // The held count drawn on the card, taken from the arguments rather than looked up.
        std::int64_t Num = 0;

        void DeclareOutlets(Tavu::OutletBinder& b) override;
        [[nodiscard]] StuffSketchItem* Card() const;
        // OnShowView stores, OnPreOpen draws and OnHideView clears. An override has to call the
        // base version, or the item part is skipped.
        virtual void OnShowView(const Args& args);
        virtual void OnHideView();
        virtual void OnPreOpen();
    };

    // The deal panel.
    class StuffDealPanel : public StuffDesPanel {
        LAYER_CLASS_NAMED(StuffDealPanel, "StuffInfoDialog.StuffDealPanel")
    public:
        Tavu::Ref<Tavu::UI::UIText> text_sub_type;
        Tavu::Ref<Tavu::UI::UIImage> img_sub_type;
        Tavu::Ref<Tavu::UI::UIImage> coinIcon;
        Tavu::Ref<Tavu::UI::UIText> coinNum;
        Tavu::Ref<Tavu::UIEventListener> sellBtn;
        Tavu::Ref<Tavu::UI::UIText> text_btn;
        Tavu::Ref<Tavu::GameObject> numSelectWidget;
        std::int32_t IconID = 0;
        double Price = 0;
        // Receives the count chosen in the selector, and is kept from OnShowView until OnHideView.
        std::function<void(std::int64_t)> Callback;
        std::string BtnText;
        bool Limit = false;
        std::optional<std::int64_t> MaxSelect;

        void DeclareOutlets(Tavu::OutletBinder& b) override;
        void Awake() override;
        // Null when the node is gone or carries no selector, so callers test it.
        [[nodiscard]] NumSelectWidget* Selector() const;
        void OnShowView(const Args& args) override;
        void OnHideView() override;
        void OnPreOpen() override;

    private:
        void OnValueChange(std::int64_t change, std::int64_t value);
        void OnDeal();
    };

    // Set by the script binding in DeclareOutlets; the dialog tests both for null before using
    // them.
    StuffDesPanel* stuffDesPanel = nullptr;
    StuffDealPanel* stuffDealPanel = nullptr;
    // Empty until an opening succeeds and again after a hide, which makes ShownPanel return null.
    std::optional<int> PanelType;
    Args shown;

    void DeclareOutlets(Tavu::OutletBinder& b) override;
    void OnShowView(const ViewArgs& args) override;
    void OnHideView(const ViewArgs& args) override;
    void OnPreOpen() override;

private:
    [[nodiscard]] StuffDesPanel* ShownPanel() const;
    // Set by the first opening with arguments and not cleared on hide, so that shown can serve a
    // later reopening.
    bool hasArgs_ = false;
};

}  // namespace layer
