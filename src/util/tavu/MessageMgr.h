// The message layer: listeners per opcode, requests out to the host's
// connection, decoded replies in to the listeners. A reply that carries a
// failure is shown as a timed tip and reaches no listener.
//
//   MessageMgr::Register<&LoginController::AccountLoginCallback>(Enum::Opcode::A2C_Login, this);
//   MessageMgr::Unregister<&LoginController::AccountLoginCallback>(Enum::Opcode::A2C_Login, this);
//
// where the handler is `void AccountLoginCallback(const Veltara::A2C_Login&)`.
// A handler over `const google::protobuf::Message&` registers as a plain
// MessageItem::Callback.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "prepare_require/LiveList.h"
#include "util/tavu/MessageItem.h"
#include "util/tavu/enum/Opcode.h"

namespace google::protobuf {
class Descriptor;
}
namespace Veltara {
class ChangeData;
}

namespace layer {

class Object;

namespace msgdetail {
// The reply type a typed handler takes.
template <typename F>
struct ReplyOf;
template <typename C, typename M>
struct ReplyOf<void (C::*)(const M&)> {
    using type = M;
};
template <typename C, typename M>
struct ReplyOf<void (C::*)(const M&) const> {
    using type = M;
};
template <typename M>
struct ReplyOf<void (*)(const M&)> {
    using type = M;
};
template <auto Fn>
using Reply = typename ReplyOf<decltype(Fn)>::type;

// The error record of a reply whose type is not the one its handler takes.
void ReportTypeMismatch(const google::protobuf::Message& got, const google::protobuf::Descriptor* expected);

// The handler is called only with a reply of its own type.
template <auto Fn, typename T>
void CallMember(T* self, const google::protobuf::Message& message) {
    using M = Reply<Fn>;
    if (const M* typed = dynamic_cast<const M*>(&message))
        (self->*Fn)(*typed);
    else
        ReportTypeMismatch(message, M::descriptor());
}
template <auto Fn>
void CallFree(const google::protobuf::Message& message) {
    using M = Reply<Fn>;
    if (const M* typed = dynamic_cast<const M*>(&message))
        Fn(*typed);
    else
        ReportTypeMismatch(message, M::descriptor());
}
}  // namespace msgdetail

class MessageMgr {
public:
    using Callback = MessageItem::Callback;

    // Appends a listener to the opcode's list (the same one may stand twice)
    // and makes one host registration. False, with an error record, for a
    // number that is no opcode or an empty callback.
    static bool Register(std::int64_t opcode, Callback callback);
    static bool Register(Enum::Opcode opcode, Callback callback) {
        return Register(Enum::OpcodeNumber(opcode), callback);
    }
    // Removes the first entry of that callback and target and withdraws one
    // host registration; a warning when there is none.
    static void Unregister(std::int64_t opcode, const Callback& callback);
    static void Unregister(Enum::Opcode opcode, const Callback& callback) {
        Unregister(Enum::OpcodeNumber(opcode), callback);
    }

    // A typed handler: `void T::Fn(const M&)` of target, or a free `void Fn(const M&)`,
    // M a generated reply type. The same (Fn, target) always gives an equal callback.
    template <auto Fn, typename T>
    [[nodiscard]] static Callback Handler(T* target) {
        return Callback::Bind<&msgdetail::CallMember<Fn, T>>(target);
    }
    template <auto Fn>
    [[nodiscard]] static Callback Handler() {
        return Callback::Bind<&msgdetail::CallFree<Fn>>();
    }
    template <auto Fn, typename T>
    static bool Register(Enum::Opcode opcode, T* target) {
        return Register(opcode, Handler<Fn>(target));
    }
    template <auto Fn, typename T>
    static void Unregister(Enum::Opcode opcode, T* target) {
        Unregister(opcode, Handler<Fn>(target));
    }

    // Who sends a request: the screen (its layer object) the reply may act
    // on, the target of the action (a pot, an area, an item; 0 for an action
    // with one target) and the screen's state when it was sent (a mode).
    struct Sender {
        const Object* screen = nullptr;
        std::int64_t target = 0;
        std::int64_t state = 0;
    };
    // A request sent and not yet answered. The server answers the requests of
    // one opcode in the order sent, each with the reply of its pair (the next
    // opcode), a refusal included.
    struct Awaited {
        Sender from;
        bool paid = false;  // sent by SendOnce: it holds back another of its target
        bool open = true;  // its screen has not closed since it was sent
    };

