/*
 * Counts registrations per opcode and passes a message to the layer only while its opcode's count
 * is above zero.
 */
#include "host/Pyrell/ScriptMessageDispatcher.h"

#include "host/Engine.h"
#include "host/Tavu/LogMgr.h"

namespace Pyrell {

void ScriptMessageDispatcher::ScriptUnregister(std::uint16_t opcode) {
    auto it = counts_.find(opcode);
    if (it == counts_.end() || it->second == 0) {
        Tavu::LogMgr::LgWarning("ScriptUnregister without registration: " + std::to_string(opcode));
        return;
    }
    // An entry left at zero reads the same as an absent one.
    --it->second;
}

int ScriptMessageDispatcher::Registrations(std::uint16_t opcode) {
    auto it = counts_.find(opcode);
    return it == counts_.end() ? 0 : it->second;
}

bool ScriptMessageDispatcher::Deliver(std::uint16_t opcode, const std::string& bytes) {
    if (!IsDelivered(opcode)) return false;
    const auto& e = Tavu::Engine::Entries();
    if (e.receive_message) Tavu::Engine::Call("receive_message", [&] { e.receive_message(opcode, &bytes); });
    // Also true when no receive_message is set or it threw, as Engine::Call logs the exception.
    return true;
}

}  // namespace Pyrell
