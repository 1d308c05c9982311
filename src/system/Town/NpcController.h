// What the NPC dialog shares with those who open it. The lobby's main-task
// shortcut sets AutoMainTask right before it jumps to a task's NPC; the next
// refresh of that NPC's buttons that finds a main task clears it and starts
// the task.
#pragma once

namespace layer {

class NpcController {
public:
    NpcController() = delete;

    static inline bool AutoMainTask = false;

    // Module unload.
    static void Unload() { AutoMainTask = false; }
};

}  // namespace layer
