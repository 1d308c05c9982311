// The decoder of every opcode: bytes become the message type named after the
// opcode ("Veltara.G2C_ShopBuy" for G2C_ShopBuy).
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

namespace google::protobuf {
class Message;
}

namespace layer {

// The decoded message; null for a number that is no opcode, a type that no
// registered descriptor set declares, or bytes that do not decode (oversized
// bytes included: they are refused without parsing).
[[nodiscard]] std::unique_ptr<google::protobuf::Message> MessageDecode(std::int64_t opcode, std::string_view bytes);

}  // namespace layer
