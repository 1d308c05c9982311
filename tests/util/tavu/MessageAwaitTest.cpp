// The requests the message layer awaits: a paid request is not sent twice
// while its reply is outstanding, and a reply tells its listeners which
// request, of which screen and state, it answers.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "client/draw.pb.h"
#include "client/gather.pb.h"
#include "host/Pyrell/LoginHelper.h"
#include "prepare_require/class.h"
#include "util/tavu/MessageLayerFixture.h"
#include "util/tavu/MessageMgr.h"

namespace layer {
namespace {

using Enum::Opcode;
using Tavu::LogLevel;

void NoTip(const std::string&, std::optional<double>, bool) {}

// A screen: any layer object.
struct Screen : Object {
    [[nodiscard]] std::string_view ClassName() const override { return "Screen"; }
};

// What a listener saw of the request its reply answers.
struct Seen {
    bool answered = false;
    bool forScreen = false;
    bool fromNormal = false;
    friend bool operator==(const Seen&, const Seen&) = default;
};

class MessageAwait : public MessageLayerFixture {
public:
    static constexpr std::int64_t kNormal = 1, kCall = 2;

    void SetUp() override {
        MessageLayerFixture::SetUp();
        MessageMgr::SetTipHandler(&NoTip);
        self = this;
        MessageMgr::Register(Opcode::G2C_LuckDraw, MessageMgr::Handler<&MessageAwait::OnDraw>());
        Pyrell::LoginHelper::ClearSent();
        log.Clear();
    }
    void TearDown() override {
        MessageLayerFixture::TearDown();
        self = nullptr;
    }

    static void OnDraw(const Veltara::G2C_LuckDraw&) {
        self->seen.push_back({MessageMgr::Answering() != nullptr, MessageMgr::Answers(&self->screen),
                              MessageMgr::Answers(&self->screen, kNormal)});
        self->emptySlotAnswered = self->emptySlotAnswered || MessageMgr::Answers(nullptr);
    }

    // A tap on a draw button: true when the request went out.
    bool Draw(std::int64_t target = 0, std::int64_t state = kNormal) {
        const std::size_t before = Pyrell::LoginHelper::SentMessages().size();
        const bool sent = MessageMgr::SendOnce(Opcode::C2G_LuckDraw, Veltara::C2G_LuckDraw(), {&screen, target, state});
        EXPECT_EQ(sent, Pyrell::LoginHelper::SentMessages().size() == before + 1);
        return sent;
    }
    static void Reply(int code = 1) {
        Veltara::G2C_LuckDraw m;
        if (code != 1) m.mutable_error()->set_code(code);
        MessageMgr::Receive(Enum::OpcodeNumber(Opcode::G2C_LuckDraw), m.SerializeAsString());
    }

    static inline MessageAwait* self = nullptr;
    Screen screen;
    std::vector<Seen> seen;
    bool emptySlotAnswered = false;
};

TEST_F(MessageAwait, APaidRequestGoesOnceUntilItsWaitEnds) {
    // Each way the wait ends lets the next tap through; until then a tap is
    // ignored without a record.
    struct Case {
        const char* name;
        void (*end)(MessageAwait&);
    };
    const Case cases[] = {
        {"the reply", [](MessageAwait&) { Reply(); }},
        {"the server's refusal", [](MessageAwait&) { Reply(1000); }},
        {"the screen closing", [](MessageAwait& t) { MessageMgr::ScreenClosed(&t.screen); }},
        {"a new login", [](MessageAwait&) { MessageMgr::ForgetRequests(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MessageMgr::ForgetRequests();
        ASSERT_TRUE(Draw());
        EXPECT_TRUE(MessageMgr::Awaits(Opcode::C2G_LuckDraw));
        EXPECT_FALSE(Draw());
        EXPECT_FALSE(Draw());
        c.end(*this);
        EXPECT_FALSE(MessageMgr::Awaits(Opcode::C2G_LuckDraw));
        EXPECT_TRUE(Draw());
    }
    EXPECT_TRUE(log.Messages(LogLevel::Error).empty());
    EXPECT_TRUE(log.Messages(LogLevel::Warning).empty());
}

TEST_F(MessageAwait, TheGuardIsPerTargetAndIgnoresPlainRequests) {
    EXPECT_TRUE(Draw(MessageMgr::Target(1, 2, 3)));
    EXPECT_TRUE(Draw(MessageMgr::Target(1, 2, 4)));
    EXPECT_FALSE(Draw(MessageMgr::Target(1, 2, 3)));
    // A plain request of the same action is always sent and blocks nothing.
    MessageMgr::ForgetRequests();
    MessageMgr::Send(Opcode::C2G_LuckDraw, Veltara::C2G_LuckDraw(), {&screen});
    MessageMgr::Send(Opcode::C2G_LuckDraw, Veltara::C2G_LuckDraw(), {&screen});
    EXPECT_TRUE(Draw());
    EXPECT_EQ(Pyrell::LoginHelper::SentMessages().size(), 5u);
}

TEST_F(MessageAwait, RepliesAnswerTheirRequestsInTheOrderSent) {
    // Sent from Normal, then from the reveal; a target apart lets both go.
    ASSERT_TRUE(Draw(1, kNormal));
    ASSERT_TRUE(Draw(2, kCall));
    Reply();
    Reply();
    // A third reply answers nothing: a push, or a request answered already.
    Reply();
    EXPECT_EQ(seen, (std::vector<Seen>{{true, true, true}, {true, true, false}, {false, false, false}}));
    EXPECT_EQ(MessageMgr::Answering(), nullptr);
}

// Reply handlers ask with a screen's instance slot, which is empty once the
// screen has gone: an empty slot is never the screen a reply answers, even
// for a request sent from no screen.
TEST_F(MessageAwait, AnEmptyScreenSlotIsNeverAnswered) {
    ASSERT_TRUE(MessageMgr::SendOnce(Opcode::C2G_LuckDraw, Veltara::C2G_LuckDraw(), {nullptr, 0, kNormal}));
    ASSERT_TRUE(Draw(1));
    Reply();
    Reply();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_TRUE(seen[1].forScreen);
    EXPECT_FALSE(emptySlotAnswered);
}

TEST_F(MessageAwait, AClosedScreenIsNoLongerAnsweredAndAnotherOpeningIsAnotherScreen) {
    ASSERT_TRUE(Draw());
    MessageMgr::ScreenClosed(&screen);
    // The same object opened again sends anew; the first reply is still the
    // first request's, and acts on no screen.
    ASSERT_TRUE(Draw());
    Reply();
    Reply();
    EXPECT_EQ(seen, (std::vector<Seen>{{true, false, false}, {true, true, true}}));
}

TEST_F(MessageAwait, AReplyThatDoesNotDecodeStillEndsTheWait) {
    ASSERT_TRUE(Draw());
    MessageMgr::Receive(Enum::OpcodeNumber(Opcode::G2C_LuckDraw), std::string("\xff\xff\xff", 3));
    EXPECT_EQ(log.Messages(LogLevel::Error), (std::vector<std::string>{"nil == msg"}));
    EXPECT_TRUE(Draw());
}

TEST_F(MessageAwait, AReplyOfAnotherPairEndsNoOtherWait) {
    ASSERT_TRUE(Draw());
    Veltara::G2C_GatherStart other;
    MessageMgr::Receive(Enum::OpcodeNumber(Opcode::G2C_GatherStart), other.SerializeAsString());
    EXPECT_TRUE(MessageMgr::Awaits(Opcode::C2G_LuckDraw));
}

}  // namespace
}  // namespace layer
