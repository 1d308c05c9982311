// The controller of the alchemy scene, "MetallurgyController": it sets the
// scene up and takes it down, holds what the alchemy window, its panels, the
// cauldron and the alchemy dialogs share, handles the four alchemy replies
// and classifies the materials put into the refining slots. Its Ins stays
// after the scene is left, with every field none.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "host/Tavu/GameObject.h"
#include "prepare_require/Base/Single.h"
#include "system/ClientDataStruct/GoodsInfo.h"
#include "system/ClientDataStruct/ItemIdNumStruct.h"

namespace Veltara {
class G2C_AlchemySelectElf;
class G2C_AlchemySelectFormula;
class G2C_AlchemyStart;
class G2C_AlchemyRefining;
}  // namespace Veltara

namespace layer {

// A material of the refining list: num is the amount chosen (0 none, 1
// small, 2 large), Sort its land (1 to 4).
class RefiningMaterial : public GoodsInfo {
public:
    using GoodsInfo::GoodsInfo;
    std::int64_t Sort = 0;
};

class MetallurgyController : public Single<MetallurgyController> {
    LAYER_CLASS(MetallurgyController)
public:
    static constexpr std::string_view kScenePrefab = "prefabs/scene/lianjin/Metallurgy";
    static constexpr std::string_view kMusic = "sounds/BGM_main.mp3";
    static constexpr std::string_view kEntrySound = "sounds/maopao.wav";
    static constexpr int kAllPage = 5;
    static constexpr int kSlots = 6;  // RefiningStage RsTotal

    // What the slots make: nothing chosen, no formula, a known recipe, a new one.
    enum Type { TypeEmpty = 1, TypeNoFormula = 2, TypeKnown = 3, TypeNew = 4 };

    std::optional<bool> IsAlchemy;
    // The known formulas by id, ordered by their rows' sort.
    std::optional<std::vector<std::int32_t>> Formulas;
    std::optional<int> SelectedFormulaIdx;
    // Every material that may go into a refining; num is the amount chosen (0..max).
    std::optional<std::vector<RefiningMaterial*>> TotalMaterials;
    std::optional<int> LastMaterialsSort;
    std::optional<std::vector<RefiningMaterial*>> Materials;
    // Slot i (from 1) at index i - 1; null for an empty slot.
    std::optional<std::array<RefiningMaterial*, kSlots>> SelectedMaterials;
    std::optional<int> RefiningType;
    std::optional<std::int32_t> RefiningFormulaID;
    std::optional<std::int32_t> RefiningStage;
    std::optional<ItemCountMap> FinalMaterials;
    Tavu::Ref<Tavu::GameObject> sceneView;

    void Awake() override;
    // Keeps Ins: callers that still ask after the scene has gone read none.
    void OnDestroy() override;

    bool ChangeMode(bool isAlchemy);
    void SortMaterials(int page);
    void ResetRefining();
    void MaterialChange(RefiningMaterial* material, int change);
    void Refining();
    [[nodiscard]] ItemCountMap GetLackMateril() const;
    [[nodiscard]] bool IsLackMaterial() const;
    void SortFormulas();
    void SortTotalMaterials();
    void Clear();

    // The number of known formulas (0 without a list).
    [[nodiscard]] std::int64_t FormulaCount() const;
    // The member of TotalMaterials for an item id; null when none.
    [[nodiscard]] RefiningMaterial* MaterialOf(std::int32_t itemId) const;
    // Slot n (from 1); null when empty, out of range or without slots.
    [[nodiscard]] RefiningMaterial* SlotMaterial(int slot) const;
    // The 1-based position of a material in Materials; none when not on the page.
    [[nodiscard]] std::optional<int> PagePosition(const RefiningMaterial* material) const;

    void AlchemySelectElfCallback(const Veltara::G2C_AlchemySelectElf& msg);
    void AlchemySelectFormulaCallback(const Veltara::G2C_AlchemySelectFormula& msg);
    void AlchemyStartCB(const Veltara::G2C_AlchemyStart& msg);
    void AlchemyRefiningCB(const Veltara::G2C_AlchemyRefining& msg);

    // The player-state steps of the four replies once the scene has gone.
    static void AlchemySelectElfLate(const Veltara::G2C_AlchemySelectElf& msg);
    static void AlchemySelectFormulaLate(const Veltara::G2C_AlchemySelectFormula& msg);
    static void AlchemyStartLate(const Veltara::G2C_AlchemyStart& msg);
    static void AlchemyRefiningLate(const Veltara::G2C_AlchemyRefining& msg);

private:
    void RegisterReplies(bool add);
    // The records TotalMaterials points at.
    std::vector<std::unique_ptr<RefiningMaterial>> materialStore_;
};

}  // namespace layer