    // Logs the request, encodes it as the opcode's type and hands it to the
    // host's connection; a request of a pair is awaited until its reply comes.
    // Stops the call, after the log record, for a number that is no opcode or
    // a message of another type.
    static void Send(std::int64_t opcode, const google::protobuf::Message& message, const Sender& from);
    static void Send(std::int64_t opcode, const google::protobuf::Message& message) { Send(opcode, message, Sender{}); }
    static void Send(Enum::Opcode opcode, const google::protobuf::Message& message, const Sender& from) {
        Send(Enum::OpcodeNumber(opcode), message, from);
    }
    static void Send(Enum::Opcode opcode, const google::protobuf::Message& message) {
        Send(Enum::OpcodeNumber(opcode), message, Sender{});
    }
    // A paid request, whose second copy would do the action twice: not sent
    // while one of the same opcode and target is awaited from a screen still
    // open. False, writing nothing, when it was not sent.
    static bool SendOnce(Enum::Opcode opcode, const google::protobuf::Message& message, const Sender& from);
    [[nodiscard]] static bool Awaits(Enum::Opcode opcode, std::int64_t target = 0);
    // Packs up to three small numbers (page, index, position) into one target.
    [[nodiscard]] static constexpr std::int64_t Target(std::int64_t a, std::int64_t b = 0, std::int64_t c = 0) {
        return ((a & 0xFFFFF) << 40) | ((b & 0xFFFFF) << 20) | (c & 0xFFFFF);
    }

    // While a reply is delivered: the request it answers, or null for one
    // nobody asked for (a push, or a reply whose request had its answer).
    [[nodiscard]] static const Awaited* Answering();
    // Whether the reply being delivered answers a request of that screen (a
    // null one: never), still open since it sent it (and, with a state, sent
    // in that state).
    // A reply's own screen steps (a mode, a close, a reveal) run only then;
    // its change block applies either way.
    [[nodiscard]] static bool Answers(const Object* screen);
    [[nodiscard]] static bool Answers(const Object* screen, std::int64_t state);
    // Whether it answers a request sent in that state, its screen open or not.
    [[nodiscard]] static bool AnswersFrom(std::int64_t state);
    // The screen has closed: its paid requests may be sent again and their
    // replies no longer act on it (a later opening of the same object is
    // another screen).
    static void ScreenClosed(const Object* screen);
    // A new login: nothing sent before it is awaited any longer.
    static void ForgetRequests();

    // One reply from the host: absent bytes, an opcode without listeners or
    // bytes that do not decode are dropped with an error record; a failure is
    // shown as the timed tip; anything else goes to the listeners in order.
    static void Receive(std::int64_t opcode, std::optional<std::string_view> bytes);

    // The timed tip (UITipsDialog) registers how it is opened, from its
    // module's load: the text, the seconds it stays (absent: the tip's own
    // default) and the error sound flag. Until then a failure is an error record.
    using TipHandler = void (*)(const std::string& text, std::optional<double> seconds, bool error);
    static void SetTipHandler(TipHandler handler);
    [[nodiscard]] static TipHandler GetTipHandler();

    // The late handler of a reply opcode, set once by the feature's module:
    // a reply that arrives while no listener is registered (its view has
    // gone) goes to it, so its player-state steps still run; while a view
    // listens, the view's handler does them and this one is not called.
    // Setting one registers the opcode with the host's dispatcher like a
    // listener; an empty callback removes it.
    static void SetLateHandler(std::int64_t opcode, Callback handler);
    static void SetLateHandler(Enum::Opcode opcode, Callback handler) {
        SetLateHandler(Enum::OpcodeNumber(opcode), handler);
    }
    template <auto Fn>
    static void SetLateHandler(Enum::Opcode opcode) {
        SetLateHandler(opcode, Handler<Fn>());
    }

    // How a change block reaches the player state, set by the player state's
    // module (this layer does not know it). A reply that carries one, is no
    // failure, and arrives while no listener and no late handler takes it,
    // still gets its block applied, once, with an info record naming the
    // opcode; a listener or a late handler that ran leaves it to them.
    using ChangeBlockHandler = void (*)(const Veltara::ChangeData& block);
    static void SetChangeBlockHandler(ChangeBlockHandler handler);

    // The listeners of an opcode; null while it has never had one.
    [[nodiscard]] static const LiveList<MessageItem>* ListOf(std::int64_t opcode);

    // Module load and unload.
    static void Load();
    static void Unload();
};

}  // namespace layer
