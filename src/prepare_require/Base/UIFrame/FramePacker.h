// The common wooden frame. Pack replaces four operations of a dialog class
// with the frame's own: the dialog's layout then opens inside the frame's
// lower part (a top component chosen by the dialog in its upper part), the
// frame's clips play on the dialog's behalf and report to it, and the
// dimmer lies below the frame. When the dialog's close is complete the
// class gets its own operations back. One frame, so one wrapped dialog at a time.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "prepare_require/Base/UIFrame/UIDialog.h"

namespace layer {

// The fields of a dialog that the frame reads and fills.
class FramedDialog {
public:
    virtual ~FramedDialog() = default;
    // Prefab path of the top component, set no later than the dialog's OnShowView.
    std::optional<std::string> upComPath;
    // The top component's layer object, set after the dialog's OnShowView.
    Object* UpComponent = nullptr;
};

class FramePacker : public UIDialog {
    LAYER_CLASS(FramePacker)
public:
    static inline FramePacker* Ins = nullptr;
    static constexpr std::string_view kFramePath = "prefabs/ui/common/down_wood/view_base";

    Tavu::Ref<Tavu::Transform> downcontent;
    Tavu::Ref<Tavu::Transform> upContent;
    // The wrapped class's operations, saved by Pack.
    ViewOps saved;
    UIDialog* HostDialogIns = nullptr;

    ~FramePacker() override;
    void DeclareOutlets(Tavu::OutletBinder& b) override;

    // Wraps the class and gives it back, to be opened through the UI manager.
    // Packing the class that is wrapped already keeps its saved originals.
    std::string Pack(std::string_view dialogClass);
    template <typename T>
    std::string Pack() {
        return Pack(T::kClassName);
    }
    [[nodiscard]] const std::string& WrappedClass() const { return wrapped_; }

    // The frame's clips report to the wrapped dialog.
    void OnViewOpenPre(Tavu::ClipArg arg) override;
    void OnViewOpenAft(Tavu::ClipArg arg) override;
    void OnViewClosePre(Tavu::ClipArg arg) override;
    void OnViewCloseAftOwn(Tavu::ClipArg arg) override;

private:
    void FrameOpenView(BaseView& dialog, const std::optional<std::string>& path, Tavu::Transform* parent,
                       const ViewArgs& args);
    void FrameCloseView(BaseView& dialog, const ViewArgs& args);
    void FrameOpenCloseManner(BaseView& dialog, bool isOpen, const MannerArgs& manner);
    BgSettingsInfo FrameBgSettings(BaseView& dialog, bool isOpen);
    void Restore();

    std::string wrapped_;
};

}  // namespace layer
