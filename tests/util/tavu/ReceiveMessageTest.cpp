// Replies as the host hands them in: through its dispatcher and the entry
// function receive_message, on the whole layer with the sample data.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/gather.pb.h"
#include "client/login.pb.h"
#include "host/Engine.h"
#include "host/Pyrell/ScriptMessageDispatcher.h"
#include "prepare_require/LayerError.h"
#include "support/LayerFixture.h"
#include "util/tavu/MessageMgr.h"

namespace layer {
namespace {

using Tavu::LogLevel;
using Enum::Opcode;
using Pyrell::ScriptMessageDispatcher;

// Notes what a login reply delivered and can fail on request. The call is counted before the
// throw, so a failed delivery shows in calls too.
struct LoginListener {
    std::string token;
    int calls = 0;
    bool fail = false;
    void AccountLoginCallback(const Veltara::A2C_Login& reply) {
        ++calls;
        token = reply.token();
        if (fail) throw LayerError("login handler failed");
    }
};

// Builds the wire form of a login reply, as the host would hand it in. Everything but the token is
// fixed, because the logging test compares the printed fields word for word.
std::string LoginBytes(const std::string& token) {
    Veltara::A2C_Login reply;
    reply.set_playeruid(900000000042LL);
    reply.set_centerid(3);
    reply.set_regtime(1700000000);
    reply.set_loginpoint("lp-7");
    reply.set_token(token);
    return reply.SerializeAsString();
}

class ReceiveMessage : public LayerFixture {};

TEST_F(ReceiveMessage, LoginReplyIsLoggedWithItsTokenAsItsLengthAndDeliveredWithIt) {
    LoginListener login;
    ASSERT_TRUE(MessageMgr::Register<&LoginListener::AccountLoginCallback>(Opcode::A2C_Login, &login));
    const std::string secret = "tok-7f3a9c-SECRET";
    // Drops what start-up and registration wrote, so that the records below belong to this
    // delivery alone.
    log.Clear();
    // 10002 is the number behind Opcode::A2C_Login. The listener must get the real token while the
    // log shows its length: 4 + 6 + 7 = 17 characters.
    EXPECT_TRUE(ScriptMessageDispatcher::Deliver(10002, LoginBytes(secret)));

    EXPECT_EQ(login.calls, 1);
    EXPECT_EQ(login.token, secret);
    EXPECT_EQ(log.Messages(LogLevel::Info),
              (std::vector<std::string>{"Receive opcode[10002] msg:table#1 {\n"
                                        "    playerUID : 900000000042\n"
                                        "    centerID : 3\n"
                                        "    regtime : 1700000000\n"
                                        "    loginPoint : lp-7\n"
                                        "    token : *** (17 bytes)\n"
                                        "}\n"}));
    // Searches the records of every level, as the comparison above covers Info only.
    for (const auto& r : log.records) EXPECT_EQ(r.text.find("SECRET"), std::string::npos) << r.text;
}

// Registering the same pair twice counts twice: one reply then makes two calls. An unregistration
// takes one of them away, so the total goes from 2 to 3, and the host keeps delivering until the
// last is gone. After that Deliver returns false without running a listener or writing a record.
TEST_F(ReceiveMessage, HostDeliversWhileAnyRegistrationIsOutstanding) {
    LoginListener login;
    MessageMgr::Register<&LoginListener::AccountLoginCallback>(Opcode::A2C_Login, &login);
    MessageMgr::Register<&LoginListener::AccountLoginCallback>(Opcode::A2C_Login, &login);
    EXPECT_TRUE(ScriptMessageDispatcher::Deliver(10002, LoginBytes("t")));
    EXPECT_EQ(login.calls, 2);

    MessageMgr::Unregister<&LoginListener::AccountLoginCallback>(Opcode::A2C_Login, &login);
    EXPECT_TRUE(ScriptMessageDispatcher::Deliver(10002, LoginBytes("t")));
    EXPECT_EQ(login.calls, 3);

    MessageMgr::Unregister<&LoginListener::AccountLoginCallback>(Opcode::A2C_Login, &login);
    log.Clear();
    EXPECT_FALSE(ScriptMessageDispatcher::Deliver(10002, LoginBytes("t")));
    EXPECT_EQ(login.calls, 3);
    EXPECT_TRUE(log.records.empty());
}

// Absent bytes are not the same as an empty message: they are reported before any decoding and
// reach no listener. The entry is called directly, because Deliver is given bytes in the other
// tests.
TEST_F(ReceiveMessage, EntryPassesAbsentBytesThrough) {
    LoginListener login;
    MessageMgr::Register<&LoginListener::AccountLoginCallback>(Opcode::A2C_Login, &login);
    log.Clear();
    Tavu::Engine::Call("receive_message", [] { Tavu::Engine::Entries().receive_message(10002, nullptr); });
    EXPECT_EQ(log.Messages(LogLevel::Error), (std::vector<std::string>{"nil == _data"}));
    EXPECT_EQ(login.calls, 0);
}

// Listeners run in the order of their registration. The first one's exception leaves the delivery
// before the second is reached and is turned into one error record at the entry, so it does not
// get as far as the host. Both registrations survive, and the next reply reaches both.
TEST_F(ReceiveMessage, AListenersErrorEndsThatCallOnly) {
    LoginListener first, second;
    first.fail = true;
    MessageMgr::Register<&LoginListener::AccountLoginCallback>(Opcode::A2C_Login, &first);
    MessageMgr::Register<&LoginListener::AccountLoginCallback>(Opcode::A2C_Login, &second);
    log.Clear();
    ScriptMessageDispatcher::Deliver(10002, LoginBytes("t"));
    EXPECT_EQ(second.calls, 0);
    const auto errors = log.Messages(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    // A prefix test: rfind with start 0 can match only at the beginning. The traceback after it is
    // left out because its content varies.
    EXPECT_EQ(errors[0].rfind("receive_message: login handler failed\nstack traceback:", 0), 0u) << errors[0];

    first.fail = false;
    ScriptMessageDispatcher::Deliver(10002, LoginBytes("t"));
    EXPECT_EQ(first.calls, 2);
    EXPECT_EQ(second.calls, 1);
}

}  // namespace
}  // namespace layer
