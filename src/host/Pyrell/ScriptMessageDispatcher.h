// Which opcodes the host delivers to the layer: one registration per listener;
// an opcode is delivered while any of its registrations is outstanding.
#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace Pyrell {

class ScriptMessageDispatcher {
public:
    static void ScriptRegister(std::uint16_t opcode) { ++counts_[opcode]; }
    static void ScriptUnregister(std::uint16_t opcode);

    [[nodiscard]] static int Registrations(std::uint16_t opcode);
    [[nodiscard]] static bool IsDelivered(std::uint16_t opcode) { return Registrations(opcode) > 0; }
    // Hands an arriving message to the layer's receive_message when its opcode
    // is delivered; false when it is not.
    static bool Deliver(std::uint16_t opcode, const std::string& bytes);
    static void Reset() { counts_.clear(); }

private:
    static inline std::map<std::uint16_t, int> counts_;
};

}  // namespace Pyrell
