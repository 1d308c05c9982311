// The singleton base: the constructor makes the new instance its class's Ins,
// OnDestroy clears it. GetIns gives the instance, creating it on demand.
#pragma once

#include "prepare_require/class.h"

namespace layer {

template <typename T>
class Single : public Object {
public:
    static constexpr bool SingleFlag = true;
    static inline T* Ins = nullptr;

    // T is not constructed yet (or no longer) while these run: the sanitizer's
    // dynamic-type check would reject the downcast, though only the address is
    // kept or compared here, never used as a T.
    __attribute__((no_sanitize("vptr"))) Single() { Ins = static_cast<T*>(this); }
    __attribute__((no_sanitize("vptr"))) ~Single() override {
        if (Ins == static_cast<T*>(this)) Ins = nullptr;
    }

    // Ends Ins; the instance itself goes at the next safe point.
    void OnDestroy() override {
        if (Ins == static_cast<T*>(this)) Ins = nullptr;
        if (InsOwner::Owns(this)) InsOwner::ReleaseLater(this);
    }
};

template <typename T>
concept SingleClass = requires { T::SingleFlag; } && T::SingleFlag;

// The singleton of T, made on first use; absent for a class not derived from Single.
template <typename T>
T* GetIns() {
    if constexpr (SingleClass<T>) {
        if (!T::Ins) New<T>();
        return T::Ins;
    } else {
        return nullptr;
    }
}

}  // namespace layer
