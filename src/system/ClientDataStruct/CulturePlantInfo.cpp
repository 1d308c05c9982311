/*
 * Ties a plant to its seed's item row, starts it at seeding and takes its required time from the
 * plant row.
 */
#include "system/ClientDataStruct/CulturePlantInfo.h"

#include "cfg_msg/plant.pb.h"

namespace layer {

CulturePlantInfo::CulturePlantInfo(const cfg_gen::plant_row& seed, const CultureGrooveInfo* groove)
    : CultureObjInfo(seed.seed_id(), groove), seedCfg(&seed) {
    Step = Enum::CulturePlantInfo::Step::Seeding;
}

std::optional<std::int64_t> CulturePlantInfo::GetReqTime() const { return seedCfg->harvest_time(); }

}  // namespace layer
