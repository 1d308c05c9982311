// Rows of one table by key, built once at load so that a lookup is one probe:
// a direct array over the key range when the keys are dense, an open-addressing
// hash table otherwise. A lookup allocates nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace layer {

class CfgKeyIndex {
public:
    // Sizes the index for n keys between lowest and highest; empties it.
    void Reserve(std::size_t n, std::int64_t lowest, std::int64_t highest);
    // Adds a row under its key; a key already held keeps its first row (false).
    bool Insert(std::int64_t key, const void* row);
    void Clear();

    // The row held under key, or null.
    [[nodiscard]] const void* Find(std::int64_t key) const {
        if (direct_) {
            // Unsigned, so a key far outside the range cannot overflow.
            const std::uint64_t offset = static_cast<std::uint64_t>(key) - static_cast<std::uint64_t>(lowest_);
            return offset < rows_.size() ? rows_[offset] : nullptr;
        }
        if (slots_.empty()) return nullptr;
        for (std::size_t i = Slot(key);; i = (i + 1) & mask_) {
            const Entry& e = slots_[i];
            if (!e.row) return nullptr;
            if (e.key == key) return e.row;
        }
    }
    [[nodiscard]] std::size_t Size() const { return size_; }
    [[nodiscard]] bool IsDirect() const { return direct_; }

private:
    [[nodiscard]] std::size_t Slot(std::int64_t key) const {
        return static_cast<std::size_t>((static_cast<std::uint64_t>(key) * 0x9E3779B97F4A7C15ull) >> shift_);
    }

    bool direct_ = false;
    std::int64_t lowest_ = 0;
    struct Entry {
        std::int64_t key;
        const void* row;  // null: a free slot
    };
    std::vector<const void*> rows_;  // direct: by key - lowest
    std::vector<Entry> slots_;       // hashed
    std::size_t mask_ = 0;
    unsigned shift_ = 63;
    std::size_t size_ = 0;
};

}  // namespace layer
