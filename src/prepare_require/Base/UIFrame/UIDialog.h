// A dialog under the dialog layer. While open it blocks dragging of the lobby
// camera, unless its class is in the UI manager's UnBlockCameraMove set; it
// stops blocking when it closes or its instance is destroyed.
#pragma once

#include <string_view>

#include "prepare_require/Base/UIFrame/AniView.h"

namespace layer {

class UIDialog : public AniView {
public:
    ~UIDialog() override;

    // Makes the dialog class's Ins when it has none, and gives it.
    static UIDialog* CreateInstance(std::string_view className);

    void OpenViewOwn(const std::optional<std::string>& path, Tavu::Transform* parent, const ViewArgs& args) override;
    void CloseViewOwn(const ViewArgs& args) override;

    // Raises (add) or lowers the camera-drag block count.
    virtual void CameraMoveFlag(bool add);

protected:
    // Its instance went, closed or not: it no longer blocks the camera.
    void OnInstanceGone(bool wasShown) override;
};

}  // namespace layer
