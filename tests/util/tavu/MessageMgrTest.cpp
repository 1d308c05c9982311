/*
 * Drives the message layer from both ends: serialized replies go in through Receive, requests go
 * out through Send, and the host's dispatcher and connection show what reached them. Listeners
 * append to one list in the fixture, so a single comparison proves who was called, in which order
 * and with which reply. Failed replies are caught by a recording tip handler, and log records are
 * compared word for word, often with their exact number. Each test therefore relies on SetUp
 * having loaded the layer, installed that handler and emptied the tips and the log.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "client/gather.pb.h"
#include "client/login.pb.h"
#include "client/shop.pb.h"
#include "host/Pyrell/LoginHelper.h"
#include "host/Pyrell/ScriptMessageDispatcher.h"
#include "prepare_require/LayerError.h"
#include "prepare_require/protobuf.h"
#include "util/tavu/MessageLayerFixture.h"
#include "util/tavu/MessageMgr.h"

namespace layer {
namespace {

using Tavu::LogLevel;
using Enum::Opcode;
constexpr std::int64_t kGather = 10010;  // G2C_GatherStart

// What the timed tip was asked to show.
struct Tip {
    std::string text;
    // Empty when the layer gives no time and leaves it to the tip's own default.
    std::optional<double> seconds;
    bool error;
    friend bool operator==(const Tip&, const Tip&) = default;
};
// The tip handler is a plain function without a target, so its records live in this static. It
// outlasts a single test, which is why SetUp clears it.
std::vector<Tip>& tips() {
    static std::vector<Tip> t;
    return t;
}
void RecordTip(const std::string& text, std::optional<double> seconds, bool error) {
    tips().push_back({text, seconds, error});
}

// A listener of G2C_GatherStart that records its name with the area type it
// was given, and may change the lists while it is called.
struct Listener {
    // Points at the fixture's list, shared by all listeners a test makes. On writes through it
    // unchecked, so build listeners with Make, which sets it.
    std::vector<std::string>* calls = nullptr;
    std::string name;
    bool removeSelf = false;
    Listener* remove = nullptr;  // another listener to unregister
    Listener* add = nullptr;     // another listener to register
    // Acted on last in On: the call is already recorded and list changes are already made when the
    // error is thrown.
    bool fail = false;
    // Kept only to compare addresses between listeners. The tests do not read through it once the
    // delivery is over.
    const google::protobuf::Message* seen = nullptr;

    // Records the call before touching the lists, so a listener that removes itself still shows up
    // in the delivery that removed it.
    void On(const Veltara::G2C_GatherStart& reply) {
        calls->push_back(name + ":" + std::to_string(reply.type()));
        seen = &reply;
        if (removeSelf) MessageMgr::Unregister(Opcode::G2C_GatherStart, Me());
        if (remove) MessageMgr::Unregister(Opcode::G2C_GatherStart, remove->Me());
        if (add) MessageMgr::Register(Opcode::G2C_GatherStart, add->Me());
        if (fail) throw LayerError("listener failed");
    }
    void OnLogin(const Veltara::A2C_Login&) { calls->push_back(name + ":login"); }
    // Takes the base message type, so it can be bound directly with Callback::Bind and accepts a
    // reply of whatever type the opcode carries.
    void OnAny(const google::protobuf::Message& m) { calls->push_back(name + ":" + m.GetDescriptor()->full_name()); }
    // Builds a new callback on each call. Unregister still finds the registered one, because
    // callbacks match by function and target. The target is this object's address, so a listener
    // must stay where it is while registered.
    MessageMgr::Callback Me() { return MessageMgr::Handler<&Listener::On>(this); }
};

// Must point at a live list before FreeShopBuy is delivered to; the test that registers it sets it
// first.
std::vector<std::string>* free_calls = nullptr;
void FreeShopBuy(const Veltara::G2C_ShopBuy& reply) { free_calls->push_back("free:" + std::to_string(reply.error().code())); }

// Without an error code the reply has no error record at all. That differs from passing 0, which
// creates a record holding code 0 and counts as a failure.
std::string GatherBytes(int type, std::optional<int> errorCode = std::nullopt, const std::string& text = "") {
    Veltara::G2C_GatherStart m;
    m.set_type(type);
    if (errorCode) {
        m.mutable_error()->set_code(*errorCode);
        m.mutable_error()->set_message(text);
    }
    return m.SerializeAsString();
}

// The protocol schema, the message table and the message layer, without the
// rest of the layer.
class MessageTest : public MessageLayerFixture {
protected:
    // The base fixture has to load the message layer before a tip handler can be set on it. The
    // log is cleared last, so records written while loading do not enter the tests' exact counts.
    void SetUp() override {
        MessageLayerFixture::SetUp();
        MessageMgr::SetTipHandler(&RecordTip);
        tips().clear();
        log.Clear();
    }
    Listener Make(std::string name) {
        Listener l;
        l.calls = &calls;
        l.name = std::move(name);
        return l;
    }
    // The host counts by 16-bit opcode, so larger numbers wrap: 70000 is looked up as 4464 and -1
    // as 65535. Callers that pass such numbers should compare the count before and after, not
    // expect a fixed value.
    static int Registrations(std::int64_t opcode) {
        return Pyrell::ScriptMessageDispatcher::Registrations(static_cast<std::uint16_t>(opcode));
    }
    [[nodiscard]] bool AnyInfoReceive() const {
        for (const auto& m : log.Messages(LogLevel::Info))
            if (m.rfind("Receive opcode[", 0) == 0) return true;
        return false;
    }

    std::vector<std::string> calls;
};

// --- Register and Unregister -------------------------------------------------

TEST_F(MessageTest, RegisterRefusesUnknownOpcodesAndEmptyCallbacks) {
    Listener a = Make("a");
    struct Case {
        std::int64_t opcode;
        bool withCallback;
        bool accepted;
        LogLevel level;
        std::string record;
    };
    const std::vector<Case> cases = {
        {9999, true, false, LogLevel::Error, "MessageMgr.Register error : unknown Opcode 9999"},
        // The opcode is checked first: only its record is written.
        {9999, false, false, LogLevel::Error, "MessageMgr.Register error : unknown Opcode 9999"},
        {70000, true, false, LogLevel::Error, "MessageMgr.Register error : unknown Opcode 70000"},
        {-1, true, false, LogLevel::Error, "MessageMgr.Register error : unknown Opcode -1"},
        {kGather, false, false, LogLevel::Error, "MessageMgr.Register error : callback nil 10010"},
        // Server-internal opcodes are in the table and accepted like any other.
        {20013, true, true, LogLevel::Debug, "MessageMgr.Register success 20013"},
    };
    for (const Case& c : cases) {
        log.Clear();
        // Compared as a difference, so the check also holds for wrapped opcodes and for whatever
        // earlier cases left registered.
        const int before = Registrations(c.opcode);
        const bool accepted = MessageMgr::Register(c.opcode, c.withCallback ? a.Me() : MessageMgr::Callback{});
        SCOPED_TRACE(c.record);
        EXPECT_EQ(accepted, c.accepted);
        // Acceptance writes exactly one record too, at debug level, so the same check serves every
        // row.
        ASSERT_EQ(log.records.size(), 1u);
        EXPECT_EQ(log.records[0].level, c.level);
        EXPECT_EQ(log.records[0].Message(), c.record);
        EXPECT_EQ(Registrations(c.opcode), before + (c.accepted ? 1 : 0));
        // Refusing an unknown opcode must not leave an empty list behind, as that would change the
        // record a later Receive writes. The known opcode is left out of this check.
        if (!c.accepted && c.opcode != kGather) {
            EXPECT_EQ(MessageMgr::ListOf(c.opcode), nullptr);
        }
    }
}

// Nothing merges equal pairs: two registrations make two list entries and two host registrations.
// The first reply gives two calls, one Unregister takes away one entry and one host registration,
// and the second reply adds a single call, three in total.
TEST_F(MessageTest, DuplicatesAreCalledTwiceAndRemovedOneAtATime) {
    Listener a = Make("a");
    EXPECT_TRUE(MessageMgr::Register(Opcode::G2C_GatherStart, a.Me()));
    EXPECT_TRUE(MessageMgr::Register(Opcode::G2C_GatherStart, a.Me()));
    EXPECT_EQ(Registrations(kGather), 2);
    MessageMgr::Receive(kGather, GatherBytes(1));
    EXPECT_EQ(calls, (std::vector<std::string>{"a:1", "a:1"}));

    MessageMgr::Unregister(Opcode::G2C_GatherStart, a.Me());
    EXPECT_EQ(Registrations(kGather), 1);
    EXPECT_EQ(MessageMgr::ListOf(kGather)->size(), 1u);
    MessageMgr::Receive(kGather, GatherBytes(2));
    EXPECT_EQ(calls.back(), "a:2");
    EXPECT_EQ(calls.size(), 3u);
}

TEST_F(MessageTest, UnregisterWarnsAndLeavesTheHostAlone) {
    Listener a = Make("a"), b = Make("b");
    // A known opcode that was never registered and an unknown one get the same record, since
    // Unregister only looks for a list.
    MessageMgr::Unregister(Opcode::G2C_GatherOver, a.Me());
    MessageMgr::Unregister(9999, a.Me());
    EXPECT_EQ(log.Messages(LogLevel::Warning),
              (std::vector<std::string>{"MessageMgr.Unregister warning : _list not exists 10012",
                                        "MessageMgr.Unregister warning : _list not exists 9999"}));

    // The same function with another target is another listener.
    MessageMgr::Register(Opcode::G2C_GatherStart, a.Me());
    log.Clear();
    // Equal to b.Me(): the function matches the registered entry but the target does not, so a
    // stays registered and the host count stays at 1.
    MessageMgr::Unregister(Opcode::G2C_GatherStart, MessageMgr::Handler<&Listener::On>(&b));
    EXPECT_EQ(log.Messages(LogLevel::Warning),
              (std::vector<std::string>{"MessageMgr.Unregister warning : _callback not exists 10010 size: 1"}));
    EXPECT_EQ(Registrations(kGather), 1);

    // A second removal of a pair registered once.
    MessageMgr::Unregister(Opcode::G2C_GatherStart, a.Me());
    log.Clear();
    // The list survives the removal of its last entry. The warning is therefore about the
    // callback, with size 0, and not about a missing list.
    MessageMgr::Unregister(Opcode::G2C_GatherStart, a.Me());
    EXPECT_EQ(log.Messages(LogLevel::Warning),
              (std::vector<std::string>{"MessageMgr.Unregister warning : _callback not exists 10010 size: 0"}));
    EXPECT_EQ(Registrations(kGather), 0);
}

// --- Receive: what is dropped --------------------------------------------------

TEST_F(MessageTest, DroppedRepliesReachNoListener) {
    Listener a = Make("a"), b = Make("b");
    MessageMgr::Register(Opcode::G2C_GatherStart, a.Me());
    MessageMgr::Register(Opcode::G2C_GatherAreaLvUp, b.Me());
    // Registering and then removing leaves an empty list for 10014, which gives "_list 0". Opcode
    // 10012 never had a list and gives "_list not exists".
    MessageMgr::Unregister(Opcode::G2C_GatherAreaLvUp, b.Me());

    const std::string valid = GatherBytes(3);
    std::string truncated = valid;
    truncated.pop_back();  // the tag of `type` without its value
    // An unknown field of 16 MiB: it would decode, but is refused unparsed.
    std::string oversized = valid + '\x7a';
    // Writes the field's length as a varint, seven bits a byte with the lowest first and the high
    // bit set on all but the last. 16 MiB is 2^24, so the loop emits 80 80 80 and the line after
    // it 08. The payload alone then fills the limit, and the bytes before it take the message
    // over.
    std::size_t n = Protobuf::kMaxMessageBytes;
    while (n >= 0x80) {
        oversized += static_cast<char>((n & 0x7f) | 0x80);
        n >>= 7;
    }
    oversized += static_cast<char>(n);
    oversized.append(Protobuf::kMaxMessageBytes, 'x');

    struct Case {
        std::int64_t opcode;
        // An empty optional means no data came at all, while an empty view is a valid message of
        // zero bytes. The view owns nothing, so the strings above must outlive the loop.
        std::optional<std::string_view> bytes;
        std::string record;
    };
    const std::vector<Case> cases = {
        {kGather, std::nullopt, "nil == _data"},
        {10012, valid, "MessageMgr.Receive error : _list not exists 10012"},
        {10014, valid, "MessageMgr.Receive error : _list 0 10014"},
        {9999, valid, "MessageMgr.Receive error : _list not exists 9999"},
        {70000, valid, "MessageMgr.Receive error : _list not exists 70000"},
        {-5, valid, "MessageMgr.Receive error : _list not exists -5"},
        {kGather, std::string_view("\xff\xff\xff"), "nil == msg"},
        {kGather, std::string_view("\x0c"), "nil == msg"},  // a group end without its start
        {kGather, truncated, "nil == msg"},
        {kGather, oversized, "nil == msg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record + " / " + std::to_string(c.opcode));
        log.Clear();
        MessageMgr::Receive(c.opcode, c.bytes);
        EXPECT_TRUE(calls.empty());
        // Exactly one record also proves that a dropped reply gets no "Receive opcode" info
        // record: that one is written only once the bytes have decoded.
        ASSERT_EQ(log.records.size(), 1u);
        EXPECT_EQ(log.records[0].level, LogLevel::Error);
        EXPECT_EQ(log.records[0].Message(), c.record);
    }
    EXPECT_TRUE(tips().empty());
}

TEST_F(MessageTest, ZeroBytesAreAMessageWithEveryFieldAtItsDefault) {
    Listener a = Make("a");
    MessageMgr::Register(Opcode::G2C_GatherStart, a.Me());
    // Protobuf leaves unset fields off the wire, so no bytes is a complete message. The listener
    // is called with type 0, and the dump prints that default although it was never sent.
    MessageMgr::Receive(kGather, std::string_view{});
    EXPECT_EQ(calls, (std::vector<std::string>{"a:0"}));
    EXPECT_EQ(log.Messages(LogLevel::Info),
              (std::vector<std::string>{"Receive opcode[10010] msg:table#1 {\n    type : 0\n}\n"}));
}

// --- Receive: failures are shown, not delivered ---------------------------------

TEST_F(MessageTest, FailedRepliesOpenTheTimedTipAndReachNoListener) {
    Listener a = Make("a");
    MessageMgr::Register(Opcode::G2C_GatherStart, a.Me());
    struct Case {
        int code;
        std::string serverText;
        Tip tip;
    };
    // A row in the message table wins over the server's words, as code 1000 shows. Code 0 is a
    // failure like the others, even though it is the field's default value; only code 1 counts as
    // success.
    const std::vector<Case> cases = {
        {1000, "server words", {"Not enough gold.", 2.0, true}},
        // Shown as stored, placeholder and all, for the row's own time.
        {1039, "server words", {"Locked: %s", 3.0, true}},
        // Without a row: the server's text, the tip's own default time.
        {987654, "Area busy", {"Area busy", std::nullopt, true}},
        {0, "zero", {"The request failed.", 2.0, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        tips().clear();
        log.Clear();
        MessageMgr::Receive(kGather, GatherBytes(4, c.code, c.serverText));
        // One reply opens one tip, whatever the number of listeners, and the whole tip is
        // compared, including a missing time.
        ASSERT_EQ(tips().size(), 1u);
        EXPECT_EQ(tips()[0], c.tip);
        // The reply's own info record and nothing else.
        ASSERT_EQ(log.records.size(), 1u);
        EXPECT_EQ(log.records[0].level, LogLevel::Info);
    }
    EXPECT_TRUE(calls.empty());
}

TEST_F(MessageTest, SuccessCodeOrNoErrorRecordIsDelivered) {
    Listener a = Make("a");
    MessageMgr::Register(Opcode::G2C_GatherStart, a.Me());
    // An error record alone does not make a failure: with code 1 the reply is delivered and its
    // text "ok" is shown nowhere.
    MessageMgr::Receive(kGather, GatherBytes(5, 1, "ok"));
    MessageMgr::Receive(kGather, GatherBytes(6));
    EXPECT_EQ(calls, (std::vector<std::string>{"a:5", "a:6"}));
    EXPECT_TRUE(tips().empty());
}

TEST_F(MessageTest, WithoutTheTipAFailureIsAnErrorRecord) {
    // Removes the handler that SetUp installed. The text is still looked up by code, so the record
    // carries the row for 1000 and the failure does not vanish silently.
    MessageMgr::SetTipHandler(nullptr);
    Listener a = Make("a");
    MessageMgr::Register(Opcode::G2C_GatherStart, a.Me());
    MessageMgr::Receive(kGather, GatherBytes(4, 1000));
    EXPECT_EQ(log.Messages(LogLevel::Error),
              (std::vector<std::string>{"MessageMgr.Receive error : UITipsDialog not available Not enough gold."}));
    EXPECT_TRUE(calls.empty());
}

// --- Delivery: the live walk ---------------------------------------------------

TEST_F(MessageTest, ListenersGetTheSameReplyInRegistrationOrder) {
    Listener a = Make("a"), b = Make("b");
    MessageMgr::Register(Opcode::G2C_GatherStart, a.Me());
    MessageMgr::Register(Opcode::G2C_GatherStart, b.Me());
    MessageMgr::Receive(kGather, GatherBytes(7));
    EXPECT_EQ(calls, (std::vector<std::string>{"a:7", "b:7"}));
    // Equal addresses show that the bytes are decoded once and that both listeners are handed the
    // same message, not copies. The info record is likewise written once per reply, not per
    // listener.
    EXPECT_EQ(a.seen, b.seen);
    EXPECT_EQ(log.Messages(LogLevel::Info),
              (std::vector<std::string>{"Receive opcode[10010] msg:table#1 {\n    type : 7\n}\n"}));
}

// Delivery goes through the live list by position, not through a copy, and reads its length again
// at each step. A removal at or before the current place shifts later listeners forward, so one is
// skipped; an addition at the end is still reached.
TEST_F(MessageTest, LiveWalkFollowsChangesMadeDuringDelivery) {
    // Listeners a, b, c (and d, registered by a listener) on one opcode; the
    // calls of the delivery in which the change is made, and of the next one.
    auto run = [&](const std::function<void(Listener&, Listener&, Listener&, Listener&)>& arrange) {
        calls.clear();
        Listener a = Make("a"), b = Make("b"), c = Make("c"), d = Make("d");
        arrange(a, b, c, d);
        // d is left out on purpose: it enters the list only when a listener adds it during the
        // delivery.
        for (Listener* l : {&a, &b, &c}) MessageMgr::Register(Opcode::G2C_GatherStart, l->Me());
        MessageMgr::Receive(kGather, GatherBytes(1));
        // Switches the changes off so that the second delivery shows the settled list. Otherwise b
        // would register d again and the next delivery would call it twice.
        for (Listener* l : {&a, &b, &c}) l->removeSelf = false, l->remove = nullptr, l->add = nullptr;
        std::vector<std::string> first = calls;
        calls.clear();
        MessageMgr::Receive(kGather, GatherBytes(2));
        std::vector<std::string> second = calls;
        // The registered callbacks point at the four local listeners, so both the layer's lists
        // and the host's counts are emptied before those go out of scope and the next arrangement
        // starts.
        MessageMgr::Unload();
        Pyrell::ScriptMessageDispatcher::Reset();
        return std::make_pair(first, second);
    };
    // a removes itself: b moves into its place and misses this reply.
    auto selfRemoval = run([](Listener& a, Listener&, Listener&, Listener&) { a.removeSelf = true; });
    // After a leaves, the list is b, c. The walk moves on to the second place and finds c there,
    // so b waits until the next reply.
    EXPECT_EQ(selfRemoval.first, (std::vector<std::string>{"a:1", "c:1"}));
    EXPECT_EQ(selfRemoval.second, (std::vector<std::string>{"b:2", "c:2"}));
    // b removes the earlier a: c moves into b's place and misses it.
    auto earlier = run([](Listener& a, Listener& b, Listener&, Listener&) { b.remove = &a; });
    // b stands second when it removes a, which leaves b, c. The third place no longer exists, so
    // the walk ends without c.
    EXPECT_EQ(earlier.first, (std::vector<std::string>{"a:1", "b:1"}));
    EXPECT_EQ(earlier.second, (std::vector<std::string>{"b:2", "c:2"}));
    // a removes c, behind it: c is not called.
    auto behind = run([](Listener& a, Listener&, Listener& c, Listener&) { a.remove = &c; });
    EXPECT_EQ(behind.first, (std::vector<std::string>{"a:1", "b:1"}));
    EXPECT_EQ(behind.second, (std::vector<std::string>{"a:2", "b:2"}));
    // b registers d: d is called in this same delivery, after c.
    auto added = run([](Listener&, Listener& b, Listener&, Listener& d) { b.add = &d; });
    EXPECT_EQ(added.first, (std::vector<std::string>{"a:1", "b:1", "c:1", "d:1"}));
    EXPECT_EQ(added.second, (std::vector<std::string>{"a:2", "b:2", "c:2", "d:2"}));
}

TEST_F(MessageTest, AListenersErrorEndsTheDeliveryAndReachesTheCaller) {
    Listener a = Make("a"), b = Make("b");
    a.fail = true;
    MessageMgr::Register(Opcode::G2C_GatherStart, a.Me());
    MessageMgr::Register(Opcode::G2C_GatherStart, b.Me());
    // Receive does not catch a listener's exception: b, next in the list, gets nothing, and the
    // caller has to deal with the error.
    EXPECT_THROW(MessageMgr::Receive(kGather, GatherBytes(1)), LayerError);
    EXPECT_EQ(calls, (std::vector<std::string>{"a:1"}));
}

// --- Typed and plain handlers -------------------------------------------------

TEST_F(MessageTest, AHandlerOfAnotherTypeIsNeverCalledWithTheReply) {
    Listener a = Make("a"), b = Make("b");
    // Registered on the wrong opcode: the reply is a G2C_GatherStart.
    MessageMgr::Register(Opcode::G2C_GatherStart, MessageMgr::Handler<&Listener::OnLogin>(&a));
    MessageMgr::Register(Opcode::G2C_GatherStart, b.Me());
    MessageMgr::Receive(kGather, GatherBytes(8));
    EXPECT_EQ(calls, (std::vector<std::string>{"b:8"}));
    EXPECT_EQ(log.Messages(LogLevel::Error),
              (std::vector<std::string>{
                  "MessageMgr.Receive error : handler takes Veltara.A2C_Login not Veltara.G2C_GatherStart"}));
}

TEST_F(MessageTest, PlainAndFreeHandlersRegisterAndUnregisterByTheSamePair) {
    Listener a = Make("a");
    free_calls = &calls;
    // Bound without the typed wrapper, so no type check stands before it. The same callback value
    // is kept for removal later.
    const auto plain = MessageMgr::Callback::Bind<&Listener::OnAny>(&a);
    EXPECT_TRUE(MessageMgr::Register(Opcode::G2C_ShopBuy, plain));
    EXPECT_TRUE(MessageMgr::Register(Opcode::G2C_ShopBuy, MessageMgr::Handler<&FreeShopBuy>()));
    EXPECT_TRUE(MessageMgr::Register<&Listener::OnLogin>(Opcode::G2C_ShopBuy, &a));
    // With zero bytes there is no error record, so the reply is delivered as a success and
    // FreeShopBuy reads the default code 0. OnLogin takes another type and is passed over, which
    // leaves two calls from three registrations.
    MessageMgr::Receive(10088, std::string_view{});
    EXPECT_EQ(calls, (std::vector<std::string>{"a:Veltara.G2C_ShopBuy", "free:0"}));

    MessageMgr::Unregister(Opcode::G2C_ShopBuy, plain);
    MessageMgr::Unregister(Opcode::G2C_ShopBuy, MessageMgr::Handler<&FreeShopBuy>());
    // The template form builds the same function and target pair as its Register counterpart, so
    // it removes that entry even though the handler was never called.
    MessageMgr::Unregister<&Listener::OnLogin>(Opcode::G2C_ShopBuy, &a);
    EXPECT_EQ(MessageMgr::ListOf(10088)->size(), 0u);
    EXPECT_EQ(Registrations(10088), 0);
    EXPECT_TRUE(log.Messages(LogLevel::Warning).empty());
}

// --- Send ------------------------------------------------------------------------

TEST_F(MessageTest, SendLogsEncodesAndHandsTheRequestToTheHost) {
    Veltara::C2G_GatherStart request;
    request.set_type(2);
    // Above the signed 32-bit range, so the expected dump also proves that the key is printed as
    // unsigned and not as a negative number.
    request.add_elfskey(4000000000u);
    request.add_elfskey(7);
    MessageMgr::Send(Opcode::C2G_GatherStart, request);
    EXPECT_EQ(log.Messages(LogLevel::Info),
              (std::vector<std::string>{"Send opcode[10009] msg:table#1 {\n    type : 2\n    elfsKey : table#2 {\n"
                                        "        1 : 4000000000\n        2 : 7\n    }\n}\n"}));
    ASSERT_EQ(Pyrell::LoginHelper::SentMessages().size(), 1u);
    EXPECT_EQ(Pyrell::LoginHelper::SentMessages()[0].opcode, 10009);
    // The host gets the plain protobuf encoding; the opcode travels beside the bytes, not inside
    // them.
    EXPECT_EQ(Pyrell::LoginHelper::SentMessages()[0].bytes, request.SerializeAsString());
}

TEST_F(MessageTest, SendStopsBeforeTheHostForNoOpcodeOrAnotherType) {
    Veltara::C2G_GatherStart request;
    request.set_type(2);
    // A number without an encoder: the record is written, then the call stops.
    EXPECT_THROW(MessageMgr::Send(9999, request), LayerError);
    EXPECT_EQ(log.Messages(LogLevel::Info).size(), 1u);
    EXPECT_EQ(log.Messages(LogLevel::Info)[0].rfind("Send opcode[9999] msg:", 0), 0u);
    // A request of another type than the opcode's is not sent as that type.
    try {
        // Caught by hand instead of with EXPECT_THROW because the text matters: it names the type
        // the opcode takes and the type that was passed. ADD_FAILURE is reached only if Send
        // returns.
        MessageMgr::Send(Opcode::C2G_ShopBuy, request);
        ADD_FAILURE() << "sent";
    } catch (const LayerError& e) {
        EXPECT_STREQ(e.what(), "MessageEncode error : opcode 10087 takes Veltara.C2G_ShopBuy, not Veltara.C2G_GatherStart");
    }
    // Covers both attempts: the error is thrown while encoding, before anything is handed to the
    // host.
    EXPECT_TRUE(Pyrell::LoginHelper::SentMessages().empty());
}

}  // namespace
}  // namespace layer
