// Feeds arbitrary bytes to the descriptor registration of start-up as one of
// its four sets: the first byte picks which set they stand in for (0 to 3),
// or that they come as a fifth set before (4) or after (5) the bundled four;
// the rest are the set. Then every message type the layer speaks is looked
// up, and one of them is made and the bytes decoded as it, as the message
// layer does. Nothing may crash, and whatever a lookup gives is the type asked for,
// built from the client's own class.
#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>
#include <google/protobuf/stubs/logging.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "host/Tavu/FileLoader.h"
#include "host/Tavu/LogMgr.h"
#include "prepare_require/protobuf.h"
#include "util/tavu/enum/Opcode.h"

#include "FuzzDefaults.h"

namespace {

// Each set's name (the set of this build its file must hold) and its file.
struct SetFile {
    const char* name;
    const char* path;
};
constexpr std::array<SetFile, 4> kSets = {{{"cfg_msg", "Doc/excel/cfg_msg.dd"},
                                           {"common", "Doc/excel/common.dd"},
                                           {"client_common", "Doc/excel/client_common.dd"},
                                           {"client", "Doc/excel/client.dd"}}};

const std::array<std::string, 4>& BundledSets() {
    static const auto sets = [] {
        Tavu::FileLoader::SetRoot(VELTARA_DATA_ROOT);
        std::array<std::string, 4> out;
        for (std::size_t i = 0; i < kSets.size(); ++i) {
            std::optional<std::string> bytes = Tavu::FileLoader::LoadFileByRelativePath(kSets[i].path);
            if (!bytes) std::abort();
            out[i] = std::move(*bytes);
        }
        return out;
    }();
    return sets;
}

std::size_t sink_bytes = 0;

// Looks the type up; makes it and decodes the bytes as it when picked.
void Check(const std::string& typeName, std::string_view bytes, bool picked) {
    using layer::Protobuf;
    const google::protobuf::Descriptor* registered = Protobuf::FindMessageType(typeName);
    if (registered && registered->full_name() != typeName) std::abort();
    if (!picked) return;
    std::unique_ptr<google::protobuf::Message> made = Protobuf::New(typeName);
    if (made) {
        if (!registered) std::abort();
        // Built from the compiled class, whatever the set declared.
        if (made->GetDescriptor() != google::protobuf::DescriptorPool::generated_pool()->FindMessageTypeByName(typeName))
            std::abort();
    }
    std::unique_ptr<google::protobuf::Message> decoded = Protobuf::Decode(typeName, bytes);
    if (decoded) {
        if (!made || decoded->GetDescriptor() != made->GetDescriptor()) std::abort();
        sink_bytes += Protobuf::Encode(*decoded).size();
    }
}

}  // namespace

// The entropic schedule is off unless the command line sets it: every input registers four descriptor sets and looks up every message type.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static char entropicOff[] = "-entropic=0";
    fuzzdefaults::Add(argc, argv, {entropicOff});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        google::protobuf::SetLogHandler(nullptr);
        Tavu::LogMgr::AddSink([](Tavu::LogLevel, std::string_view text) { sink_bytes += text.size(); });
        return true;
    }();
    (void)quiet;
    if (size < 1) return 0;
    const auto& bundled = BundledSets();
    const unsigned slot = data[0] % 6u;
    const std::string_view input(reinterpret_cast<const char*>(data + 1), size - 1);

    using layer::Protobuf;
    Protobuf::Reset();
    if (slot == 4) Protobuf::Register(input, "fuzz input");
    for (std::size_t i = 0; i < bundled.size(); ++i)
        Protobuf::Register(slot == i ? input : std::string_view(bundled[i]), kSets[i].path, kSets[i].name);
    if (slot == 5) Protobuf::Register(input, "fuzz input");
    if (Protobuf::RegisteredFileCount() < 0) std::abort();

    // Every type is looked up; one, picked by the input's length, is made
    // and the bytes decoded as it (making and decoding every one cost a
    // hundred times what the rest of the input did).
    const auto& opcodes = layer::Enum::OpcodeTable();
    constexpr std::array<const char*, 8> kOthers = {"cfg_gen.item_list", "cfg_gen.text_list", "cfg_gen.item_row",
                                                    "Veltara.NoSuchMessage", "", ".", "Veltara.",
                                                    ".Veltara.G2C_ShopBuy"};
    const std::size_t decodeAt = size % (opcodes.size() + kOthers.size());
    std::size_t at = 0;
    for (const auto& entry : opcodes) Check(layer::Enum::MessageTypeName(entry.opcode), input, at++ == decodeAt);
    // Configuration lists, a name the client does not know, and names that
    // are no names at all.
    for (const char* name : kOthers) Check(name, input, at++ == decodeAt);
    Protobuf::Reset();
    return 0;
}
