// The controller of the cultivation scene, "PottingController": it owns the
// shown page and the scene mode, opens the window and builds the scene when
// it wakes, and applies the nine culture replies to the player state, the
// scene and the window in their fixed orders.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "host/Tavu/GameObject.h"
#include "prepare_require/Base/Single.h"
#include "util/tavu/MessageMgr.h"

namespace Veltara {
class G2C_CultureUnlockGroove;
class G2C_CulturePutPot;
class G2C_CultureSwapPot;
class G2C_CultureSelectElf;
class G2C_CultureAddProduction;
class G2C_CultureOver;
class G2C_CultureLevelUpPot;
class G2C_CultureRemovePot;
class G2C_CultureQuicken;
}  // namespace Veltara

namespace layer {

// What a mode change carries: the pot's groove (edit, focus, the focus left)
// and whether the camera leaves room for the elf picker.
struct PottingModeArgs {
    std::optional<std::int32_t> page, index;
    bool upOffset = false;
};

class PottingController : public Single<PottingController> {
    LAYER_CLASS(PottingController)
public:
    enum Mode : int { Normal = 1, GrooveEditChoose = 2, GrooveEdit = 3, GrooveFoucus = 4 };
    using ModeArgs = PottingModeArgs;

    static constexpr int BGIMG_WIDTH_RESOLUTION = 1080;
    static constexpr std::string_view kScenePrefab = "prefabs/scene/xiangting/PottingScene";
    static constexpr std::string_view kMusic = "sounds/BGM_main.mp3";

    double tabWidth = BGIMG_WIDTH_RESOLUTION / 100.0;
    std::int32_t tabCount = 0;
    std::int32_t tabGrooveCount = 0;
    std::vector<double> tabPosArr;  // page p's centre at [p - 1]
    Tavu::Ref<Tavu::Transform> mainCam;
    std::optional<std::int32_t> CurTabIdx;
    std::optional<int> Mode;

    PottingController();
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void SetMode(int mode, const ModeArgs& args = {});
    int SwitchTab(std::int32_t page);
    [[nodiscard]] bool TabCanUnLock(std::optional<std::int32_t> page = std::nullopt) const;
    // ceil(LastUnlockIdx / placePerPage), held to tabCount.
    [[nodiscard]] std::int32_t CurMaxPage() const;
    // Page centre of a page inside the table; none outside.
    [[nodiscard]] std::optional<double> TabPos(std::int32_t page) const;

    void CultureUnlockGrooveCallback(const Veltara::G2C_CultureUnlockGroove& msg);
    void CulturePutPotCallback(const Veltara::G2C_CulturePutPot& msg);
    void CultureSelectElfCallback(const Veltara::G2C_CultureSelectElf& msg);
    void CultureAddProductionCallback(const Veltara::G2C_CultureAddProduction& msg);
    void CultureOverCallback(const Veltara::G2C_CultureOver& msg);
    void CultureRemovePotCallback(const Veltara::G2C_CultureRemovePot& msg);
    void CultureLevelUpPotCallback(const Veltara::G2C_CultureLevelUpPot& msg);
    void CultureSwapPotCallback(const Veltara::G2C_CultureSwapPot& msg);
    void CultureQuickenCallback(const Veltara::G2C_CultureQuicken& msg);

    // The player-state steps of each reply when the scene is gone.
    static void UnlockGrooveLate(const Veltara::G2C_CultureUnlockGroove& msg);
    static void PutPotLate(const Veltara::G2C_CulturePutPot& msg);
    static void SelectElfLate(const Veltara::G2C_CultureSelectElf& msg);
    static void AddProductionLate(const Veltara::G2C_CultureAddProduction& msg);
    static void OverLate(const Veltara::G2C_CultureOver& msg);
    static void RemovePotLate(const Veltara::G2C_CultureRemovePot& msg);
    static void LevelUpPotLate(const Veltara::G2C_CultureLevelUpPot& msg);
    static void SwapPotLate(const Veltara::G2C_CultureSwapPot& msg);
    static void QuickenLate(const Veltara::G2C_CultureQuicken& msg);

    // The remove reply's deferred step: the page redrawn, back to choosing.
    void AfterPotRemoved();

    // A culture request sent from the scene: the scene is its screen, with
    // the pot (or crop) it is about and the mode it was sent in. None without
    // a scene.
    [[nodiscard]] static MessageMgr::Sender SceneSender(std::int64_t target = 0);
    // The groove (and crop position) a request is about, as its target.
    [[nodiscard]] static std::int64_t PotTarget(std::int32_t page, std::int32_t index, std::int32_t position = 0) {
        return MessageMgr::Target(page, index, position);
    }

private:
    void Handlers(bool add);
    // The mode the remove request was sent in, while its deferred step waits.
    std::optional<int> removeFrom_;
    void SetCameraX(double x);
    void SetCameraY(double y);
};

}  // namespace layer
