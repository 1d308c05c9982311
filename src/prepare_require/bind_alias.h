// Short names for the host classes the layer calls, as the layer's modules
// know them. The instance aliases give the host singletons.
#pragma once

#include <string_view>

#include "host/DefaultSceneObjectInfo.h"
#include "host/Pyrell/LoginHelper.h"
#include "host/Pyrell/ScriptMessageDispatcher.h"
#include "host/Tavu/FileLoader.h"
#include "host/Tavu/LogMgr.h"
#include "host/Tavu/PrefabCacheUtil.h"
#include "host/Tavu/QZ.h"
#include "host/Tavu/SceneUtil.h"
#include "host/Tavu/UI/UIElements.h"
#include "host/Tavu/UIEventListener.h"
#include "host/Veltara/InputManager.h"
#include "host/Veltara/RayCastTool.h"
#include "host/Veltara/SoundManager.h"

namespace layer {

using QZ = Tavu::QZ;
using PrefabUtil = Tavu::PrefabCacheUtil;
using SceneUtil = Tavu::SceneUtil;
using UIImage = Tavu::UI::UIImage;
using UIText = Tavu::UI::UIText;
using UIEventListener = Tavu::UIEventListener;
using LoginHelper = Pyrell::LoginHelper;
using ScriptMessageDispatcher = Pyrell::ScriptMessageDispatcher;
using RayCastTool = Veltara::RayCastTool;
using ScriptEnvoy = Tavu::ScriptEnvoy;
using ViewEnvoy = Tavu::ViewEnvoy;
using ScriptController = Tavu::ScriptController;

// The host singletons, taken from the host when asked.
inline Veltara::SoundManager& SoundManager() { return Veltara::SoundManager::Instance(); }
inline Veltara::InputManager& InputManager() { return Veltara::InputManager::Instance(); }

// The host log sinks, for the few places that write a plain text directly.
inline void LgDebug(std::string_view text) { Tavu::LogMgr::LgDebug(text); }
inline void LgInfo(std::string_view text) { Tavu::LogMgr::LgInfo(text); }
inline void LgWarning(std::string_view text) { Tavu::LogMgr::LgWarning(text); }
inline void LgError(std::string_view text) { Tavu::LogMgr::LgError(text); }

}  // namespace layer
