// The host's key-value store (its default store): flags, texts and numbers
// by key, each read with the caller's default while the key holds nothing.
// A key keeps one kind: a read of another kind gets the default.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace Tavu {

class LocalStore {
public:
    [[nodiscard]] static bool GetBool(std::string_view key, bool defaultValue);
    static void SetBool(std::string_view key, bool value);
    [[nodiscard]] static std::string GetString(std::string_view key, std::string_view defaultValue);
    static void SetString(std::string_view key, std::string_view value);
    // A number has no default: none until one was written.
    [[nodiscard]] static std::optional<double> GetNumber(std::string_view key);
    static void SetNumber(std::string_view key, double value);
    [[nodiscard]] static bool HasKey(std::string_view key);
    // Forgets every key (a fresh store).
    static void Reset();

private:
    using Value = std::variant<bool, std::string, double>;
    static inline std::map<std::string, Value, std::less<>> values_;
};

}  // namespace Tavu
