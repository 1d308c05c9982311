/*
 * Gives a window by its class name; an instance that is not a UIWindow comes back as null.
 */
#include "prepare_require/Base/UIFrame/UIWindow.h"

#include "prepare_require/ModuleLoader.h"

namespace layer {

UIWindow* UIWindow::CreateInstance(std::string_view className) {
    return dynamic_cast<UIWindow*>(CreateInsOfClass(className));
}

LAYER_MODULE("prepare_require/Base/UIFrame/UIWindow", &ModuleLoader::NoStep, &ModuleLoader::NoStep);

}  // namespace layer
