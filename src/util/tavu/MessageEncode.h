// The encoder of every opcode: a request becomes the bytes of the message type
// named after its opcode ("Veltara.C2G_ShopBuy" for C2G_ShopBuy).
#pragma once

#include <cstdint>
#include <string>

namespace google::protobuf {
class Message;
}

namespace layer {

// The bytes of message as the type of opcode. Stops the call (LayerError) for
// a number that is no opcode, a type that no registered descriptor set
// declares, or a message of another type than the opcode's: nothing wrong
// may reach the connection.
[[nodiscard]] std::string MessageEncode(std::int64_t opcode, const google::protobuf::Message& message);

}  // namespace layer
