/*
 * Keeps flags, texts and numbers in one static map shared by all callers. Getters go through Read,
 * which checks the stored kind; setters replace whatever the key held.
 */
#include "host/Tavu/LocalStore.h"

namespace Tavu {

namespace {
// Gives null both for a missing key and for a value of another kind, so getters treat the two
// alike.
template <typename T, typename Map>
const T* Read(const Map& values, std::string_view key) {
    auto it = values.find(key);
    return it == values.end() ? nullptr : std::get_if<T>(&it->second);
}
}  // namespace

bool LocalStore::GetBool(std::string_view key, bool defaultValue) {
    const bool* v = Read<bool>(values_, key);
    return v ? *v : defaultValue;
}

void LocalStore::SetBool(std::string_view key, bool value) { values_.insert_or_assign(std::string(key), value); }

std::string LocalStore::GetString(std::string_view key, std::string_view defaultValue) {
    const std::string* v = Read<std::string>(values_, key);
    return v ? *v : std::string(defaultValue);
}

void LocalStore::SetString(std::string_view key, std::string_view value) {
    values_.insert_or_assign(std::string(key), std::string(value));
}

std::optional<double> LocalStore::GetNumber(std::string_view key) {
    const double* v = Read<double>(values_, key);
    return v ? std::optional<double>(*v) : std::nullopt;
}

// Replaces the kind too: after this, GetBool on the same key returns its default, while HasKey
// stays true.
void LocalStore::SetNumber(std::string_view key, double value) { values_.insert_or_assign(std::string(key), value); }

bool LocalStore::HasKey(std::string_view key) { return values_.find(key) != values_.end(); }

void LocalStore::Reset() { values_.clear(); }

}  // namespace Tavu
