// The jump service: the one way features move the player to another scene,
// a game function or an NPC. A jump remembers its target and changes scene
// when needed (the town through its data request); when the target scene has
// loaded, or at once when it is current, it runs the function's action or
// opens the NPC's dialog. It also opens the shops.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "prepare_require/Value.h"

namespace layer {

namespace Enum::Jump {
// Scenes, named after their controller classes.
namespace Controller {
inline constexpr std::string_view Town = "TownController";
inline constexpr std::string_view Gather = "GatherController";
inline constexpr std::string_view Metallurgy = "MetallurgyController";
inline constexpr std::string_view Draw = "DrawController";
inline constexpr std::string_view Potting = "PottingController";
inline constexpr std::string_view Lobby = "LobbyController";
}  // namespace Controller
enum class Type { Func = 1, Npc = 2 };
}  // namespace Enum::Jump

class JumpController {
public:
    JumpController() = delete;

    // At most one jump waits for its scene; a new jump replaces it.
    struct PendingJump {
        std::string SceneName;
        Enum::Jump::Type Type = Enum::Jump::Type::Func;
        std::int64_t ID = 0;
    };

    // Once, from main: listens for the end of every scene load.
    static void Init();

    // Changes to the scene of that name (the town through its data request);
    // it does not compare the name with the current scene.
    static void JumpToController(std::string_view sceneName);
    static void JumpToFunc(std::int64_t funcID);
    static void JumpToNpc(std::int64_t npcID);
    // Completes the pending jump when its scene is the one entered.
    static void OnSceneLoadedEnd(std::string_view fromSceneName, std::string_view toSceneName);
    // Opens a shop, asking for its data first when the player has none or its refresh is due.
    static void ToFuncShop(std::int32_t type);
    // Sorts the shop's goods and opens its dialog (the mystery shop only while open).
    static void OpenShop(std::int32_t type);

    [[nodiscard]] static const std::optional<PendingJump>& Pending() { return pending_; }

    // Whether the town-data reply being delivered answers the town request
    // of the latest jump: only then does it push the town (a later jump, or
    // none at all, leaves the player where they are).
    [[nodiscard]] static bool TownJumpAnswered();

    // A callback that reopens a screen of the current scene (a dialog's end
    // callback): the result runs it only while that scene stays, and does
    // nothing once a scene load has begun since.
    [[nodiscard]] static std::function<void()> WhileSceneStays(std::function<void()> callback);

    // The town's shop service sorts a shop's goods; it hands the function in
    // when it loads. Until then a shop opens with an error record instead.
    using ShopGoodsSorter = void (*)(std::int32_t type);
    static void SetShopGoodsSorter(ShopGoodsSorter sorter);

    // Module load and unload.
    static void Load();
    static void Unload();

private:
    static void SceneLoadedEnd(const Values& args);
    static void SceneLoadedBegin(const Values& args);
    static void RunFunc(std::int64_t funcID);
    // Every jump counts one; a request sent for a jump carries its count.
    static std::int64_t NewJump() { return ++jumps_; }

    static inline std::int64_t jumps_ = 0;
    static inline std::uint64_t sceneLoads_ = 0;

    static inline std::optional<PendingJump> pending_;
    static inline ShopGoodsSorter sorter_ = nullptr;
};

}  // namespace layer
