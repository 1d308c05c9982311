#include "util/tavu/MessageMgr.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <deque>
#include <map>

#include "cfg_msg/message.pb.h"
#include "client_common/player_change.pb.h"
#include "common/error.pb.h"
#include "config_tables/cfg.h"
#include "host/Pyrell/LoginHelper.h"
#include "host/Pyrell/ScriptMessageDispatcher.h"
#include "prepare_require/ModuleLoader.h"
#include "prepare_require/bind_log.h"
#include "prepare_require/protobuf.h"
#include "prepare_require/vardump.h"
#include "util/tavu/MessageDecode.h"
#include "util/tavu/MessageEncode.h"

namespace layer {

namespace {

struct State {
    // A std::map: a list stays where it is while a delivery walks it, even
    // when a listener makes the list of another opcode.
    std::map<std::int64_t, LiveList<MessageItem>> lists;
    MessageMgr::TipHandler tip = nullptr;
    // Late handlers by reply opcode.
    std::map<std::int64_t, MessageMgr::Callback> lateHandlers;
    MessageMgr::ChangeBlockHandler changeBlock = nullptr;
    // Requests awaiting their reply, oldest first, by request opcode.
    std::map<std::int64_t, std::deque<MessageMgr::Awaited>> awaited;
    // The request the reply being delivered answers.
    std::optional<MessageMgr::Awaited> answering;
};
State& state() {
    static State s;
    return s;
}

// Only opcodes of the table ever get a list, so the host's 16 bits hold them.
std::uint16_t HostOpcode(std::int64_t opcode) { return static_cast<std::uint16_t>(opcode); }

// The request and reply pairs: an odd request from 10001 to 10101, its reply
// the next number.
constexpr std::int64_t kFirstPair = 10001, kLastPair = 10102;
bool IsPairedRequest(std::int64_t opcode) { return opcode >= kFirstPair && opcode < kLastPair && opcode % 2 == 1; }
bool IsPairedReply(std::int64_t opcode) { return opcode > kFirstPair && opcode <= kLastPair && opcode % 2 == 0; }

// The oldest request the reply answers, taken off the wait.
std::optional<MessageMgr::Awaited> TakeAnswered(std::int64_t reply) {
    if (!IsPairedReply(reply)) return std::nullopt;
    auto it = state().awaited.find(reply - 1);
    if (it == state().awaited.end() || it->second.empty()) return std::nullopt;
    MessageMgr::Awaited front = it->second.front();
    it->second.pop_front();
    return front;
}

// Sets the request a delivery answers for its length, and puts back the one
// of a delivery it runs inside, also when a listener's error ends it.
class AnsweringScope {
public:
    explicit AnsweringScope(std::optional<MessageMgr::Awaited> answered) : saved_(std::move(state().answering)) {
        state().answering = std::move(answered);
    }
    ~AnsweringScope() { state().answering = std::move(saved_); }
    AnsweringScope(const AnsweringScope&) = delete;
    AnsweringScope& operator=(const AnsweringScope&) = delete;

private:
    std::optional<MessageMgr::Awaited> saved_;
};

// The reply's error record when it reports a failure (any code but 1).
const Veltara::Error* FailureOf(const google::protobuf::Message& reply) {
    const google::protobuf::FieldDescriptor* f = reply.GetDescriptor()->FindFieldByName("error");
    if (!f || f->is_repeated() || f->cpp_type() != google::protobuf::FieldDescriptor::CPPTYPE_MESSAGE) return nullptr;
    const google::protobuf::Reflection* r = reply.GetReflection();
    if (!r->HasField(reply, f)) return nullptr;
    const auto* error = dynamic_cast<const Veltara::Error*>(&r->GetMessage(reply, f));
    if (!error || error->code() == 1) return nullptr;
    return error;
}

void OpenTip(const std::string& text, std::optional<double> seconds) {
    MessageMgr::TipHandler tip = state().tip;
    if (!tip) {
        LogError("MessageMgr.Receive error : UITipsDialog not available", text);
        return;
    }
    // The tip plays the error sound for every failed reply.
    tip(text, seconds, true);
}

// The message row of the code, shown as stored for its time; without one the
// server's own text for the tip's default time. The row's type is not read.
void ShowFailure(const Veltara::Error& error) {
    if (const cfg_gen::message_row* row = _cfg.get_message(error.code(), false))
        OpenTip(row->desc(), static_cast<double>(row->time()));
    else
        OpenTip(error.message(), std::nullopt);
}

// A reply no listener and no late handler takes: when its type carries a
// change block and this one holds one, the block still goes to the player
// state, so what the server granted is not lost. False, with nothing done,
// otherwise (the caller drops the reply as before). Only types with a block
// are decoded here, so other dropped replies cost what they did.
bool ApplyUnheardChangeBlock(std::int64_t opcode, std::string_view bytes) {
    const MessageMgr::ChangeBlockHandler apply = state().changeBlock;
    const std::optional<Enum::Opcode> op = Enum::OpcodeFromNumber(opcode);
    if (!apply || !op) return false;
    const google::protobuf::Descriptor* type = Protobuf::FindMessageType(Enum::MessageTypeName(*op));
    const google::protobuf::FieldDescriptor* field = type ? type->FindFieldByName("changeData") : nullptr;
    if (!field || field->is_repeated() || !field->message_type() ||
        field->message_type()->full_name() != Veltara::ChangeData::descriptor()->full_name())
        return false;
    const std::unique_ptr<google::protobuf::Message> reply = MessageDecode(opcode, bytes);
    // A failure reaches no listener either: nothing of it is applied.
    if (!reply || FailureOf(*reply)) return false;
    const google::protobuf::FieldDescriptor* f = reply->GetDescriptor()->FindFieldByName("changeData");
    const google::protobuf::Reflection* r = reply->GetReflection();
    if (!f || !r->HasField(*reply, f)) return false;
    const auto* block = dynamic_cast<const Veltara::ChangeData*>(&r->GetMessage(*reply, f));
    if (!block) return false;
    if (Tavu::LogMgr::Enabled(Tavu::LogLevel::Info))
        LogInfo("Receive opcode[" + IntegerText(opcode) + "] msg:" + tableToStr(*reply));
    LogInfo("MessageMgr.Receive : no listener, change block applied", std::string(Enum::OpcodeName(*op)), opcode);
    CallFrame frame;
    apply(*block);
    return true;
}

}  // namespace

namespace msgdetail {
void ReportTypeMismatch(const google::protobuf::Message& got, const google::protobuf::Descriptor* expected) {
    LogError("MessageMgr.Receive error : handler takes", expected->full_name(), "not",
             got.GetDescriptor()->full_name());
}
}  // namespace msgdetail

bool MessageMgr::Register(std::int64_t opcode, Callback callback) {
    if (!Enum::IsOpcode(opcode)) {
        LogError("MessageMgr.Register error : unknown Opcode", opcode);
        return false;
    }
    if (!callback) {
        LogError("MessageMgr.Register error : callback nil", opcode);
        return false;
    }
    state().lists[opcode].Append(MessageItem{callback});
    // One host registration per entry, also when the opcode had entries.
    Pyrell::ScriptMessageDispatcher::ScriptRegister(HostOpcode(opcode));
    Log("MessageMgr.Register success", opcode);
    return true;
}

void MessageMgr::Unregister(std::int64_t opcode, const Callback& callback) {
    auto it = state().lists.find(opcode);
    if (it == state().lists.end()) {
        LogWarning("MessageMgr.Unregister warning : _list not exists", opcode);
        return;
    }
    if (it->second.RemoveFirstOf(callback.Target(), [&](const MessageItem& item) { return item.callback == callback; })) {
        Pyrell::ScriptMessageDispatcher::ScriptUnregister(HostOpcode(opcode));
        return;
    }
    LogWarning("MessageMgr.Unregister warning : _callback not exists", opcode, "size:", it->second.size());
}

void MessageMgr::Send(std::int64_t opcode, const google::protobuf::Message& message, const Sender& from) {
    // The gift code and the token show their length only (the dump asks the
    // layer's list of secrets).
    if (Tavu::LogMgr::Enabled(Tavu::LogLevel::Info))
        LogInfo("Send opcode[" + IntegerText(opcode) + "] msg:" + tableToStr(message));
    const std::string bytes = MessageEncode(opcode, message);
    Pyrell::LoginHelper::SendMessage(HostOpcode(opcode), bytes);
    if (IsPairedRequest(opcode)) state().awaited[opcode].push_back(Awaited{from, false, true});
}

bool MessageMgr::SendOnce(Enum::Opcode opcode, const google::protobuf::Message& message, const Sender& from) {
    if (Awaits(opcode, from.target)) return false;
    Send(opcode, message, from);
    const std::int64_t number = Enum::OpcodeNumber(opcode);
    if (IsPairedRequest(number)) state().awaited[number].back().paid = true;
    return true;
}

bool MessageMgr::Awaits(Enum::Opcode opcode, std::int64_t target) {
    auto it = state().awaited.find(Enum::OpcodeNumber(opcode));
    if (it == state().awaited.end()) return false;
    for (const Awaited& a : it->second)
        if (a.paid && a.open && a.from.target == target) return true;
    return false;
}

const MessageMgr::Awaited* MessageMgr::Answering() {
    return state().answering ? &*state().answering : nullptr;
}

bool MessageMgr::Answers(const Object* screen) {
    const Awaited* a = Answering();
    return screen && a && a->open && a->from.screen == screen;
}

bool MessageMgr::Answers(const Object* screen, std::int64_t sentIn) {
    return Answers(screen) && Answering()->from.state == sentIn;
}

bool MessageMgr::AnswersFrom(std::int64_t sentIn) {
    const Awaited* a = Answering();
    return a && a->from.state == sentIn;
}

void MessageMgr::ScreenClosed(const Object* screen) {
    if (!screen) return;
    for (auto& [opcode, list] : state().awaited)
        for (Awaited& a : list)
            if (a.from.screen == screen) a.open = false;
    if (state().answering && state().answering->from.screen == screen) state().answering->open = false;
}

void MessageMgr::ForgetRequests() {
    state().awaited.clear();
    state().answering.reset();
}

void MessageMgr::Receive(std::int64_t opcode, std::optional<std::string_view> bytes) {
    if (!bytes) {
        LogError("nil == _data");
        return;
    }
    // Whatever the reply carries (a refusal, bytes that do not decode), it is
    // the answer to the oldest request of its pair.
    AnsweringScope answering(TakeAnswered(opcode));
    auto it = state().lists.find(opcode);
    const bool listening = it != state().lists.end() && !it->second.empty();
    auto late = state().lateHandlers.find(opcode);
    const bool hasLate = late != state().lateHandlers.end();
    if (!listening && !hasLate) {
        if (ApplyUnheardChangeBlock(opcode, *bytes)) return;
        LogError(it == state().lists.end() ? "MessageMgr.Receive error : _list not exists" : "MessageMgr.Receive error : _list 0",
                 opcode);
        return;
    }
    // Zero bytes are a message like any other: a reply with every field at
    // its default encodes to nothing.
    const std::unique_ptr<google::protobuf::Message> reply = MessageDecode(opcode, *bytes);
    if (!reply) {
        LogError("nil == msg");
        return;
    }
    // The dump shows a secret (the login token at any depth) as its length only.
    if (Tavu::LogMgr::Enabled(Tavu::LogLevel::Info))
        LogInfo("Receive opcode[" + IntegerText(opcode) + "] msg:" + tableToStr(*reply));
    if (const Veltara::Error* failure = FailureOf(*reply)) {
        ShowFailure(*failure);
        return;
    }
    if (!listening) {
        // Its view has gone: the feature's late handler applies what the
        // server reports to the player state.
        const Callback handler = late->second;
        CallFrame frame;
        handler(*reply);
        return;
    }
    // Live walk: listeners added now are called in this delivery; one that
    // removes itself makes the next one miss it. A listener's error ends it.
    it->second.Walk([&](const MessageItem& item) {
        CallFrame frame;
        item.callback(*reply);
    });
}

void MessageMgr::SetLateHandler(std::int64_t opcode, Callback handler) {
    if (!Enum::IsOpcode(opcode)) {
        LogError("MessageMgr.SetLateHandler error : unknown Opcode", opcode);
        return;
    }
    auto it = state().lateHandlers.find(opcode);
    const bool had = it != state().lateHandlers.end();
    if (!handler) {
        if (!had) return;
        state().lateHandlers.erase(it);
        Pyrell::ScriptMessageDispatcher::ScriptUnregister(HostOpcode(opcode));
        return;
    }
    state().lateHandlers[opcode] = handler;
    if (!had) Pyrell::ScriptMessageDispatcher::ScriptRegister(HostOpcode(opcode));
}

void MessageMgr::SetChangeBlockHandler(ChangeBlockHandler handler) { state().changeBlock = handler; }

void MessageMgr::SetTipHandler(TipHandler handler) { state().tip = handler; }
MessageMgr::TipHandler MessageMgr::GetTipHandler() { return state().tip; }

const LiveList<MessageItem>* MessageMgr::ListOf(std::int64_t opcode) {
    auto it = state().lists.find(opcode);
    return it == state().lists.end() ? nullptr : &it->second;
}

// The lists live for the whole run; loading adds nothing to them, and the tip
// may have registered itself before this module loads.
void MessageMgr::Load() {}

void MessageMgr::Unload() {
    state() = State{};
}

}  // namespace layer

LAYER_MODULE("util/tavu/MessageMgr", &layer::MessageMgr::Load, &layer::MessageMgr::Unload);
