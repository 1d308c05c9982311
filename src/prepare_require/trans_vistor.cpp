/*
 * Walks transform paths for the global node _t and for nodes made from it. Each lookup yields a
 * new node or, after an error record, nothing, so a caller tests the result before going deeper.
 */
#include "prepare_require/trans_vistor.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "prepare_require/ModuleLoader.h"
#include "prepare_require/bind_log.h"

namespace layer {

TransVistor _t;

namespace {
// A transform in a log record reads as its object's name and its kind.
Value TransformText(Tavu::Transform* t) {
    if (!t) return Value("nil");
    return Value(ObjectRef{t, &typeid(Tavu::Transform), t->gameObject()->name() + " (Transform)"});
}

std::string TypeName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer, hence std::free as the deleter. When it fails, the
    // raw type name is used.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

void Load() { _t = TransVistor(); }
void Unload() { _t = TransVistor(); }
}  // namespace

std::optional<TransVistor> TransVistor::operator[](std::string_view path) const {
    Tavu::Transform* t = trans.get();
    Tavu::Transform* child = t ? t->Find(path) : nullptr;
    // A node without a transform ends here too, logged as "nil".
    if (!child) {
        LogError("not found", TransformText(t), "key: ", std::string(path));
        return std::nullopt;
    }
    return TransVistor(child->gameObject()->TransformRef());
}

void TransVistor::LogGetError(const std::type_info& type) { Log("Get error", TypeName(type)); }

}  // namespace layer

LAYER_MODULE("prepare_require/trans_vistor", &layer::Load, &layer::Unload);
