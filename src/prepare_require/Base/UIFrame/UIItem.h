// A cell of a list or of a laid-out row. It never makes or destroys its
// instance: it hides by scaling to zero when it starts and pops in on the
// default frame schedule after activeDelay seconds. The list fills it with
// ScrollCellIndex (0-based index, list id); idx counts from 1.
#pragma once

#include "host/Tavu/ScrollList.h"
#include "prepare_require/Base/UIFrame/AniView.h"

namespace layer {

class UIItem : public AniView, public Tavu::ScrollCellReceiver {
public:
    Tavu::Vector3 oriScale{1, 1, 1};
    int idx = 0;
    int id = 0;
    double activeDelay = 0;

    void Start() override;
    void ScrollCellIndex(int index0, int listId) override;
    // Hook: fill the cell for idx and id.
    virtual void OnScrollCellIndex() {}

    void OpenViewOwn(const std::optional<std::string>& path, Tavu::Transform* parent, const ViewArgs& args) override;
    void CloseViewOwn(const ViewArgs& args) override;
    void OpenCloseMannerOwn(bool isOpen, const MannerArgs& manner) override;

private:
    void PopIn();
};

}  // namespace layer
