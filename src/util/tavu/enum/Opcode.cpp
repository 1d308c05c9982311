/*
 * Holds the table of message opcodes and translates between their numbers, names and full message
 * type names. The table is built at compile time from the LAYER_OPCODES list, so names and numbers
 * cannot drift apart. Lookups by number share one binary search, which depends on the ascending
 * order asserted at compile time. Unknown input gives an empty result rather than an error.
 */
#include "util/tavu/enum/Opcode.h"

#include <algorithm>
#include <array>

namespace layer::Enum {
namespace {

constexpr std::array<OpcodeEntry, kOpcodeCount> kTable{{
#define LAYER_OPCODE_ENTRY(name, number) {#name, Opcode::name},
    LAYER_OPCODES(LAYER_OPCODE_ENTRY)
#undef LAYER_OPCODE_ENTRY
}};

// The lookups search by number, so the table must stay strictly ascending
// (which also keeps every number distinct, and fails on a missing entry,
// which would read as number 0).
constexpr bool StrictlyAscending() {
    for (std::size_t i = 1; i < kTable.size(); ++i)
        if (OpcodeNumber(kTable[i - 1].opcode) >= OpcodeNumber(kTable[i].opcode)) return false;
    return true;
}
static_assert(StrictlyAscending(), "opcodes must be listed in ascending number order");

const OpcodeEntry* FindByNumber(std::int64_t number) {
    // No opcode needs more than 16 bits, so other numbers are turned away before the search.
    if (number < 0 || number > 0xFFFF) return nullptr;
    auto it = std::lower_bound(kTable.begin(), kTable.end(), number, [](const OpcodeEntry& e, std::int64_t n) {
        return OpcodeNumber(e.opcode) < n;
    });
    // The search stops at the first entry not below the number, which may be a higher one or the
    // end.
    if (it == kTable.end() || OpcodeNumber(it->opcode) != number) return nullptr;
    return &*it;
}

}  // namespace

std::span<const OpcodeEntry> OpcodeTable() { return kTable; }

bool IsOpcode(std::int64_t number) { return FindByNumber(number) != nullptr; }

std::optional<Opcode> OpcodeFromNumber(std::int64_t number) {
    if (const OpcodeEntry* e = FindByNumber(number)) return e->opcode;
    return std::nullopt;
}

std::optional<Opcode> OpcodeFromName(std::string_view name) {
    // The table is ordered by number, not by name, so this has to walk it.
    for (const OpcodeEntry& e : kTable)
        if (e.name == name) return e.opcode;
    return std::nullopt;
}

std::string_view OpcodeName(Opcode opcode) {
    const OpcodeEntry* e = FindByNumber(OpcodeNumber(opcode));
    return e ? e->name : std::string_view{};
}

std::string MessageTypeName(Opcode opcode) {
    std::string_view name = OpcodeName(opcode);
    // An unknown opcode gives empty text, not the package name with a bare dot.
    if (name.empty()) return {};
    std::string full;
    full.reserve(kMessagePackage.size() + 1 + name.size());
    full.append(kMessagePackage).append(".").append(name);
    return full;
}

}  // namespace layer::Enum
