// The floor of a list screen: cells with as many texts, pictures and parts
// shown or hidden as the screen's cells set, each part found once when its
// cell is made and held directly, every fill setting them from values worked
// out beforehand. A screen's figure over its plain list's is what the layer
// adds to the drawing itself: lookups, safe handles, text building.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace Tavu {
class GameObject;
class ScrollList;
}  // namespace Tavu

namespace layer::bench {

// What plain cells show, row by row.
class PlainRows {
public:
    PlainRows(int texts, int pictures, int toggles) : texts_(texts), pictures_(pictures), toggles_(toggles) {}
    // One row: as many of each as the cells have (missing ones stay empty).
    void Add(const std::vector<std::string>& texts, const std::vector<std::string>& pictures,
             const std::vector<bool>& shown);
    [[nodiscard]] int Rows() const { return rows_; }
    [[nodiscard]] int Texts() const { return texts_; }
    [[nodiscard]] int Pictures() const { return pictures_; }
    [[nodiscard]] int Toggles() const { return toggles_; }
    [[nodiscard]] const std::string& Text(int row, int i) const { return text_[Slot(row, texts_, i)]; }
    [[nodiscard]] const std::string& Picture(int row, int i) const { return picture_[Slot(row, pictures_, i)]; }
    [[nodiscard]] bool Shown(int row, int i) const { return shown_[Slot(row, toggles_, i)] != 0; }

private:
    static std::size_t Slot(int row, int width, int i) {
        return static_cast<std::size_t>(row) * static_cast<std::size_t>(width) + static_cast<std::size_t>(i);
    }
    int texts_, pictures_, toggles_;
    int rows_ = 0;
    std::vector<std::string> text_, picture_;
    std::vector<char> shown_;
};

// What a screen's list shows as it stands, read back after the screen filled
// it: for each cell in view, in order, the texts and pictures of its subtree
// and whether each object below the cell is shown. Rows of that shape make
// the screen's plain floor without working its values out a second time.
PlainRows Drawn(const Tavu::ScrollList& list);
// The same of count objects, one a row: draw(row) draws one (a tile drawn in
// turn for each entry) and gives it, read as it then stands.
PlainRows Drawn(int count, const std::function<const Tavu::GameObject*(int row)>& draw);

// A list of plain cells for rows under parent (a root when null), a grid or
// a vertical list; the rows must outlive it. Its cells are made and filled by
// the caller's SetListItemCount or refresh, as the screen's are.
Tavu::ScrollList* PlainList(Tavu::GameObject* parent, const PlainRows& rows, bool grid = true);
// The list no longer reads its rows (before they or it go).
void ForgetPlainList(const Tavu::ScrollList* list);

}  // namespace layer::bench
