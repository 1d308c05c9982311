#include "prepare_require/Base/UIFrame/UIDialog.h"

#include "prepare_require/Base/UIFrame/CameraDragBlock.h"
#include "prepare_require/Base/UIFrame/UIManager.h"
#include "prepare_require/ModuleLoader.h"

namespace layer {

UIDialog::~UIDialog() { CameraDragBlock::Forget(this); }

UIDialog* UIDialog::CreateInstance(std::string_view className) {
    return dynamic_cast<UIDialog*>(CreateInsOfClass(className));
}

void UIDialog::OpenViewOwn(const std::optional<std::string>& path, Tavu::Transform* parent, const ViewArgs& args) {
    AniView::OpenViewOwn(path, parent, args);
    CameraMoveFlag(true);
}

void UIDialog::CloseViewOwn(const ViewArgs& args) {
    AniView::CloseViewOwn(args);
    // Lowered also when the close stopped because the instance was gone.
    CameraMoveFlag(false);
}

void UIDialog::CameraMoveFlag(bool add) {
    if (UIManager::Ins && UIManager::Ins->UnBlockCameraMove.count(std::string(ClassName()))) return;
    CameraDragBlock::CameraMoveFlag(add, this, ClassName());
}

void UIDialog::OnInstanceGone(bool /*wasShown*/) {
    // Straight to the count, past any override: a dialog that has no
    // instance blocks nothing.
    CameraDragBlock::CameraMoveFlag(false, this, ClassName());
}

namespace {
void Nothing() {}
void Unload() { CameraDragBlock::Reset(); }
}  // namespace
LAYER_MODULE("prepare_require/Base/UIFrame/UIDialog", &Nothing, &Unload);

}  // namespace layer
