// A text built from pieces and joined once at the end.
#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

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
        pieces_.emplace_back("\n");
        return *this;
    }
    // Four blanks, n times.
    StringBuilder& indent(int n) {
        for (int i = 0; i < n; ++i) pieces_.emplace_back("    ");
        return *this;
    }
    [[nodiscard]] std::string toString() const;
    [[nodiscard]] std::size_t PieceCount() const { return pieces_.size(); }

private:
    void append(std::string_view s) { pieces_.emplace_back(s); }
    void append(const std::string& s) { pieces_.push_back(s); }
    void append(const char* s) {
        if (s) pieces_.emplace_back(s);
    }
    void append(const Value& v) {
        if (!v.IsAbsent()) pieces_.push_back(v.ToText());
    }
    template <typename T>
        requires std::is_arithmetic_v<T>
    void append(T v) {
        if constexpr (std::is_same_v<T, bool>)
            pieces_.emplace_back(v ? "true" : "false");
        else if constexpr (std::is_integral_v<T>)
            pieces_.push_back(IntegerText(static_cast<std::int64_t>(v)));
        else
            pieces_.push_back(RealText(static_cast<double>(v)));
    }
    template <typename T>
    void append(const std::optional<T>& v) {
        if (v) append(*v);
    }

    std::vector<std::string> pieces_;
};

}  // namespace layer
