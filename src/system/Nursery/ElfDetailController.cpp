#include "system/Nursery/ElfDetailController.h"

#include "prepare_require/ModuleLoader.h"
#include "system/ClientDataStruct/ElfInfo.h"
#include "system/Data/GameData.h"
#include "system/Data/PlayerData.h"

namespace layer {

ElfRef::ElfRef(const layer::ElfInfo* elf) {
    if (elf) key_ = elf->Key;
}

ElfRef& ElfRef::operator=(const layer::ElfInfo* elf) {
    key_.reset();
    if (elf) key_ = elf->Key;
    return *this;
}

layer::ElfInfo* ElfRef::get() const {
    if (!key_ || !GameData::Player) return nullptr;
    auto it = GameData::Player->ElfDic.find(*key_);
    return it == GameData::Player->ElfDic.end() ? nullptr : it->second.get();
}

namespace {
void Nothing() {}
void Unload() {
    ElfDetailController::ElfInfo = nullptr;
    ElfDetailController::Context = ElfDetailController::None;
}
}  // namespace
LAYER_MODULE("system/Nursery/ElfDetailController", &Nothing, &Unload);

}  // namespace layer
