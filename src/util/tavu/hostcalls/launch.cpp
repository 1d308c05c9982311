/*
 * Brings the layer up on a freshly reset host and takes it down again. Launch first installs what
 * layer code will ask the host for, then runs the start-up module, the remaining modules, main and
 * the first scene as separately named engine calls, each relying on the ones before it. Shutdown
 * resets the engine while the modules are still loaded, unloads them, and then returns the host's
 * shared state to its starting point.
 */
#include "util/tavu/hostcalls/launch.h"

#include "host/DefaultSceneObjectInfo.h"
#include "host/Engine.h"
#include "host/Pyrell/LoginHelper.h"
#include "host/Pyrell/ScriptMessageDispatcher.h"
#include "host/Tavu/DialogMgr.h"
#include "host/Tavu/FileLoader.h"
#include "host/Tavu/HostTools.h"
#include "host/Tavu/LocalStore.h"
#include "host/Tavu/PrefabCacheUtil.h"
#include "host/Tavu/QZ.h"
#include "host/Tavu/SceneUtil.h"
#include "host/Tavu/TimeUtil.h"
#include "host/Tavu/Tween.h"
#include "host/Veltara/InputManager.h"
#include "host/Veltara/RayCastTool.h"
#include "host/Veltara/SoundManager.h"
#include "prepare_require/ModuleLoader.h"
#include "prepare_require/class.h"
#include "prepare_require/init.h"
#include "util/tavu/hostcalls/hostcalls.h"

namespace layer {

void Launch(const LaunchOptions& options) {
    Tavu::Engine::Reset();
    DefaultSceneObjectInfo::Create();
    Tavu::FileLoader::SetRoot(options.dataRoot);
    if (!options.keepCatalogue) {
        Tavu::PrefabCatalogue::Clear();
        // An empty prefabDir leaves the catalogue empty, because it has just been cleared.
        if (!options.prefabDir.empty()) Tavu::PrefabCatalogue::LoadDirectoryOnFirstUse(options.prefabDir);
    }
    Tavu::PrefabCacheUtil::SetClassResolver(&ResolveForBinding);
    // The resolver and the entry functions are in place before the first layer code runs in the
    // calls below.
    Tavu::Engine::SetEntries(hostcalls::Entries());

    Tavu::Engine::Call("prepare_require/init", [] { RunStartupModule(); });
    Tavu::Engine::Call("load", [] { ModuleLoader::LoadRemaining(); });
    Tavu::Engine::Call("main", [] { hostcalls::main(); });
    if (options.openFirstScene) {
        std::string scene = options.firstScene;
        Tavu::Engine::Call("scene", [&] { Tavu::SceneUtil::LoadFirstScene(scene); });
    }
}

void Shutdown(const ShutdownOptions& options) {
    // Objects first: their OnDestroy still reaches a loaded layer, which
    // knows the application is quitting (nothing is closed on the way out).
    DefaultSceneObjectInfo::IsApplicationQuit = true;
    Tavu::Engine::Reset();
    Tavu::Tween::KillAll();
    Tavu::DialogMgr::Ins()->Reset();
    Tavu::SceneUtil::Reset();
    ModuleLoader::UnloadAll();
    InsOwner::Clear();
    if (!options.keepCatalogue) Tavu::PrefabCatalogue::Clear();
    Pyrell::LoginHelper::Reset();
    Pyrell::ScriptMessageDispatcher::Reset();
    Veltara::SoundManager::Instance().Reset();
    Veltara::InputManager::Instance().Reset();
    Veltara::RayCastTool::Reset();
    Tavu::QZ::Reset();
    Tavu::LocalStore::Reset();
    Tavu::ResetHostTools();
    Tavu::TimeUtil::SetNowMilliSecond(0);
    // The entries go last: the engine reset above still runs with them installed, and afterwards
    // the host holds no function of the unloaded layer.
    Tavu::Engine::SetEntries({});
}

}  // namespace layer
