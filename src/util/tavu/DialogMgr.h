// The layer's wrapper of the host's dialog stack for the older pop-ups: a
// push by prefab path makes the pop-up under the dialog layer; backdrop and
// input block are on unless asked otherwise.
#pragma once

#include <optional>
#include <string>
#include <variant>

#include "host/Tavu/DialogMgr.h"

namespace layer {

class DialogMgr {
public:
    // Made when the module loads.
    static inline DialogMgr* Ins = nullptr;

    using Creator = Tavu::DialogMgr::Creator;
    // A prefab path, or a creator that makes the pop-up under the dialog
    // layer itself and gives its transform.
    using Source = std::variant<std::string, Creator>;

    // The id of the pop-up on the host stack (none when nothing was made).
    // An empty path or creator stops the call: "要加载的界面路径不能是空".
    std::optional<int> Push(const Source& source, int aniType = 0, std::optional<bool> isBg = std::nullopt,
                            std::optional<bool> isBlock = std::nullopt, Tavu::DialogCloseReceiver* object = nullptr);
    void Pop();
    void CloseById(int id);
    void CloseAll();
};

}  // namespace layer
