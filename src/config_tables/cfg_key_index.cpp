#include "config_tables/cfg_key_index.h"

namespace layer {

namespace {
// A key range at most this many times the key count (plus a little for small
// tables) is held as a direct array: no more memory than the hash table.
constexpr std::uint64_t kDirectSpread = 4;
constexpr std::uint64_t kDirectSlack = 16;
}  // namespace

void CfgKeyIndex::Clear() { *this = CfgKeyIndex{}; }

void CfgKeyIndex::Reserve(std::size_t n, std::int64_t lowest, std::int64_t highest) {
    Clear();
    if (n == 0) return;
    const std::uint64_t span = static_cast<std::uint64_t>(highest) - static_cast<std::uint64_t>(lowest);
    if (highest >= lowest && span < kDirectSpread * n + kDirectSlack) {
        direct_ = true;
        lowest_ = lowest;
        rows_.assign(static_cast<std::size_t>(span) + 1, nullptr);
        return;
    }
    // At most half full, so a miss ends after a probe or two.
    unsigned bits = 1;
    while ((std::size_t{1} << bits) < 2 * n) ++bits;
    slots_.assign(std::size_t{1} << bits, Entry{0, nullptr});
    mask_ = slots_.size() - 1;
    shift_ = 64 - bits;
}

bool CfgKeyIndex::Insert(std::int64_t key, const void* row) {
    if (!row) return false;
    if (direct_) {
        const std::uint64_t offset = static_cast<std::uint64_t>(key) - static_cast<std::uint64_t>(lowest_);
        if (offset >= rows_.size() || rows_[offset]) return false;
        rows_[offset] = row;
        ++size_;
        return true;
    }
    // Reserve sized the table for its keys; it never fills past half.
    if (slots_.empty() || 2 * (size_ + 1) > slots_.size()) return false;
    for (std::size_t i = Slot(key);; i = (i + 1) & mask_) {
        Entry& e = slots_[i];
        if (!e.row) {
            e = Entry{key, row};
            ++size_;
            return true;
        }
        if (e.key == key) return false;
    }
}

}  // namespace layer
