// A grade badge: a picture with the current and the next grade (or level)
// as texts, each shown only when given. Shared by the level-up screens.
#pragma once

#include <optional>
#include <string>

#include "host/Tavu/UI/UIElements.h"
#include "system/CommonView/OstrelLvUpDialog.h"

namespace layer {

class OstrelLvUpDialog::GradeShow : public Object {
    LAYER_CLASS_NAMED(GradeShow, "OstrelLvUpDialog.GradeShow")
public:
    Tavu::Ref<Tavu::UI::UIImage> badge;
    Tavu::Ref<Tavu::UI::UIText> curGrade;
    Tavu::Ref<Tavu::UI::UIText> nextGrade;

    void DeclareOutlets(Tavu::OutletBinder& b) override;
    // Without a picture the badge keeps the one it has.
    void GradeShowInit(const std::optional<std::string>& iconPath, const std::optional<std::string>& cur,
                       const std::optional<std::string>& next);
};

}  // namespace layer
