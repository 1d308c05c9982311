// Registers the four descriptor sets, in their fixed order, through the host
// file loader.
#include <array>

#include "host/Tavu/FileLoader.h"
#include "prepare_require/ModuleLoader.h"
#include "prepare_require/bind_log.h"
#include "prepare_require/protobuf.h"

namespace layer {
namespace {

struct DescriptorSetFile {
    const char* name;  // the set of this build the file must hold
    const char* path;
};
constexpr std::array<DescriptorSetFile, 4> kDescriptorSets = {{{"cfg_msg", "Doc/excel/cfg_msg.dd"},
                                                               {"common", "Doc/excel/common.dd"},
                                                               {"client_common", "Doc/excel/client_common.dd"},
                                                               {"client", "Doc/excel/client.dd"}}};

void Load() {
    for (const auto& [name, path] : kDescriptorSets) {
        auto bytes = Tavu::FileLoader::LoadFileByRelativePath(path);
        if (!bytes) {
            LogError("protobuf register error : descriptor set missing", path);
            continue;
        }
        Protobuf::Register(*bytes, path, name);
    }
}

void Unload() { Protobuf::Reset(); }

}  // namespace

LAYER_MODULE("prepare_require/proto_regist", &Load, &Unload);

}  // namespace layer
