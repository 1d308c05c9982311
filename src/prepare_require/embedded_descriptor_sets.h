// The four descriptor sets as this build's protoc wrote them, compiled into
// the binary (a build step generates their definition). A set read at start-up
// that is byte for byte one of these declares exactly the compiled types.
#pragma once

#include <string_view>
#include <vector>

namespace layer {

struct EmbeddedDescriptorSet {
    std::string_view name;                 // "cfg_msg", "common", ...
    std::string_view bytes;                // the serialised FileDescriptorSet
    std::vector<std::string_view> files;   // the .proto files it declares, in set order
    std::vector<std::string_view> imports; // files of other sets that they import
};

[[nodiscard]] const std::vector<EmbeddedDescriptorSet>& EmbeddedDescriptorSets();

}  // namespace layer
