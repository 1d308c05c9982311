/*
 * Steps through three parallel lists of icons, texts and scales. OnShowView stores the lists, sets
 * the counters and shows the first entry; each background click calls ShowNext again until Count
 * passes MaxCount, which closes the dialog. OnAftClose then runs the stored callback.
 */
#include "system/CommonView/UIUnLockDialog.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "host/Tavu/QZ.h"
#include "host/Veltara/SoundManager.h"
#include "prepare_require/Base/UIFrame/UIManager.h"
#include "prepare_require/ModuleLoader.h"
#include "prepare_require/bind_log.h"
#include "util/tavu/qz_presentation.h"

namespace layer {

namespace {
// The whole text as a finite number; none otherwise.
std::optional<double> ReadNumber(const std::string& text) {
    // For empty text strtod stops where it began, which is also the end, so the check below would
    // accept it as 0.
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    // Leftover characters or a value that is not finite give none: 1.5 is read, while 1.5x and inf
    // are not.
    if (end != text.c_str() + text.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}
}  // namespace

void UIUnLockDialog::DeclareOutlets(Tavu::OutletBinder& b) {
    b.Element("ani_title", ani_title);
    b.Element("ani_object", ani_object);
    b.Element("img_object", img_object);
    b.Element("text_des", text_des);
}

void UIUnLockDialog::OnShowView(const ViewArgs& args) {
    if (const Args* a = args.As<Args>()) {
        UnlockIcon = a->UnlockIcon;
        UnlockDes = a->UnlockDes;
        Scale = a->Scale;
        AftClose = a->AftClose;
    }
    Count = 1;
    // The shortest list sets the limit, which keeps the index in ShowNext valid for all three.
    // With 3 icons, 3 texts and 2 scales, 2 entries are shown; an empty list gives 0, and the
    // first ShowNext closes the dialog.
    MaxCount = static_cast<int>(std::min({UnlockIcon.size(), UnlockDes.size(), Scale.size()}));
    LogWarning("UIUnLockDialog.OnShowView: MaxCount", MaxCount);
    ShowNext();
}

void UIUnLockDialog::ShowNext() {
    if (Count > MaxCount) {
        if (UIManager::Ins) UIManager::Ins->CloseDialog<UIUnLockDialog>();
        return;
    }
    // Count is the number of the entry about to be shown, starting at 1, and moves on at the end
    // of this method.
    const std::size_t i = static_cast<std::size_t>(Count - 1);
    if (img_object) {
        set_image_add_png(img_object.get(), UnlockIcon[i]);
        Tavu::QZ::SetNativeSize(img_object.get());
        std::optional<double> scale = ReadNumber(Scale[i]);
        if (!scale) {
            LogError("UIUnLockDialog.ShowNext: the scale is not a number, 1 is used:", Scale[i]);
            scale = 1;
        }
        img_object->gameObject()->transform()->localScale = {*scale, *scale, *scale};
    }
    set_text(text_des.get(), UnlockDes[i]);
    if (ani_title) ani_title->Play("shengli_lvye", 0, 0);
    if (ani_object) ani_object->Play("lvup_sth", 0, 0);
    Veltara::SoundManager::Instance().PlayAudioEffect("sounds/sfx_ui_se_obup_complete01.wav", 1, false, true);
    ++Count;
}

void UIUnLockDialog::OnBgClick() { ShowNext(); }

void UIUnLockDialog::OnAftClose() {
    // Taken out and cleared before the call, so it runs once per stored callback. Clearing
    // afterwards would wipe a new AftClose if the callback led to another opening.
    std::function<void()> after = std::move(AftClose);
    AftClose = nullptr;
    if (after) after();
}

LAYER_REGISTER_CLASS(UIUnLockDialog);

LAYER_MODULE("system/CommonView/UIUnLockDialog", &ModuleLoader::NoStep, &ModuleLoader::NoStep);

}  // namespace layer
