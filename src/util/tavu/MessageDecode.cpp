/*
 * Maps an opcode number to its message type's name and decodes the bytes as that type.
 */
#include "util/tavu/MessageDecode.h"

#include <google/protobuf/message.h>

#include "prepare_require/protobuf.h"
#include "util/tavu/enum/Opcode.h"

namespace layer {

std::unique_ptr<google::protobuf::Message> MessageDecode(std::int64_t opcode, std::string_view bytes) {
    const auto op = Enum::OpcodeFromNumber(opcode);
    // The dereference below needs a known opcode, so any other number leaves here.
    if (!op) return nullptr;
    return Protobuf::Decode(Enum::MessageTypeName(*op), bytes);
}

}  // namespace layer
