// The transform path walker of the developer test screens: a node holds a
// transform, and a child path under it gives the node of that child, so
// `_t(root)["panel/btnOk"]` walks down without a chain of Find calls.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>

#include "host/Tavu/GameObject.h"

namespace layer {

class TransVistor {
public:
    TransVistor() = default;
    explicit TransVistor(Tavu::Ref<Tavu::Transform> t) : trans(std::move(t)) {}

    // Re-targets this node and returns it.
    TransVistor& operator()(Tavu::Ref<Tavu::Transform> t) {
        trans = std::move(t);
        return *this;
    }
    // The node's transform.
    [[nodiscard]] Tavu::Transform* operator()() const { return trans.get(); }

    // The node of the child at path ("a/b") under this node's transform; none,
    // with an error record, when there is no such child.
    [[nodiscard]] std::optional<TransVistor> operator[](std::string_view path) const;

    // That component of the transform's object; none, with a debug record,
    // on a node without transform.
    template <typename C>
    [[nodiscard]] C* Get() const {
        Tavu::Transform* t = trans.get();
        if (!t) {
            LogGetError(typeid(C));
            return nullptr;
        }
        return t->gameObject()->GetComponent<C>();
    }

    Tavu::Ref<Tavu::Transform> trans;

private:
    static void LogGetError(const std::type_info& type);
};

// A walker node holding that transform.
[[nodiscard]] inline TransVistor CreateTable(Tavu::Ref<Tavu::Transform> t) { return TransVistor(std::move(t)); }

// The one global node, made with no transform when the module loads.
extern TransVistor _t;

}  // namespace layer
