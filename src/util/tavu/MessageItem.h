// One listener of the message layer: a callback and, when it is a method, the
// object it belongs to. Two items are the same listener when both agree.
#pragma once

#include "prepare_require/Delegate.h"

namespace google::protobuf {
class Message;
}

namespace layer {

class MessageItem {
public:
    // Called with the decoded reply; a method is called on its target.
    using Callback = Delegate<void(const google::protobuf::Message&)>;

    MessageItem() = default;
    explicit MessageItem(Callback cb) : callback(cb) {}

    [[nodiscard]] const void* target() const { return callback.Target(); }

    friend bool operator==(const MessageItem&, const MessageItem&) = default;

    Callback callback;
};

}  // namespace layer
