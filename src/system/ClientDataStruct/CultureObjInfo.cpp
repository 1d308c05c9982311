/*
 * Keeps a record's growth step moving forward only: SwitchStep asks CanSwitchStep first and
 * ignores any step not answered with 1.
 */
#include "system/ClientDataStruct/CultureObjInfo.h"

namespace layer {

CultureObjInfo::CultureObjInfo(CfgId itemId, const CultureGrooveInfo* groove)
    : itemCfg(_cfg.get_item(itemId)), grooveInfo(groove) {}

int CultureObjInfo::CanSwitchStep(std::int32_t step) const {
    if (step < Step) return -1;
    if (step == Step) return -2;
    return 1;
}

void CultureObjInfo::SwitchStep(std::int32_t step) {
    if (CanSwitchStep(step) == 1) Step = step;
}

}  // namespace layer
