// Talking to an NPC: its greeting plays in the dialog's story view, and the
// story's function rows show the NPC's buttons (tasks, hearsay, a present,
// small talk). Opened by the jump service with the NPC's id. A plain dialog
// outside the chain.
#pragma once

#include <cstdint>

#include "host/Tavu/UIEventListener.h"
#include "prepare_require/Base/UIFrame/UIDialog.h"
#include "prepare_require/Value.h"
#include "util/tavu/TriggerMgr.h"

namespace layer {

class NpcButtons;
class StoryBase;

class NpcDialog : public UIDialog {
    LAYER_CLASS(NpcDialog)
public:
    static inline NpcDialog* Ins = nullptr;

    // UIManager::Ins->OpenDialog<NpcDialog>(ViewArgs::Of(std::int32_t{npcId}))
    Tavu::BoundRef<StoryBase> story;
    Tavu::BoundRef<NpcButtons> buttons;
    Tavu::Ref<Tavu::UIEventListener> btn_back;

    void DeclareOutlets(Tavu::OutletBinder& b) override;
    void Awake() override;
    void OnShowView(const ViewArgs& args) override;
    void OnAftOpen() override;
    void OnDestroy() override;

    void OnUpdate(double dt);
    void NpcFunctions(bool isShow);
    void NpcDialogClose();

private:
    void OnNpcFunctions(const Values& args) { NpcFunctions(TriggerArg(args, 0).Truthy()); }
    void OnNpcDialogClose(const Values&) { NpcDialogClose(); }
    void Listen(bool add);
};

}  // namespace layer
