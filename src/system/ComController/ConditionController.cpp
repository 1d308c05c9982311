/*
 * Builds the text objects for the condition table once and hands them out by id. The constructor
 * runs MakeCond over the rows; one of unknown kind is logged and left out, and the rest still
 * load. GetCond reads the finished map and throws on a miss, so callers get a reference and need
 * no null check.
 */
#include "system/ComController/ConditionController.h"

#include "cfg_msg/condition.pb.h"
#include "prepare_require/LayerError.h"
#include "prepare_require/bind_log.h"
#include "util/tavu/enum/ProtoEnums.h"

namespace layer {

namespace {

// The condition kind of an id; null for an id outside 100 to 127.
std::unique_ptr<BaseCond> MakeCond(const cfg_gen::condition_row& row) {
    namespace Ci = Enum::ConditionID;
    // The id alone picks the class, and the class fixes what the parameter means: Ci103 makes an
    // ItemCond, which reads it as an item id. A new id needs a case here, or its row gets no
    // object.
    switch (row.id()) {
        case Ci::Ci101: case Ci::Ci102:
            return std::make_unique<PropertyCond>(row);
        case Ci::Ci103: case Ci::Ci108: case Ci::Ci112: case Ci::Ci127:
            return std::make_unique<ItemCond>(row);
        case Ci::Ci104:
            return std::make_unique<TaskCond>(row);
        case Ci::Ci100: case Ci::Ci110: case Ci::Ci122:
            return std::make_unique<AreaCond>(row);
        case Ci::Ci113:
            return std::make_unique<PotCond>(row);
        case Ci::Ci114: case Ci::Ci121:
            return std::make_unique<ElfCond>(row);
        // These texts take the value alone, so the base class is enough.
        case Ci::Ci105: case Ci::Ci106: case Ci::Ci107: case Ci::Ci109: case Ci::Ci111: case Ci::Ci115:
        case Ci::Ci116: case Ci::Ci117: case Ci::Ci118: case Ci::Ci119: case Ci::Ci120: case Ci::Ci123:
        case Ci::Ci124: case Ci::Ci125: case Ci::Ci126:
            return std::make_unique<BaseCond>(row);
        default:
            return nullptr;
    }
}

}  // namespace

ConditionController::ConditionController() {
    for (const cfg_gen::condition_row& row : _cfg.condition) {
        std::unique_ptr<BaseCond> cond = MakeCond(row);
        if (!cond) {
            LogError(row.id());
            continue;
        }
        // A later row of the same id replaces an earlier one.
        Condition[row.id()] = std::move(cond);
    }
}

const BaseCond& ConditionController::GetCond(std::int64_t id) const {
    auto it = Condition.find(static_cast<std::int32_t>(id));
    // The cast keeps only the low 32 bits, so 4294967397 would find the entry of 101. Comparing
    // the key with the full id rejects such a match.
    if (it == Condition.end() || it->first != id) throw LayerError("不存在这个Id: " + IntegerText(id) + " 的条件");
    return *it->second;
}

}  // namespace layer

LAYER_REGISTER_CLASS(layer::ConditionController);
