// The handbook's state for one opening of its dialog: the page and entry
// shown, the new marks the player has seen (reported in one request when
// leaving), and the achievement list. The dialog calls Awake when it wakes
// and OnDestroy when it goes; both clear the fields.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace Veltara {
class G2C_HandbookDelNew;
class G2C_AchievementAward;
}  // namespace Veltara

namespace layer {

struct HandBookEntry;
class HandbookItemData;
class AchievementInfo;

namespace HandbookController {

// The type of the page shown; none before the first tab.
inline std::optional<std::int32_t> ShowType;
// The entry number opened last on any page; a tab switch keeps it.
inline std::optional<std::int32_t> ShowNumber;
// Pending new-mark removals: type -> (entry number -> book id).
inline std::optional<std::map<std::int32_t, std::map<std::int32_t, std::int32_t>>> DelNew;
inline std::optional<int> AchievementCompletedCount;
// The visible achievements' ids in ascending sort number (equal numbers by
// id); the records are looked up when a cell is filled.
inline std::optional<std::vector<std::int32_t>> Achievements;

void Awake();
void OnDestroy();
void Clear();

void AddDelNew(std::int32_t bookId, std::int32_t type, std::int32_t num);
[[nodiscard]] bool IsDelNew(std::int32_t type, std::int32_t num);
// Achievements: the handbook's dot; other types: an unlocked entry still new
// and not opened this visit.
[[nodiscard]] bool HaveNewHandbook(std::int32_t type);

// The back button: reports the seen marks and waits for the answer, or closes.
void HandbookDelNew();
void HandbookDelNewCB(const Veltara::G2C_HandbookDelNew& reply);

// Rebuilds the completed count and the visible list.
void AchievementSort();
void AchievementAwardCB(const Veltara::G2C_AchievementAward& reply);
// A claim answered after the dialog went: its change block only.
void AchievementAwardLate(const Veltara::G2C_AchievementAward& reply);

// Lookups shared by the pages: the catalogue's entry, and the player's
// unlocked record (null when locked).
[[nodiscard]] const HandBookEntry* CatalogueEntry(std::int32_t type, std::int32_t num);
[[nodiscard]] const HandbookItemData* UnlockedEntry(std::int32_t type, std::int32_t num);
[[nodiscard]] int CatalogueCount(std::int32_t type);
[[nodiscard]] int UnlockedCount(std::int32_t type);
// The record at a 1-based position of Achievements; null, with a record
// naming the caller, when the position or the record is gone.
[[nodiscard]] const AchievementInfo* AchievementAt(int idx, const char* caller);

}  // namespace HandbookController
}  // namespace layer
