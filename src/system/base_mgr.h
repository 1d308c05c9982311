// The managers' base. Managers are static; their Init, called once by main
// before any reply can arrive, only registers listeners.
#pragma once

namespace layer {

class BaseMgr {};

}  // namespace layer
