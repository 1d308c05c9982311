// JQueue: a linked first-in first-out queue. Reading or removing from an
// empty queue gives none and leaves it empty; elements are shared with the
// caller, never copied beyond the value itself.
#pragma once

#include <optional>
#include <utility>

#include "util/tavu/JTemp/JQSNode.h"

namespace layer {

template <typename T>
class JQueue {
    using Node = JQSNode<T>;

public:
    JQueue() : head_(Node::MakeEmptyNode()), rear_(head_) { head_->Next = Node::NilNode(); }
    ~JQueue() {
        MakeEmpty();
        delete head_;
    }
    JQueue(const JQueue&) = delete;
    JQueue& operator=(const JQueue&) = delete;
    // The moved-from queue is left empty with a sentinel of its own.
    JQueue(JQueue&& other) noexcept : JQueue() { Swap(other); }
    JQueue& operator=(JQueue&& other) noexcept {
        if (this != &other) {
            MakeEmpty();
            Swap(other);
        }
        return *this;
    }

    // Drops every element.
    void MakeEmpty() {
        for (Node* n = head_->Next; !n->IsNilNode();) {
            Node* next = n->Next;
            delete n;
            n = next;
        }
        head_->Next = Node::NilNode();
        rear_ = head_;
        count_ = 0;
    }

    void EnQueue(T element) {
        Node* node = new Node(std::move(element));
        rear_->Next = node;
        rear_ = node;
        ++count_;
    }

    // Removes the front element and gives it; none on an empty queue.
    std::optional<T> DeQueue() {
        Node* node = head_->Next;
        if (node->IsNilNode()) {
            rear_ = head_;
            count_ = 0;
            return std::nullopt;
        }
        head_->Next = node->Next;
        if (head_->Next->IsNilNode()) {
            rear_ = head_;
            count_ = 0;
        } else {
            --count_;
        }
        std::optional<T> element(std::move(node->Element));
        delete node;
        return element;
    }

    [[nodiscard]] std::optional<T> Front() const {
        if (IsEmpty()) return std::nullopt;
        return head_->Next->Element;
    }
    [[nodiscard]] bool IsEmpty() const { return head_->Next->IsNilNode(); }
    [[nodiscard]] int count() const { return count_; }

    // A new queue holding the same elements in the same order.
    [[nodiscard]] JQueue Clone() const {
        JQueue out;
        for (const Node* n = head_->Next; !n->IsNilNode(); n = n->Next) out.EnQueue(n->Element);
        return out;
    }

private:
    void Swap(JQueue& other) noexcept {
        std::swap(head_, other.head_);
        std::swap(count_, other.count_);
        // An empty queue's rear is its own sentinel, which moved with it.
        std::swap(rear_, other.rear_);
    }

    Node* head_;
    Node* rear_;
    int count_ = 0;
};

}  // namespace layer
