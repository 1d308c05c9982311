// The controller of the gathering scene, "GatherController": it opens the
// gathering window, makes the scene holder of the area scenes and handles
// the four gathering replies while the scene is current. Its Ins stays after
// the scene is left (the next entry reuses it), so it holds no state between
// entries; the replies' player-state steps run from the late handlers then.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include <google/protobuf/map.h>

#include "prepare_require/Base/Single.h"
#include "system/ClientDataStruct/ItemIdNumStruct.h"

namespace Veltara {
class ChangeData;
class GatherAreaData;
class G2C_GatherStart;
class G2C_GatherOver;
class G2C_GatherAreaLvUp;
class G2C_GatherQuicken;
}  // namespace Veltara

namespace layer {

class GatherController : public Single<GatherController> {
    LAYER_CLASS(GatherController)
public:
    static constexpr std::string_view kMusic = "sounds/BGM_main.mp3";

    void Awake() override;
    // Leaves Ins set: the scene's next entry binds this instance again.
    void OnDestroy() override;

    void GatherStartCallback(const Veltara::G2C_GatherStart& msg);
    void GatherOverCallback(const Veltara::G2C_GatherOver& msg);
    void GatherAreaLvUpCallback(const Veltara::G2C_GatherAreaLvUp& msg);
    void GatherQuickenCallback(const Veltara::G2C_GatherQuicken& msg);

    // What each reply does once the scene has been left: the change block
    // and the area record, nothing of the views.
    static void GatherStartLate(const Veltara::G2C_GatherStart& msg);
    static void GatherOverLate(const Veltara::G2C_GatherOver& msg);
    static void GatherAreaLvUpLate(const Veltara::G2C_GatherAreaLvUp& msg);
    static void GatherQuickenLate(const Veltara::G2C_GatherQuicken& msg);

    // A reply's item map as a list in ascending id; ids of no item, formula
    // or elf row are left out, each with an error record naming the caller.
    [[nodiscard]] static std::vector<ItemIdNumStruct> ItemList(const google::protobuf::Map<std::int32_t, std::int32_t>& items,
                                                               std::string_view caller);
    // Opens the prepare dialog again for an area type, with its current
    // record; nothing (a record) once the gathering scene has been left or
    // when the player has no record of that type.
    static void ReopenPrepare(std::int32_t areaType);

private:
    static void Handlers(GatherController* self, bool add);
};

}  // namespace layer
