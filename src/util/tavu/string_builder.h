// A text built from pieces and joined once at the end.
#pragma once

#include <string>
#include <string_view>
#include <type_traits>

#include "prepare_require/Value.h"

namespace layer {

class StringBuilder {
public:
    static StringBuilder New() { return {}; }

    // Appends each present piece in order; absent pieces are skipped.
    template <typename... Pieces>
    StringBuilder& write(const Pieces&... pieces) {
        (append(pieces), ...);
        return *this;
    }
    template <typename... Pieces>
    StringBuilder& writeln(const Pieces&... pieces) {
        write(pieces...);
        buf_ += '\n';
        return *this;
    }
    // Four blanks, n times.
    StringBuilder& indent(int n) {
        for (int i = 0; i < n; ++i) buf_ += "    ";
        return *this;
    }
    [[nodiscard]] std::string toString() const { return buf_; }
    // Moves the text out, leaving the builder empty.
    [[nodiscard]] std::string take() { return std::move(buf_); }

private:
    void append(std::string_view s) { buf_ += s; }
    void append(const std::string& s) { buf_ += s; }
    void append(const char* s) {
        if (s) buf_ += s;
    }
    void append(const Value& v) {
        if (!v.IsAbsent()) buf_ += v.ToText();
    }
    template <typename T>
        requires std::is_arithmetic_v<T>
    void append(T v) {
        if constexpr (std::is_same_v<T, bool>)
            buf_ += v ? "true" : "false";
        else if constexpr (std::is_integral_v<T>)
            buf_ += IntegerText(static_cast<std::int64_t>(v));
        else
            buf_ += RealText(static_cast<double>(v));
    }
    template <typename T>
    void append(const std::optional<T>& v) {
        if (v) append(*v);
    }

    // Pieces are appended as they come and read out once.
    std::string buf_;
};

}  // namespace layer
