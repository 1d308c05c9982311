/*
 * Binds a badge picture and two grade texts, then fills them in one call from three optional
 * values, each handled on its own when absent.
 */
#include "system/ComWidget/GradeShow.h"

#include "util/tavu/qz_presentation.h"

namespace layer {

void OstrelLvUpDialog::GradeShow::DeclareOutlets(Tavu::OutletBinder& b) {
    b.Element("badge", badge);
    b.Element("curGrade", curGrade);
    b.Element("nextGrade", nextGrade);
}

void OstrelLvUpDialog::GradeShow::GradeShowInit(const std::optional<std::string>& iconPath,
                                                const std::optional<std::string>& cur,
                                                const std::optional<std::string>& next) {
    if (iconPath) set_image_add_png(badge.get(), *iconPath);
    if (curGrade) curGrade->enabled = cur.has_value();
    if (nextGrade) nextGrade->enabled = next.has_value();
    // An absent grade is also written as an empty text, so a disabled label does not hold the
    // grade of an earlier call.
    set_text(curGrade.get(), cur.value_or(""));
    set_text(nextGrade.get(), next.value_or(""));
}

LAYER_REGISTER_CLASS(OstrelLvUpDialog::GradeShow);

}  // namespace layer
