// One link of the linked queue and stack. Every chain ends in the shared end
// marker NilNode (whose Next is itself) instead of a null link, and every
// container starts from a sentinel of its own, so no operation has to test
// for a missing node.
#pragma once

#include <utility>

namespace layer {

template <typename T>
class JQSNode {
public:
    T Element{};
    JQSNode* Next;

    // A node holding the element, ending in the end marker.
    explicit JQSNode(T element) : Element(std::move(element)), Next(NilNode()) {}

    // The end marker, shared by every queue and stack of elements of type T.
    [[nodiscard]] static JQSNode* NilNode() {
        static JQSNode nil{EmptyTag{}};
        return &nil;
    }
    // A node without element whose Next is itself (the form of sentinels).
    [[nodiscard]] static JQSNode* MakeEmptyNode() { return new JQSNode(EmptyTag{}); }

    [[nodiscard]] bool IsNilNode() const { return this == NilNode(); }

    JQSNode(const JQSNode&) = delete;
    JQSNode& operator=(const JQSNode&) = delete;

private:
    struct EmptyTag {};
    explicit JQSNode(EmptyTag) : Next(this) {}
};

}  // namespace layer
