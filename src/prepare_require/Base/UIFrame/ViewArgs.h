// The further arguments of a view's opening or closing: whatever the opener
// gives, handed unchanged to the view's OnShowView or OnHideView. Each view
// class names the type it takes; an opening without arguments (a reopen by
// the dialog chain) hands an empty pack.
#pragma once

#include <cxxabi.h>

#include <any>
#include <cstdlib>
#include <memory>
#include <source_location>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>

#include "prepare_require/bind_log.h"

namespace layer {

namespace viewargsdetail {
// A type as a reader would write it: demangled, without the layer's own
// namespace, std::string under its usual name.
inline std::string TypeName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> raw(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && raw ? std::string(raw.get()) : std::string(type.name());
    auto replaceAll = [&name](std::string_view from, std::string_view to) {
        for (std::size_t at = name.find(from); at != std::string::npos; at = name.find(from, at + to.size()))
            name.replace(at, from.size(), to);
    };
    replaceAll("std::__cxx11::basic_string<char, std::char_traits<char>, std::allocator<char> >", "std::string");
    replaceAll("layer::", "");
    return name;
}

// "Class.Method" of the reading function, from the compiler's full signature.
inline std::string ReaderName(const std::source_location& loc) {
    // clang spells an unnamed namespace "(anonymous namespace)", whose
    // parenthesis would pass for the start of the parameters.
    std::string full = loc.function_name();
    for (std::string_view anon : {"(anonymous namespace)::", "{anonymous}::"})
        for (auto at = full.find(anon); at != std::string::npos; at = full.find(anon)) full.erase(at, anon.size());
    std::string_view f = full;
    f = f.substr(0, f.find('('));
    if (auto space = f.rfind(' '); space != std::string_view::npos) f = f.substr(space + 1);
    std::string name(f);
    if (auto sep = name.rfind("::"); sep != std::string::npos) {
        name.replace(sep, 2, ".");
        if (auto outer = name.rfind("::", sep); outer != std::string::npos) name.erase(0, outer + 2);
    }
    return name;
}
}  // namespace viewargsdetail

class ViewArgs {
public:
    ViewArgs() = default;
    template <typename T>
    [[nodiscard]] static ViewArgs Of(T value) {
        ViewArgs a;
        a.value_ = std::move(value);
        return a;
    }

    // The arguments as the type the view takes, or null when none were given
    // or they are of another type. Another type is the opener's mistake: the
    // view goes on as with none, and an error record names both types (and
    // the reader), so it does not pass for an opening without arguments.
    template <typename T>
    [[nodiscard]] const T* As(std::source_location loc = std::source_location::current()) const {
        const T* v = std::any_cast<T>(&value_);
        if (!v && value_.has_value())
            LogError(LogFirst(viewargsdetail::ReaderName(loc) + ": takes arguments of type " +
                                  viewargsdetail::TypeName(typeid(T)) + ", was given " +
                                  viewargsdetail::TypeName(value_.type()) + "; read as none",
                              loc));
        return v;
    }
    [[nodiscard]] bool empty() const { return !value_.has_value(); }

private:
    std::any value_;
};

}  // namespace layer
