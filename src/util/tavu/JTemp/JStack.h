// JStack: a linked last-in first-out stack on the same nodes as JQueue.
// Reading or removing from an empty stack gives none and leaves it empty.
#pragma once

#include <optional>
#include <utility>

#include "util/tavu/JTemp/JQSNode.h"

namespace layer {

template <typename T>
class JStack {
    using Node = JQSNode<T>;

public:
    JStack() : top_(Node::MakeEmptyNode()) { top_->Next = Node::NilNode(); }
    ~JStack() {
        MakeEmpty();
        delete top_;
    }
    JStack(const JStack&) = delete;
    JStack& operator=(const JStack&) = delete;
    JStack(JStack&& other) noexcept : JStack() { Swap(other); }
    JStack& operator=(JStack&& other) noexcept {
        if (this != &other) {
            MakeEmpty();
            Swap(other);
        }
        return *this;
    }

    void MakeEmpty() {
        for (Node* n = top_->Next; !n->IsNilNode();) {
            Node* next = n->Next;
            delete n;
            n = next;
        }
        top_->Next = Node::NilNode();
        count_ = 0;
    }

    void Push(T element) {
        Node* node = new Node(std::move(element));
        node->Next = top_->Next;
        top_->Next = node;
        ++count_;
    }

    // Removes the top element and gives it; none on an empty stack.
    std::optional<T> Pop() {
        Node* node = top_->Next;
        if (node->IsNilNode()) {
            count_ = 0;
            return std::nullopt;
        }
        top_->Next = node->Next;
        count_ = top_->Next->IsNilNode() ? 0 : count_ - 1;
        std::optional<T> element(std::move(node->Element));
        delete node;
        return element;
    }

    [[nodiscard]] std::optional<T> Top() const {
        if (IsEmpty()) return std::nullopt;
        return top_->Next->Element;
    }
    [[nodiscard]] bool IsEmpty() const { return top_->Next->IsNilNode(); }
    [[nodiscard]] int count() const { return count_; }

    // A new stack with the elements in reverse order: the old top at the bottom.
    [[nodiscard]] JStack Reversal() const {
        JStack out;
        for (const Node* n = top_->Next; !n->IsNilNode(); n = n->Next) out.Push(n->Element);
        return out;
    }
    // A new stack with the same elements in the same order.
    [[nodiscard]] JStack Clone() const { return Reversal().Reversal(); }

private:
    void Swap(JStack& other) noexcept {
        std::swap(top_, other.top_);
        std::swap(count_, other.count_);
    }

    Node* top_;
    int count_ = 0;
};

}  // namespace layer
