/*
 * Holds the elf by key and looks the record up on each use, so a deleted elf reads as null instead
 * of dangling.
 */
#include "system/Nursery/ElfDetailController.h"

#include "prepare_require/ModuleLoader.h"
#include "system/ClientDataStruct/ElfInfo.h"
#include "system/Data/GameData.h"
#include "system/Data/PlayerData.h"

namespace layer {

ElfRef::ElfRef(const layer::ElfInfo* elf) {
    if (elf) key_ = elf->Key;
}

// The old key is cleared first, so assigning null leaves nothing held.
ElfRef& ElfRef::operator=(const layer::ElfInfo* elf) {
    key_.reset();
    if (elf) key_ = elf->Key;
    return *this;
}

ElfRef ElfRef::OfKey(std::uint32_t key) {
    ElfRef ref;
    ref.key_ = key;
    return ref;
}

layer::ElfInfo* ElfRef::get() const {
    if (!key_ || !GameData::Player) return nullptr;
    // Found with find, since operator[] would insert an empty entry for a missing key.
    auto it = GameData::Player->ElfDic.find(*key_);
    return it == GameData::Player->ElfDic.end() ? nullptr : it->second.get();
}

namespace {
// Both at load too: a launch starts from the defaults whatever ran before it.
void Reset() {
    ElfDetailController::ElfInfo = nullptr;
    ElfDetailController::Context = ElfDetailController::None;
}
}  // namespace
LAYER_MODULE("system/Nursery/ElfDetailController", &Reset, &Reset);

}  // namespace layer
