#include "util/tavu/MessageEncode.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include "prepare_require/LayerError.h"
#include "prepare_require/Value.h"
#include "prepare_require/protobuf.h"
#include "util/tavu/enum/Opcode.h"

namespace layer {

std::string MessageEncode(std::int64_t opcode, const google::protobuf::Message& message) {
    const auto op = Enum::OpcodeFromNumber(opcode);
    if (!op) throw LayerError("MessageEncode error : no encoder for opcode " + IntegerText(opcode));
    const std::string typeName = Enum::MessageTypeName(*op);
    if (!Protobuf::FindMessageType(typeName))
        throw LayerError("MessageEncode error : message type not registered " + typeName);
    // The bytes go out as the opcode's type: a message of another type would
    // be read by the server as something it is not.
    const std::string& given = message.GetDescriptor()->full_name();
    if (given != typeName)
        throw LayerError("MessageEncode error : opcode " + IntegerText(opcode) + " takes " + typeName + ", not " +
                         given);
    return Protobuf::Encode(message);
}

}  // namespace layer
