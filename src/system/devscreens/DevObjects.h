// Objects the developer test screens call that this build does not contain.
// Each is an interface a developer build may set; while one is unset, a
// button that needs it writes an error record naming it and does nothing
// else.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "host/Tavu/GameObject.h"
#include "prepare_require/Value.h"
#include "prepare_require/class.h"

namespace layer {

// The game-start object and its two layout nodes.
class DevGameStart {
public:
    virtual ~DevGameStart() = default;
    [[nodiscard]] virtual Tavu::Transform* layoutUI() = 0;
    [[nodiscard]] virtual Tavu::Transform* layoutDialog() = 0;
};

class DevBattleTest {
public:
    virtual ~DevBattleTest() = default;
    virtual void StartBattleTest(std::int64_t battleId) = 0;
};

class DevGuildBattle {
public:
    virtual ~DevGuildBattle() = default;
    virtual void StartTest(int a, int b, int c) = 0;
    // Shows the result view built from fake result data.
    virtual void ShowFakeResult() = 0;
};

class DevReplay {
public:
    virtual ~DevReplay() = default;
    virtual void ReplayBattle(int battleType, int side) = 0;
};

class DevTouchInput {
public:
    virtual ~DevTouchInput() = default;
    using PanMove = std::function<void(double x, double y, double dx, double dy)>;
    virtual void AddPanMove(PanMove listener) = 0;
    virtual void ClearPanMove() = 0;
};

class DevGuideSwitch {
public:
    virtual ~DevGuideSwitch() = default;
    virtual void SwitchGuideStatus() = 0;
};

class DevCentredToast {
public:
    virtual ~DevCentredToast() = default;
    virtual void Show(std::string_view text) = 0;
};

class DevEquipmentTable {
public:
    virtual ~DevEquipmentTable() = default;
    [[nodiscard]] virtual std::optional<std::string> FirstRowName() = 0;
};

// The objects a developer build sets; none in this one.
struct DevObjects {
    static inline DevGameStart* gameStart = nullptr;
    static inline DevBattleTest* battleTest = nullptr;
    static inline DevGuildBattle* guildBattle = nullptr;
    static inline DevReplay* replay = nullptr;
    static inline DevTouchInput* touchInput = nullptr;
    static inline DevGuideSwitch* guide = nullptr;
    static inline DevCentredToast* centredToast = nullptr;
    static inline DevEquipmentTable* equipment = nullptr;

    // The error record of a caller that needs an object this build lacks:
    // "TestViewController.Button8: the replay object is not in this build".
    static void Missing(std::string_view caller, std::string_view object);
};

// The scene stack as the test screens log it: "LoginController,View1Controller".
[[nodiscard]] std::string SceneStackText();
// A view's record for the debug dump: its class and its object's name.
[[nodiscard]] Value SelfRecord(const Object& view, const Tavu::Ref<Tavu::GameObject>& object);

// The analytics application key: a setting (VELTARA_ANALYTICS_APP_KEY), 32
// upper-case hexadecimal digits; none, with an error record that shows only
// its length, when unset or malformed.
[[nodiscard]] std::optional<std::string> AnalyticsAppKey();

}  // namespace layer
