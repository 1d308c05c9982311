/*
 * Keeps logins and sent requests in static memory, in call order; nothing here reaches a network.
 */
#include "host/Pyrell/LoginHelper.h"

namespace Pyrell {

void LoginHelper::Login(const std::string& account) {
    logins_.push_back(account);
    last_account_ = account;
}

void LoginHelper::SendMessage(std::uint16_t opcode, const std::string& bytes) { sent_.push_back({opcode, bytes}); }

void LoginHelper::Reset() {
    last_account_.clear();
    logins_.clear();
    sent_.clear();
}

}  // namespace Pyrell
