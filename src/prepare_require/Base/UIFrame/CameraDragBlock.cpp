#include "prepare_require/Base/UIFrame/CameraDragBlock.h"

#include <string>

#include "prepare_require/bind_log.h"

namespace layer {

void CameraDragBlock::CameraMoveFlag(bool add, std::string_view className) {
    DialogOpenCount += add ? 1 : -1;
    Log("CameraMoveFlag. add: " + std::string(add ? "true" : "false") + "; claName: " + std::string(className) +
        "; DialogOpenCount: " + IntegerText(DialogOpenCount) + " ");
    if (DialogOpenCount < 0) LogError("CameraMoveFlag. 弹窗：" + std::string(className) + " 计数有误 ");
}

}  // namespace layer
