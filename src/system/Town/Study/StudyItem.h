// A question slot of the study screen: the question about one offered
// formula; a tap asks it while questions are left.
#pragma once

#include <cstdint>

#include "host/Tavu/UI/UIElements.h"
#include "host/Tavu/UIEventListener.h"
#include "prepare_require/class.h"

namespace layer {

class StudyItem : public Object {
    LAYER_CLASS(StudyItem)
public:
    static constexpr const char* kQuestion = "请教《%s》的问题";

    Tavu::Ref<Tavu::UI::UIText> text;
    Tavu::Ref<Tavu::UIEventListener> btn;
    std::int32_t CfgID = 0;  // the formula asked about

    void DeclareOutlets(Tavu::OutletBinder& b) override;
    void Awake() override;
    void Init(std::int32_t cfgID);
    void Refresh();

private:
    void OnAsk();
};

}  // namespace layer
