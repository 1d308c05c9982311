// The host login component: the last account, the login, and sending an
// encoded request on the connection. The headless host records every request
// so a test or a scenario can check it and answer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Pyrell {

class LoginHelper {
public:
    struct Sent {
        std::uint16_t opcode;
        std::string bytes;
    };

    [[nodiscard]] static std::string GetLastAccount() { return last_account_; }
    // Starts the connection; the host itself sends the login and enter requests.
    static void Login(const std::string& account);
    static void SendMessage(std::uint16_t opcode, const std::string& bytes);

    // Host-side state.
    static void SetLastAccount(std::string account) { last_account_ = std::move(account); }
    [[nodiscard]] static const std::vector<std::string>& Logins() { return logins_; }
    [[nodiscard]] static const std::vector<Sent>& SentMessages() { return sent_; }
    static void ClearSent() { sent_.clear(); }
    static void Reset();

private:
    static inline std::string last_account_;
    static inline std::vector<std::string> logins_;
    static inline std::vector<Sent> sent_;
};

}  // namespace Pyrell
