// The layer's one list of secret fields: the login token and the gift code.
// The debug dump, the message layer's records and the headless runner's echo
// all ask here, so a secret shows as its length only wherever it would be
// printed, and no caller keeps a list of its own.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace google::protobuf {
class FieldDescriptor;
class Message;
}  // namespace google::protobuf

namespace layer::Secrets {

// A field of a message holding a secret: a field named "token" (any case) of
// any message at any depth, the login token; the field "code" (any case) of
// Veltara.C2G_Gift, the gift code. "code" elsewhere is an error code.
[[nodiscard]] bool IsSecret(const google::protobuf::FieldDescriptor& field);

// A key of a plain record holding a secret. Records carry no type, so only
// the token's name counts here.
[[nodiscard]] bool IsSecretKey(std::string_view key);

// A field name that may hold a secret in some message: "token" or "code", any
// case. For text whose message type is unknown, where masking an error code
// too costs nothing.
[[nodiscard]] bool MayBeSecretName(std::string_view name);

// What is printed in place of a secret: "*** (N bytes)".
[[nodiscard]] std::string Masked(std::string_view value);
[[nodiscard]] std::string MaskedLength(std::size_t bytes);

// Replaces every secret of the message, at any depth, by its masked form
// (a secret that is not text is cleared). Returns how many were replaced.
int MaskIn(google::protobuf::Message& message);

}  // namespace layer::Secrets
