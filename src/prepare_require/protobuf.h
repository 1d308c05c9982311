// The Protocol Buffers runtime of the layer: descriptor sets registered at
// start-up, and encoding and decoding by full message name. Types decode
// through their generated classes: unset scalars read as their defaults, an
// unset nested message is absent, enumerations are numbers.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace google::protobuf {
class Descriptor;
class DescriptorPool;
class Message;
}  // namespace google::protobuf

namespace layer {

class Protobuf {
public:
    // Loads one serialised descriptor set. Each file must agree with the
    // schema the layer was built with; a set that does not parse, does not
    // build or disagrees is refused with an error record naming origin. A set
    // that is byte for byte one this build compiled registers the compiled
    // types without being parsed; any other set is built and checked in full.
    // Given ownSet (the name of one of this build's sets, "client"), the set
    // must declare exactly that set's files: another set's bytes in its place
    // are refused too.
    static bool Register(std::string_view setBytes, std::string_view origin, std::string_view ownSet = {});

    // The message type of that full name, when a registered set declares it.
    [[nodiscard]] static const google::protobuf::Descriptor* FindMessageType(std::string_view fullName);
    // A new empty message of that full name; null for an unknown type.
    [[nodiscard]] static std::unique_ptr<google::protobuf::Message> New(std::string_view fullName);
    // The message parsed from bytes; null for an unknown type or bytes that do not decode.
    [[nodiscard]] static std::unique_ptr<google::protobuf::Message> Decode(std::string_view fullName,
                                                                         std::string_view bytes);
    [[nodiscard]] static std::string Encode(const google::protobuf::Message& message);

    [[nodiscard]] static int RegisteredFileCount();
    // How many of those were taken from the compiled pool as they are.
    [[nodiscard]] static int CompiledFileCount();
    static void Reset();

    // Bytes beyond this are refused without parsing.
    static constexpr std::size_t kMaxMessageBytes = 16 * 1024 * 1024;
};

}  // namespace layer
