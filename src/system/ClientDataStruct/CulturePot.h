// The pot standing in a cultivation slot: its row, its tending elf, its
// planting positions and its crop queue. A holder in the elves' in-work
// registration: its elf is at work while one of its crops grows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "config_tables/cfg.h"
#include "host/Tavu/GameObject.h"

namespace Veltara {
class CulturePotData;
class CultureCropData;
}  // namespace Veltara

namespace layer {

class ElfInfo;

class CulturePot {
public:
    // One crop of the queue. Times are server seconds; an over time of -1 is frozen.
    class Production {
    public:
        Production(CulturePot* pot, const Veltara::CultureCropData* entry);
        // Sets the owning pot; an entry of plant id 0 sets nothing more.
        void UpdateData(CulturePot* pot, const Veltara::CultureCropData* entry);

        [[nodiscard]] bool IsForzen() const;
        [[nodiscard]] bool IsMature() const;
        [[nodiscard]] bool IsGrowing() const;
        [[nodiscard]] bool IsSpeededUp() const;
        [[nodiscard]] bool IsConvertedEffortVa() const;

        const cfg_gen::plant_row* Cfg = nullptr;
        // Absent for a crop of plant id 0, which then passes none of the time tests.
        std::optional<std::int32_t> PosIdx;
        std::optional<std::int64_t> StartTime;
        std::optional<std::int64_t> OverTime;
        CulturePot* culturePot = nullptr;
    };

    explicit CulturePot(const Veltara::CulturePotData* entry);
    // A pot that goes away takes its registration off its elf.
    ~CulturePot();
    CulturePot(const CulturePot&) = delete;
    CulturePot& operator=(const CulturePot&) = delete;

    // Nothing for an entry of pot id 0; else row, positions, elf and queue.
    void UpdateData(const Veltara::CulturePotData* entry);

    struct PlantAt {
        std::size_t index;  // in the queue, from 1
        const Production* production;
    };
    // The first crop in queue order standing at the position.
    [[nodiscard]] std::optional<PlantAt> GetPlantInfo(std::int64_t position) const;
    // The queue index (from 1) of the first crop growing now.
    [[nodiscard]] std::optional<std::size_t> GetCurGrowingPlantIdx() const;
    [[nodiscard]] std::vector<const Production*> MaturePlantArr() const;
    [[nodiscard]] bool CanHarvest() const;
    // The in-work test: none ("elf is unmatch") for another pot's elf.
    [[nodiscard]] std::optional<bool> IsElfInWork(const ElfInfo& elf) const;

    // Drops every reference to an elf that leaves the player's elves.
    void ForgetElf(ElfInfo* elf);

    const cfg_gen::pot_row* Cfg = nullptr;
    ElfInfo* Elf = nullptr;
    std::vector<Tavu::Vector3> PlantPosArr;
    std::vector<Production> Productions;
};

}  // namespace layer
