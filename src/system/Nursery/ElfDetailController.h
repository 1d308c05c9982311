// Where the elf detail dialog stands: the elf it shows and who opened it.
// The nursery's cards and the elf picker's cards write it before they open
// the dialog; the dialog reads it. Nothing resets it.
#pragma once

#include <cstdint>
#include <optional>

namespace layer {

class ElfInfo;

// An elf record held by its key. The player state frees a record as soon as
// the server deletes the elf, so a holder that outlives the call keeps the
// key and reads the record as none once it has gone.
class ElfRef {
public:
    ElfRef() = default;
    ElfRef(const ElfInfo* elf);  // NOLINT: held like the record it names
    ElfRef& operator=(const ElfInfo* elf);
    // Held by a key alone, whether or not the map holds that elf now.
    [[nodiscard]] static ElfRef OfKey(std::uint32_t key);

    // The record, or null when none is held or it has gone.
    [[nodiscard]] ElfInfo* get() const;
    ElfInfo* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    [[nodiscard]] std::optional<std::uint32_t> key() const { return key_; }

private:
    std::optional<std::uint32_t> key_;
};

class ElfDetailController {
public:
    ElfDetailController() = delete;

    // Values of Context: where the dialog was opened from.
    enum Kind : int { None = 0, Nursery = 1, ElfSel = 2 };

    static inline ElfRef ElfInfo;
    static inline int Context = None;
};

}  // namespace layer
