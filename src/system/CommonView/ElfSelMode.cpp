/*
 * The default exits of a picker mode all end in one close request; they are defined here because
 * ElfSelDialog.h itself includes ElfSelMode.h.
 */
#include "system/CommonView/ElfSelMode.h"

#include "prepare_require/Base/UIFrame/UIManager.h"
#include "system/CommonView/ElfSelDialog.h"

namespace layer {

void ElfSelMode::ClosePicker() {
    if (UIManager::Ins) UIManager::Ins->CloseDialog<ElfSelDialog>();
}

void ElfSelMode::OnBgClick() { ClosePicker(); }
void ElfSelMode::OnCloseBtn() { ClosePicker(); }
void ElfSelMode::OnConfirmBtn() { ClosePicker(); }

}  // namespace layer
