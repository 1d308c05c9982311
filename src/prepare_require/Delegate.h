// A listener that can be removed again by the same pair: (target, function).
// Two delegates are equal when they bind the same function to the same target.
// A delegate may return a value (a condition polled by the hang manager).
#pragma once

#include <functional>
#include <type_traits>
#include <utility>

namespace layer {

template <typename Sig>
class Delegate;

template <typename R, typename... Args>
class Delegate<R(Args...)> {
public:
    Delegate() = default;

    // A member function of target. It may take the delegate's arguments, or none.
    template <auto Fn, typename T>
    [[nodiscard]] static Delegate Bind(T* target) {
        Delegate d;
        d.target_ = const_cast<void*>(static_cast<const void*>(target));
        d.thunk_ = &MemberThunk<Fn, T>;
        d.key_ = &Tag<Fn>;
        return d;
    }
    // A free function (or a captureless callable given as a template argument).
    template <auto Fn>
    [[nodiscard]] static Delegate Bind() {
        Delegate d;
        d.thunk_ = &FreeThunk<Fn>;
        d.key_ = &Tag<Fn>;
        return d;
    }

    R operator()(Args... args) const { return thunk_(target_, std::forward<Args>(args)...); }

    [[nodiscard]] explicit operator bool() const { return thunk_ != nullptr; }
    [[nodiscard]] bool HasTarget() const { return target_ != nullptr; }
    [[nodiscard]] const void* Target() const { return target_; }
    // Bound to the same function, whatever the target.
    [[nodiscard]] bool SameFunction(const Delegate& other) const { return key_ == other.key_; }

    friend bool operator==(const Delegate& a, const Delegate& b) {
        return a.target_ == b.target_ && a.key_ == b.key_;
    }

private:
    template <auto Fn>
    static constexpr char Tag = 0;

    template <auto Fn, typename T>
    static R MemberThunk(void* target, Args... args) {
        T* self = static_cast<T*>(target);
        if constexpr (std::is_invocable_v<decltype(Fn), T*, Args...>) {
            if constexpr (std::is_void_v<R>)
                std::invoke(Fn, self, std::forward<Args>(args)...);
            else
                return std::invoke(Fn, self, std::forward<Args>(args)...);
        } else {
            if constexpr (std::is_void_v<R>)
                std::invoke(Fn, self);
            else
                return std::invoke(Fn, self);
        }
    }
    template <auto Fn>
    static R FreeThunk(void*, Args... args) {
        if constexpr (std::is_invocable_v<decltype(Fn), Args...>) {
            if constexpr (std::is_void_v<R>)
                std::invoke(Fn, std::forward<Args>(args)...);
            else
                return std::invoke(Fn, std::forward<Args>(args)...);
        } else {
            if constexpr (std::is_void_v<R>)
                std::invoke(Fn);
            else
                return std::invoke(Fn);
        }
    }

    void* target_ = nullptr;
    R (*thunk_)(void*, Args...) = nullptr;
    const void* key_ = nullptr;
};

}  // namespace layer
