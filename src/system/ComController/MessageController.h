// Game entry and configured messages. Init registers the three game-entry
// replies for the whole run: the enter data (fills the player state and
// pushes the lobby), the town data (pushes the town) and the guide record.
// Message shows a row of the message table as a timed tip or a choice box.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "prepare_require/Value.h"

namespace Veltara {
class G2C_GetEnterData;
class G2C_GetTownData;
class G2C_GuideRecord;
}  // namespace Veltara

namespace layer {

class MessageController {
public:
    MessageController() = delete;

    static constexpr std::string_view kLobbyScene = "LobbyController";
    static constexpr std::string_view kTownScene = "TownController";
    static constexpr std::string_view kDoorSound = "sounds/door.mp3";

    // Once, from main.
    static void Init();
    static void GetEnterDataCB(const Veltara::G2C_GetEnterData& msg);
    static void GetTownDataCB(const Veltara::G2C_GetTownData& msg);
    static void GuideRecordCB(const Veltara::G2C_GuideRecord& msg);

    // Shows the message row `id`: type 1 a timed tip, 4 a timed tip with the
    // error sound, 2 and 3 the choice box with the two actions (either may be
    // empty); any other type shows nothing. The arguments fill the text's
    // "%s" places in order.
    static void Message(std::int64_t id, std::function<void()> confirm = {}, std::function<void()> cancel = {},
                        const Values& args = {});

    // A configured text with each "%s", in order, replaced by the text of the
    // next argument. Nothing else in the text is special, so a configured text
    // is never a format; a "%s" without an argument stays as it stands.
    [[nodiscard]] static std::string FillText(std::string_view text, const Values& args);
};

}  // namespace layer
