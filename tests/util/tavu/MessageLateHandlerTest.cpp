// The message layer's late handlers: a reply that no listener takes goes to
// the handler its feature set, and only then.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/gather.pb.h"
#include "host/Pyrell/ScriptMessageDispatcher.h"
#include "util/tavu/MessageLayerFixture.h"
#include "util/tavu/MessageMgr.h"

namespace layer {
namespace {

using Enum::Opcode;
// Sixteen bits wide, so it goes to the host's Registrations without a cast.
constexpr std::uint16_t kGather = 10010;  // G2C_GatherStart

// Late is a free function with no target object, so it finds the running test's list through this
// pointer; SetUp must set it before anything is delivered.
std::vector<std::string>* late_calls = nullptr;
void Late(const Veltara::G2C_GatherStart& reply) { late_calls->push_back("late:" + std::to_string(reply.type())); }
// Swallows the tip of a failed reply. With no tip handler set, Receive would write the failure as
// an error record and the check for an empty error log would fail.
void NoTip(const std::string&, std::optional<double>, bool) {}

// Writes to the same list as Late, so one comparison shows both who took each reply and in what
// order.
struct View {
    std::vector<std::string>* calls;
    void On(const Veltara::G2C_GatherStart& reply) { calls->push_back("view:" + std::to_string(reply.type())); }
};

class LateHandler : public MessageLayerFixture {
protected:
    void SetUp() override {
        MessageLayerFixture::SetUp();
        MessageMgr::SetTipHandler(&NoTip);
        late_calls = &calls;
        log.Clear();
    }
    void TearDown() override {
        MessageLayerFixture::TearDown();
        late_calls = nullptr;
    }
    // Code 1 means success and leaves the error record out altogether; another value, such as
    // 1005, is attached and makes the reply a failure.
    static void Deliver(int type, int code = 1) {
        Veltara::G2C_GatherStart m;
        m.set_type(type);
        if (code != 1) m.mutable_error()->set_code(code);
        MessageMgr::Receive(kGather, m.SerializeAsString());
    }
    std::vector<std::string> calls;
};

TEST_F(LateHandler, TakesTheReplyOnlyWhileNoViewListensAndKeepsTheHostDelivering) {
    MessageMgr::SetLateHandler<&Late>(Opcode::G2C_GatherStart);
    EXPECT_EQ(Pyrell::ScriptMessageDispatcher::Registrations(kGather), 1);
    MessageMgr::SetLateHandler<&Late>(Opcode::G2C_GatherStart);  // set again: still one registration
    EXPECT_EQ(Pyrell::ScriptMessageDispatcher::Registrations(kGather), 1);
    Deliver(3);
    View view{&calls};
    MessageMgr::Register<&View::On>(Opcode::G2C_GatherStart, &view);
    Deliver(4);
    MessageMgr::Unregister<&View::On>(Opcode::G2C_GatherStart, &view);
    Deliver(5);
    Deliver(6, 1005);  // a failure is the tip's, never the late handler's
    EXPECT_EQ(calls, (std::vector<std::string>{"late:3", "view:4", "late:5"}));
    EXPECT_EQ(Pyrell::ScriptMessageDispatcher::Registrations(kGather), 1);
    EXPECT_EQ(log.Messages(Tavu::LogLevel::Error), std::vector<std::string>{});

    // An empty callback clears the late handler and gives back its host registration. The view's
    // earlier registration left an empty list behind, so reply 7 is recorded as "_list 0" and not
    // as "_list not exists".
    MessageMgr::SetLateHandler(Opcode::G2C_GatherStart, MessageMgr::Callback());
    EXPECT_EQ(Pyrell::ScriptMessageDispatcher::Registrations(kGather), 0);
    Deliver(7);
    EXPECT_EQ(calls.size(), 3u);
    EXPECT_EQ(log.Messages(Tavu::LogLevel::Error), (std::vector<std::string>{"MessageMgr.Receive error : _list 0 10010"}));
}

TEST_F(LateHandler, UnknownOpcodeIsRefusedWithARecord) {
    MessageMgr::SetLateHandler(99999, MessageMgr::Handler<&Late>());
    EXPECT_EQ(log.Messages(Tavu::LogLevel::Error),
              (std::vector<std::string>{"MessageMgr.SetLateHandler error : unknown Opcode 99999"}));
}

}  // namespace
}  // namespace layer
