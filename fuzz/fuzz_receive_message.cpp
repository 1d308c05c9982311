// Feeds arbitrary server messages to the host entry receive_message: the first
// two input bytes pick the opcode (a first byte 0xFF gives the second byte
// itself, a number outside the opcode table; anything else picks one of the
// table's opcodes), the rest are the message bytes. A listener stands on every
// opcode so that whatever decodes reaches the walk; one opcode has had its
// listener removed again. Nothing may crash, and a listener only ever sees a
// reply of its opcode's type.
#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>
#include <google/protobuf/stubs/logging.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "host/Engine.h"
#include "host/Tavu/LogMgr.h"
#include "util/tavu/MessageMgr.h"
#include "util/tavu/hostcalls/launch.h"

namespace {

std::uint16_t current_opcode = 0;
std::size_t log_bytes = 0;

void Listener(const google::protobuf::Message& reply) {
    const auto op = layer::Enum::OpcodeFromNumber(current_opcode);
    if (!op || reply.GetDescriptor()->full_name() != layer::Enum::MessageTypeName(*op)) std::abort();
    // What was decoded encodes again, and that decodes to the same size.
    const std::string again = reply.SerializeAsString();
    std::unique_ptr<google::protobuf::Message> copy(reply.New());
    if (!copy->ParseFromString(again) || copy->ByteSizeLong() != again.size()) std::abort();
}

void Tip(const std::string& text, std::optional<double> seconds, bool) { log_bytes += text.size() + (seconds ? 1 : 0); }

void Boot() {
    google::protobuf::SetLogHandler(nullptr);
    layer::LaunchOptions options;
    options.dataRoot = VELTARA_DATA_ROOT;
    options.prefabDir = std::string(VELTARA_RES_ROOT) + "/prefabs";
    options.openFirstScene = false;
    layer::Launch(options);
    // Records are built (the dumps run) and dropped.
    Tavu::LogMgr::AddSink([](Tavu::LogLevel, std::string_view text) { log_bytes += text.size(); });
    layer::MessageMgr::SetTipHandler(&Tip);
    const auto listener = layer::MessageMgr::Callback::Bind<&Listener>();
    for (const auto& entry : layer::Enum::OpcodeTable()) layer::MessageMgr::Register(entry.opcode, listener);
    // One list that exists but is empty.
    layer::MessageMgr::Unregister(layer::Enum::Opcode::L2C_Heartbeat, listener);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool booted = (Boot(), true);
    (void)booted;
    const auto& receive = Tavu::Engine::Entries().receive_message;
    if (size < 2) {
        Tavu::Engine::Call("receive_message", [&] { receive(10010, nullptr); });
        return 0;
    }
    const auto table = layer::Enum::OpcodeTable();
    if (data[0] == 0xFF)
        current_opcode = data[1];
    else
        current_opcode = layer::Enum::OpcodeNumber(table[((std::size_t{data[0]} << 8) | data[1]) % table.size()].opcode);
    const std::string bytes(reinterpret_cast<const char*>(data + 2), size - 2);
    Tavu::Engine::Call("receive_message", [&] { receive(current_opcode, &bytes); });
    return 0;
}
