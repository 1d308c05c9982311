// One groove of the built page: locked under vines, open and empty, or
// holding a pot with its elf and plants. It answers taps by its state and
// the scene mode, chooses where a new crop goes, shows the planting preview,
// grows its plants every frame and plays the vine-clearing, build and
// dismantle clips.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "host/Tavu/Animator.h"
#include "host/Tavu/Collider.h"
#include "host/Tavu/GameObject.h"
#include "host/Tavu/UI/ColorGroup.h"
#include "host/Tavu/UI/UIElements.h"
#include "prepare_require/Value.h"
#include "system/Potting/PottingSeams.h"
#include "system/ScriptBehaviourBase.h"

namespace layer {

class CultureGrooveInfo;
class CultivatePlantBase;

class CultivatePot : public ScriptBehaviourBase, public PottingClickable {
    LAYER_CLASS(CultivatePot)
public:
    enum State : int { Block = 0, Empty = 1, Normal = 2 };
    static constexpr double ELF_SHOW_LAYER = -1;
    static constexpr double PLANT_SHOW_LAYER = -0.5;
    static constexpr std::string_view kPrefab = "prefabs/scene/xiangting/Pot";

    Tavu::Ref<Tavu::SpriteRenderer> potImg, aniPotImg;
    Tavu::Ref<Tavu::ColorGroup> block, mothBlock;
    Tavu::Ref<Tavu::GameObject> aniBlock;  // the vine-clearing clip's object
    Tavu::Ref<Tavu::Animator> aniBlockAnimator;
    Tavu::Ref<Tavu::BoxCollider> potCol;
    Tavu::Ref<Tavu::Animator> aniCom;
    Tavu::Ref<Tavu::Transform> content, anchor_elfPos, anchor_rD, anchor_lock, anchor_name;
    double destroyDelayWithElf = 0;

    State PotMode = Block;
    CultureGrooveInfo* grooveInfo = nullptr;
    Tavu::Ref<Tavu::GameObject> CultivateElf;               // the elf's scene object, once made
    std::map<std::int32_t, Tavu::Ref<Tavu::GameObject>> CultivatePlantArr;  // by position
    bool CanHarvest = false;

    static CultivatePot* Create(CultureGrooveInfo* record, Tavu::Transform* parent, double height);

    void DeclareOutlets(Tavu::OutletBinder& b) override;
    void Awake() override;
    void OnDestroy() override;

    void PotRefresh(CultureGrooveInfo* record);
    void ShowInMode(std::optional<int> oldMode = std::nullopt, std::optional<int> newMode = std::nullopt);
    void GetClick(bool longPress) override;
    struct PlantPlace {
        std::int32_t position;
        std::vector<std::int32_t> affected;  // mushroom pots only
    };
    [[nodiscard]] std::optional<PlantPlace> PosIdxCanPlant() const;
    void ShowHideVirtualShadow(bool show, std::optional<std::int32_t> plantId);
    void HarvestOnOff(bool on) { CanHarvest = on; }
    void PlayClearBlockAni();
    void PlayPotBuildAni();
    double PlayPotDestroyAni();
    void OnSwitchTabStart() {}
    void OnSwitchTabEnd() {}
    void OnClearBlockAniOver();

    void PotUpdate(double dt);
    void OnAddPlants(const Values& args);
    void PlantsHarvest(const Values& args);
    void OnGrooveLockInfoChange(const Values& args);
    // The dismantle clip, after the elf has left.
    void PlayDismantle();

    [[nodiscard]] CultivatePlantBase* PlantAt(std::int32_t position) const;
    [[nodiscard]] CultivateElfFace* Elf() const;

private:
    void RefreshPlants();
    [[nodiscard]] bool IsMine(const Values& args) const;
};

}  // namespace layer
