/*
 * Works out how many pots of an id range may be placed, from the tasks and levels in the first
 * pot's row.
 */
#include "system/ClientDataStruct/CulturePotPutInfo.h"

#include "cfg_msg/pot.pb.h"
#include "config_tables/cfg.h"
#include "prepare_require/bind_log.h"
#include "system/Data/GameData.h"
#include "util/tavu/VeltaraTool.h"

namespace layer {

void CulturePotPutInfo::MaxNumRefresh() {
    MaxPutNum = 0;
    const cfg_gen::pot_row* row = _cfg.get_pot(BegainId);
    if (!row) {
        LogError("potCfg is not find. id: ", BegainId);
        return;
    }
    const std::int64_t level = GameData::Player->Level;
    for (int k = 0; k < row->task_size(); ++k) {
        const std::int64_t need = k < row->need_lvl_size() ? row->need_lvl(k) : 0;
        // Stops at the first unmet condition: with all tasks complete and needed levels 1, 5 and
        // 10, a level 7 player gets 2.
        if (!VeltaraTool::IsTaskComplete(row->task(k)) || level < need) return;
        ++MaxPutNum;
    }
}

std::string CulturePotPutInfo::NumString() const { return IntegerText(CurPutNum) + "/" + IntegerText(MaxPutNum); }

}  // namespace layer
