// The elf growth results: the elf, its grade before and after, and for a
// level-up or an awakening the four attributes with their gains. Opened by
// the nursery's reply handlers over the elf detail dialog, which the chain
// reopens when the result closes (a tap on the dimmer).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "host/Tavu/Bindable.h"
#include "host/Tavu/UI/UIElements.h"
#include "prepare_require/Base/UIFrame/ChainDialog.h"
#include "system/CommonView/OstrelLvUpDialog.h"
#include "system/Nursery/ElfDetailController.h"

namespace layer {

class PropertyWidget;

class ElfGrowUpBase : public ChainDialog {
    LAYER_CLASS_NAMED(ElfGrowUpBase, "ElfGrowUp")
public:
    // What the result shows.
    struct ShowType {
        enum : int { LevelUp = 1, Awake = 2, Evolution = 3 };
    };

    // UIManager::Ins->OpenDialog<ElfGrowUpLevel>(ViewArgs::Of(ElfGrowUpBase::Args{ShowType::LevelUp, key, upLevel}))
    struct Args {
        int showType = 0;
        std::uint32_t elfKey = 0;
        std::int64_t upValue = 0;
    };

    Tavu::Ref<Tavu::UI::UIImage> img_elf;
    Tavu::Ref<Tavu::UI::UIText> text_name;
    Tavu::BoundRef<OstrelLvUpDialog::GradeShow> ctl_before;
    Tavu::BoundRef<OstrelLvUpDialog::GradeShow> ctl_after;

    std::optional<int> showType;
    // The elf shown, held by its key (the chain reopens with no args).
    ElfRef elfInfo;
    std::int64_t upValue = 0;

    void DeclareOutlets(Tavu::OutletBinder& b) override;
    void OnShowView(const ViewArgs& args) override;
    // Name and portrait, then the two badges; a text given as none is hidden.
    void RefreshBase(const std::optional<std::string>& before, const std::optional<std::string>& after,
                     const std::optional<std::string>& beforeEx, const std::optional<std::string>& afterEx);

protected:
    // The record shown, or null with an error record naming the dialog and
    // the key (the badges are then emptied).
    ElfInfo* Shown();

private:
    Args shown_;
};

class ElfGrowUpAttribute : public ElfGrowUpBase {
    LAYER_CLASS(ElfGrowUpAttribute)
public:
    PropertyWidget* ctl_metallurgy = nullptr;  // owned by their binders
    PropertyWidget* ctl_cultivate = nullptr;
    PropertyWidget* ctl_gather = nullptr;
    PropertyWidget* ctl_lucky = nullptr;
    // By attribute id: gathering (1), cultivation (2), metallurgy (3), luck (4).
    std::array<Tavu::BoundRef<PropertyWidget>, 4> AttributeRows;

    void DeclareOutlets(Tavu::OutletBinder& b) override;
    void Awake() override;
    // The badges with the two grade texts, then each row: the value now and
    // its gain over the value at the given level, stage and effort (absent:
    // the elf's own).
    void RefreshAttribute(std::optional<std::int64_t> beforeLevel, std::optional<std::int64_t> beforeAwakenStage,
                          std::optional<std::int64_t> beforeEffortValue, const std::string& before,
                          const std::string& after);
};

class ElfGrowUpLevel : public ElfGrowUpAttribute {
    LAYER_CLASS(ElfGrowUpLevel)
public:
    static inline ElfGrowUpLevel* Ins = nullptr;
    static constexpr std::string_view kSound = "sounds/upgrade.mp3";
    void Start() override { Refresh(); }
    void Refresh();
};

class ElfGrowUpAwaken : public ElfGrowUpAttribute {
    LAYER_CLASS(ElfGrowUpAwaken)
public:
    static inline ElfGrowUpAwaken* Ins = nullptr;
    void Start() override { Refresh(); }
    void Refresh();
};

class ElfGrowUpEvolution : public ElfGrowUpBase {
    LAYER_CLASS(ElfGrowUpEvolution)
public:
    static inline ElfGrowUpEvolution* Ins = nullptr;
    void Start() override { Refresh(); }
    void Refresh();
};

}  // namespace layer
