// Registers the four descriptor sets, in their fixed order, through the host
// file loader.
#include <array>

#include "host/Tavu/FileLoader.h"
#include "prepare_require/ModuleLoader.h"
#include "prepare_require/bind_log.h"
#include "prepare_require/protobuf.h"

namespace layer {
namespace {

constexpr std::array<const char*, 4> kDescriptorSets = {
    "Doc/excel/cfg_msg.dd", "Doc/excel/common.dd", "Doc/excel/client_common.dd", "Doc/excel/client.dd"};

void Load() {
    for (const char* path : kDescriptorSets) {
        auto bytes = Tavu::FileLoader::LoadFileByRelativePath(path);
        if (!bytes) {
            LogError("protobuf register error : descriptor set missing", path);
            continue;
        }
        Protobuf::Register(*bytes, path);
    }
}

void Unload() { Protobuf::Reset(); }

}  // namespace

LAYER_MODULE("prepare_require/proto_regist", &Load, &Unload);

}  // namespace layer
