// What the NPC dialog shares with those who open it: the NPC whose dialog is
// open, and the automatic main-task flag. The lobby's main-task shortcut sets
// AutoMainTask right before it jumps to a task's NPC; the next refresh of
// that NPC's buttons that finds a main task clears it and starts the task.
#pragma once

#include <cstdint>
#include <optional>

namespace layer {

class NpcController {
public:
    NpcController() = delete;

    static inline std::optional<std::int32_t> CfgID;
    static inline bool AutoMainTask = false;

    static void Awake() { Clear(); }
    // A flag that found no main task does not outlive the dialog.
    static void OnDestroy() {
        AutoMainTask = false;
        Clear();
    }
    static void Clear() { CfgID.reset(); }

    // Module unload.
    static void Unload() { OnDestroy(); }
};

}  // namespace layer
