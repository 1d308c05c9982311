// The launch and the player state and table rows that several benchmarks
// hold at their own sizes: each function makes n entries the same way
// wherever it is used.
#pragma once

#include <cstdint>
#include <functional>

namespace cfg_gen {
class formula_row;
}  // namespace cfg_gen

namespace layer::bench {

// The layer launched on the sample data and the bundled prefabs; the first
// scene opened only when asked.
void LaunchSampleSet(bool openFirstScene);

// n mails in both tabs, a tenth expired at now, creation times with ties,
// every other one with an attachment.
void HoldMails(int n, std::int64_t now);
// n item rows over the three warehouse tabs (ids 100000 on, after the sample
// rows when keepSample), and the player holding one of each in shuffled order.
void HoldWarehouseItems(int n, bool keepSample);
// n formula rows loaded: the sample rows in turn under new ids 90000 on,
// sorted in that order, each given to edit (by its index) when there is one;
// false when there are no sample rows or the rows did not load.
bool LoadFormulaCopies(int n, const std::function<void(int i, cfg_gen::formula_row& row)>& edit = nullptr);
// n formula rows (the sample rows under new ids 90000 on), all known, each
// with a recipe of two materials in use, the first selected, the formulas
// sorted; false when the rows or the sort did not come out.
bool HoldFormulas(int n);
// n more sundry goods (copies of the first four sample rows, ids 10001 on),
// the player at level 5 holding a sundry shop of them all in scattered order.
void HoldSundryGoods(int n);
// n task rows (ids 1000 on): chapters of fifty main-line tasks for the first
// half, side tasks of the ten NPCs for the rest; the player holding each in
// one of the three states.
void HoldJournal(int n);
// The gathering area of type 2 (row 203) with elves 1000 to 1002 as its team,
// element day 3.
void HoldGatherArea();

}  // namespace layer::bench
