// The elf tending a pot: a skeletal figure that wanders over the pot in play
// mode and now and then sprinkles magic, and stands still at the pot's elf
// anchor in the other modes. Without an elf it shows nothing, or the empty
// placeholder on the focused pot. Its taps open the planting dialog, start
// editing or reach the elf picker; it vanishes with an effect when its pot
// is removed. Made by its pot with the pot's first pot record.
#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "host/Tavu/GameObject.h"
#include "host/Tavu/UI/UIElements.h"
#include "system/Nursery/ElfDetailController.h"
#include "system/Potting/PottingSeams.h"
#include "system/ScriptBehaviourBase.h"

namespace layer {

class CultureGrooveInfo;
class SceneElfController;
class SceneElfHandler;

class CultivateElf : public ScriptBehaviourBase, public CultivateElfFace, public PottingClickable {
    LAYER_CLASS(CultivateElf)
public:
    static constexpr std::string_view EMPTY_SHOW = "sprite/common/elf/pic/elf_0.png";
    static constexpr std::string_view kVanishEffect = "fx1/prefab1/jingling_xiaoshi";
    static constexpr double MOVE_THREAD_MIN = -2.5, MOVE_THREAD_MAX = 2.5;
    static constexpr double TURN_THREAD_MIN = 2, TURN_THREAD_MAX = 4;
    static constexpr double MAGIC_TIME_THREAD_MIN = 2, MAGIC_TIME_THREAD_MAX = 4;
    static constexpr double SPEED_THREAD_MIN = 1, SPEED_THREAD_MAX = 2;

    enum Ani : int { None = 0, Idle = 1, Move = 2, Magic = 3 };

    Tavu::Ref<Tavu::GameObject> elfEnvoy;  // its envoy binds the scene elf
    Tavu::Ref<Tavu::Transform> headTop;
    Tavu::Ref<Tavu::SpriteRenderer> sprite;
    double destroyDelay = 0;

    // The elf shown, held by key; none once the player state has freed it.
    ElfRef elfInfo;
    std::shared_ptr<SceneElfHandler> elfSceneHandler;  // made in Start
    Ani aniType = None;
    bool face = true;  // true: facing left
    double speed = 0;
    double turnTimer = 0;
    double magicTimer = 0;

    void DeclareOutlets(Tavu::OutletBinder& b) override;
    void Start() override;
    void OnDestroy() override;

    void CultivateElfRefresh(CultivatePot* pot) override;
    void CultivateElfUpdate(double dt) override;
    void ShowInMode(ElfInfo* elf, std::optional<int> fromMode, std::optional<int> toMode) override;
    double ElfDestroy() override;
    [[nodiscard]] Tavu::Transform* HeadTop() const override { return headTop.get(); }
    void GetClick(bool longPress) override;

    // The pot record's elf; none without a pot record or an elf in it.
    [[nodiscard]] ElfInfo* GetElfInfo() const;
    // The owning pot; null once it has gone.
    [[nodiscard]] CultivatePot* Pot() const;
    [[nodiscard]] CultureGrooveInfo* GrooveInfo() const;
    [[nodiscard]] SceneElfController* SceneElf() const;

    void SetElfAni(Ani type);
    void TurnFace(std::optional<bool> left = std::nullopt);
    // x + r (y - x), r uniform in [0, 1) from the layer's random source.
    [[nodiscard]] static double GetRandomValue(double x, double y);

private:
    void OnMagicOver();
    void OnVanished();
    void CancelDelayed();
    Tavu::Ref<Tavu::GameObject> pot_;
};

}  // namespace layer
