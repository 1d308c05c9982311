#include "prepare_require/Base/DialogBase.h"

#include "prepare_require/Base/UIFrame/CameraDragBlock.h"
#include "prepare_require/ModuleLoader.h"
#include "util/tavu/DialogMgr.h"

namespace layer {

DialogBaseCore::~DialogBaseCore() { CameraDragBlock::Forget(this); }

void DialogBaseCore::Awake() { CameraMoveFlag(true); }

void DialogBaseCore::OnDestroy() {
    CameraMoveFlag(false);
    Forget();
}

void DialogBaseCore::Forget() {
    ClearIns();
    // The host still reports the close of a pop-up on its stack to this
    // object: it stays alive until then.
    if (dialogId)
        releaseAfterReport_ = true;
    else if (InsOwner::Owns(this))
        InsOwner::ReleaseLater(this);
}

void DialogBaseCore::OpenDialog(const ViewArgs& args) {
    if (!DialogMgr::Ins) return;
    dialogId = DialogMgr::Ins->Push(prefabPath, aniType, isBg, isBlock, this);
    if (!dialogId) return;  // nothing was made (the prefab cache wrote why)
    OnOpenDialog(args);
}

void DialogBaseCore::CloseDialog(const ViewArgs& args) {
    if (DialogMgr::Ins && dialogId) DialogMgr::Ins->CloseById(*dialogId);
    OnCloseDialog(args);
    dialogId.reset();
}

void DialogBaseCore::CameraMoveFlag(bool add) {
    // Only the raise asks the flag: one that counted lets go however the flag
    // stands by then.
    if (add && !camMoveFlag) return;
    CameraDragBlock::CameraMoveFlag(add, this, ClassName());
}

void DialogBaseCore::OnCloseFromHost() {
    if (OnCloseAction) {
        auto action = std::move(OnCloseAction);
        OnCloseAction = nullptr;
        action();
    }
    if (followDialogWithParam) {
        auto follow = std::move(followDialogWithParam);
        followDialogWithParam = nullptr;
        follow();
    }
    if (releaseAfterReport_) {
        releaseAfterReport_ = false;
        if (InsOwner::Owns(this)) InsOwner::ReleaseLater(this);
    }
}

LAYER_MODULE("prepare_require/Base/DialogBase", &ModuleLoader::NoStep, &ModuleLoader::NoStep);

}  // namespace layer
