// A plant at one position of a pot, with or without a crop: the crop's
// growth step from the server times, the step's picture, the put-down,
// growth, swing, ripe and harvest clips, the planting preview and the touch
// circle of the swipe harvest. The base serves fruit pots; seed and mushroom
// pots change the step rule and the pictures.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "config_tables/cfg.h"
#include "host/Tavu/Animator.h"
#include "host/Tavu/Collider.h"
#include "host/Tavu/GameObject.h"
#include "host/Tavu/UI/UIElements.h"
#include "system/ClientDataStruct/CulturePot.h"
#include "system/ScriptBehaviourBase.h"

namespace layer {

class CultivatePot;
class CultureGrooveInfo;

class CultivatePlantBase : public ScriptBehaviourBase {
    LAYER_CLASS(CultivatePlantBase)
public:
    enum class Step : int { None = -1, Seed = 0, Sprout = 1, Growth = 2, Mature = 3 };
    enum class AniName : int { None = 0, PutDown = 1, Idle = 2, Swing = 3, Grow = 4, Mature = 5, Harvest = 6 };

    Tavu::Ref<Tavu::SpriteRenderer> plant, aniPlant;
    Tavu::Ref<Tavu::Transform> headTop, foot;
    Tavu::Ref<Tavu::Animator> aniHandler;
    Tavu::Ref<Tavu::CircleCollider> body;
    // Animator state and trigger names, from the layout.
    std::string None = "None", PutDown = "PutDown", Idle = "Idle", Swing = "Swing", Grow = "Grow",
                Mature = "Mature", Harvest = "Harvest", Grow2Idle = "Grow2Idle", Grow2Mature = "Grow2Mature";

    CultivatePot* cultivatePot = nullptr;
    CultureGrooveInfo* grooveInfo = nullptr;
    std::int32_t posIdx = 0;
    Step growStep = Step::None;
    std::string preImgPath;
    bool virtualShow = false;
    Tavu::Vector3 bodyCenter;
    double bodyRadius = 0;
    double swingAniTimer = 0;
    double swingAniDeadLine = 0;

    CultivatePlantBase();
    // The prefab of the pot's type, bound, refreshed and measured.
    static CultivatePlantBase* Create(CultivatePot* pot, std::int32_t position, Tavu::Transform* parent);

    void DeclareOutlets(Tavu::OutletBinder& b) override;
    void BodyAreaCal();
    void PlantRefresh(CultivatePot* pot, std::int32_t position);
    virtual void ShowInMode(std::optional<int> mode = std::nullopt);
    void PlantGrowing(double dt);
    bool PlayAni(AniName kind);
    void AniPlantCopy(std::optional<std::string> path = std::nullopt);
    void VirtualShadowShowHide(bool show, const cfg_gen::plant_row* row);
    [[nodiscard]] std::optional<layer::CulturePot::PlantAt> GetProductionInfo() const;
    [[nodiscard]] virtual bool IsPlantGrowing() const;
    [[nodiscard]] virtual Step PlantStep() const;
    // Picture path of a step; empty for none.
    [[nodiscard]] virtual std::string PicInGrowing(const cfg_gen::plant_row* row, Step step) const;
    [[nodiscard]] std::string GetVirtualPic(const cfg_gen::plant_row* row) const { return PicInGrowing(row, Step::Mature); }

    // The harvest clip is running.
    [[nodiscard]] bool IsHarvesting() const { return aniHandler && aniHandler->IsInState(Harvest) && aniHandler->IsPlaying(); }

    void OnAniPlantGrow();
    void OnHarvestAniOver();

protected:
    // The step rule shared by the kinds; before the start and frozen steps differ.
    [[nodiscard]] Step StepFromTimes(Step beforeStart, Step frozen) const;
    void SetPlantPicture(const std::string& path);
    static double NewDeadline();

private:
    // What preImgPath was made from: a frame whose row, step and position
    // are the same as the last makes no path (the picture is the same).
    struct PictureKey {
        const cfg_gen::plant_row* row = nullptr;
        Step step = Step::None;
        std::int32_t posIdx = 0;
        friend bool operator==(const PictureKey&, const PictureKey&) = default;
    };
    std::optional<PictureKey> picture_;
};

class CultivateSeed : public CultivatePlantBase {
    LAYER_CLASS(CultivateSeed)
public:
    Tavu::Ref<Tavu::SpriteRenderer> pot;
    void DeclareOutlets(Tavu::OutletBinder& b) override;
    [[nodiscard]] Step PlantStep() const override;
    void ShowInMode(std::optional<int> mode = std::nullopt) override;
    [[nodiscard]] bool IsPlantGrowing() const override;
};

class CultivateFruit : public CultivatePlantBase {
    LAYER_CLASS(CultivateFruit)
};

class CultivateMushroom : public CultivatePlantBase {
    LAYER_CLASS(CultivateMushroom)
public:
    Tavu::Ref<Tavu::SpriteRenderer> shadow;
    std::string preShadowPath;
    std::optional<Step> shadowStep_;  // what preShadowPath was made from
    void DeclareOutlets(Tavu::OutletBinder& b) override;
    [[nodiscard]] std::string PicInGrowing(const cfg_gen::plant_row* row, Step step) const override;
    [[nodiscard]] Step PlantStep() const override;
    void ShowInMode(std::optional<int> mode = std::nullopt) override;
};

}  // namespace layer
