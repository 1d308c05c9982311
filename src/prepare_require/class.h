// The class kit: every class the host can bind or CreateByClass can make
// derives from Object, names itself with LAYER_CLASS and registers with
// LAYER_REGISTER_CLASS. Classes with an Ins slot keep their one instance in a
// per-class owner for the whole run, so an Ins never dangles.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "host/Tavu/Bindable.h"
#include "host/Tavu/Binders.h"

namespace layer {

class DialogBaseCore;
class BaseView;

namespace detail {
// Whether a view class, or a base of it below BaseView, has a per-frame
// update of its own; one out of reach counts as its own.
template <typename T>
constexpr bool HasOwnViewUpdate() {
    if constexpr (requires { &T::OnUpdateView; })
        return !std::is_same_v<decltype(&T::OnUpdateView), void (BaseView::*)(double)>;
    else
        return true;
}
}  // namespace detail

class Object : public Tavu::Bindable {
public:
    // The class's own name, and the class names of its chain, most derived first.
    [[nodiscard]] std::string_view ClassName() const override = 0;
    // False for a view whose per-frame update is the empty one it inherits:
    // its frames need not visit it.
    [[nodiscard]] virtual bool OwnsViewUpdate() const { return true; }
};

// Declares the class name inside a class body: LAYER_CLASS(LoginView) or,
// for a nested class, LAYER_CLASS_NAMED(GradeShow, "OstrelLvUpDialog.GradeShow").
#define LAYER_CLASS_NAMED(Type, Name)                                                           \
public:                                                                                         \
    static constexpr std::string_view kClassName = Name;                                        \
    [[nodiscard]] std::string_view ClassName() const override { return kClassName; }            \
    [[nodiscard]] bool OwnsViewUpdate() const override {                                        \
        /* a class derived without naming itself may have an update of its own */               \
        return typeid(*this) != typeid(Type) || ::layer::detail::HasOwnViewUpdate<Type>();      \
    }                                                                                           \
                                                                                                \
private:
#define LAYER_CLASS(Type) LAYER_CLASS_NAMED(Type, #Type)

class ClassRegistry {
public:
    struct Entry {
        std::string name;
        std::function<std::unique_ptr<Object>()> create;  // null when not constructible
        std::function<Object*()> getIns;                  // null without an Ins slot
        std::function<void(Object*)> setIns;              // null without an Ins slot; null clears it
        bool hostStackPopUp = false;                      // an older pop-up of the host's dialog stack
    };

    static bool Register(Entry entry);
    // Puts entry in the place of the class of its name (tests stand a probe in
    // for a class this way and put the original back after).
    static void Replace(Entry entry);
    static void Unregister(std::string_view name);
    [[nodiscard]] static const Entry* Find(std::string_view name);
    [[nodiscard]] static std::vector<std::string> Names();
};

// Keeps the instances of Ins classes alive for the run; an instance is
// released only at the host's safe point after it asked for it (Single's
// OnDestroy), never while one of its own methods runs.
class InsOwner {
public:
    static Object* Adopt(std::unique_ptr<Object> obj);
    static void ReleaseLater(Object* obj);
    // Releases what asked for release; called at the safe point.
    static void Collect();
    // Releases everything (layer unload).
    static void Clear();
    [[nodiscard]] static bool Owns(const Object* obj);
    [[nodiscard]] static std::size_t Count();
};

// Creates an instance of the class of that name with no arguments. The
// instance is kept by InsOwner when its class has an Ins slot, else by the
// caller through the returned owner pointer.
struct Created {
    Object* object = nullptr;
    std::unique_ptr<Object> owned;  // set when the caller owns it
};
Created CreateByClass(std::string_view className);

// The host binder's view of the registry: the class's Ins when set, else a
// new object (kept by InsOwner when it made itself Ins, else by the binder).
Tavu::ResolvedObject ResolveForBinding(std::string_view className);

template <typename T>
concept HasIns = requires { T::Ins; };

// Makes an instance of an Ins class; the class's constructor decides whether it
// becomes Ins. Kept by InsOwner.
template <typename T, typename... Args>
T* New(Args&&... args) {
    auto p = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = p.get();
    InsOwner::Adopt(std::move(p));
    return raw;
}

namespace classdetail {
template <typename T>
ClassRegistry::Entry MakeEntry() {
    ClassRegistry::Entry e;
    e.name = std::string(T::kClassName);
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
        e.create = [] { return std::unique_ptr<Object>(std::make_unique<T>()); };
    if constexpr (HasIns<T>) e.getIns = []() -> Object* { return T::Ins; };
    if constexpr (requires(T* p) { T::Ins = p; }) e.setIns = [](Object* o) { T::Ins = dynamic_cast<T*>(o); };
    e.hostStackPopUp = std::is_base_of_v<DialogBaseCore, T>;
    return e;
}
}  // namespace classdetail

}  // namespace layer

#define LAYER_REGISTER_CLASS_CONCAT2(a, b) a##b
#define LAYER_REGISTER_CLASS_CONCAT(a, b) LAYER_REGISTER_CLASS_CONCAT2(a, b)
#define LAYER_REGISTER_CLASS(Type)                                                             \
    [[maybe_unused]] static const bool LAYER_REGISTER_CLASS_CONCAT(layer_class_, __LINE__) = \
        ::layer::ClassRegistry::Register(::layer::classdetail::MakeEntry<Type>())
