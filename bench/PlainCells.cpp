/*
 * Copies what drawn cells show into flat rows and builds lists of bare cells that show the same.
 * Drawn walks each object tree and pads the rows to one shape; PlainList finds or writes a prefab
 * of that shape and files the rows under a new list id. When the list fills a cell, PlainCell
 * looks the rows up by that id and sets the children it found in Awake. The lookup holds only a
 * pointer, so the rows must stay in place until ForgetPlainList.
 */
#include "PlainCells.h"

#include <algorithm>
#include <functional>
#include <map>

#include "host/Tavu/Bindable.h"
#include "host/Tavu/GameObject.h"
#include "host/Tavu/PrefabCacheUtil.h"
#include "host/Tavu/ScrollList.h"
#include "host/Tavu/UI/UIElements.h"
#include "prepare_require/class.h"

namespace layer::bench {

// Appends exactly the width of each kind, padding with empties and dropping any surplus, because
// Slot finds a value by row times width. With three texts a row, a single text is stored with two
// empty strings after it, and text 2 of row 1 is at index 5.
void PlainRows::Add(const std::vector<std::string>& texts, const std::vector<std::string>& pictures,
                    const std::vector<bool>& shown) {
    const auto put = [](auto& into, const auto& values, int width, auto empty) {
        auto it = values.begin();
        for (int i = 0; i < width; ++i) into.push_back(it != values.end() ? *it++ : empty);
    };
    put(text_, texts, texts_, std::string());
    put(picture_, pictures, pictures_, std::string());
    std::vector<char> flags(shown.begin(), shown.end());
    put(shown_, flags, toggles_, char{0});
    ++rows_;
}

namespace {

// The rows of each plain list, by its list id.
std::map<int, const PlainRows*>& Shown() {
    static std::map<int, const PlainRows*> lists;
    return lists;
}

// The prefab text in CellPrefab names this class as a string, so a rename has to be made in both
// places.
class PlainCell : public Object, public Tavu::ScrollCellReceiver {
    LAYER_CLASS(PlainCell)
public:
    void Awake() override {
        Tavu::GameObject* g = sceneObject.get();
        // The search stops at the first missing number, so children must be numbered from 0
        // without gaps, as CellPrefab writes them.
        for (int i = 0; Tavu::GameObject* t = g->FindChild("t" + std::to_string(i)); ++i)
            texts_.push_back(t->GetComponent<Tavu::UI::UIText>());
        for (int i = 0; Tavu::GameObject* p = g->FindChild("p" + std::to_string(i)); ++i)
            pictures_.push_back(p->GetComponent<Tavu::UI::UIImage>());
        for (int i = 0; Tavu::GameObject* s = g->FindChild("s" + std::to_string(i)); ++i) parts_.push_back(s);
    }
    void ScrollCellIndex(int index0, int listId) override {
        auto it = Shown().find(listId);
        // A forgotten list, or an index past the last row, leaves the cell as it stands.
        if (it == Shown().end() || index0 >= it->second->Rows()) return;
        const PlainRows& rows = *it->second;
        for (std::size_t i = 0; i < texts_.size(); ++i) texts_[i]->text = rows.Text(index0, static_cast<int>(i));
        for (std::size_t i = 0; i < pictures_.size(); ++i)
            pictures_[i]->sprite = rows.Picture(index0, static_cast<int>(i));
        for (std::size_t i = 0; i < parts_.size(); ++i) parts_[i]->SetActive(rows.Shown(index0, static_cast<int>(i)));
    }

private:
    std::vector<Tavu::UI::UIText*> texts_;
    std::vector<Tavu::UI::UIImage*> pictures_;
    std::vector<Tavu::GameObject*> parts_;
};
LAYER_REGISTER_CLASS(PlainCell);

// The cell prefab of that shape, listed on the catalogue's first need of it.
std::string CellPrefab(const PlainRows& rows) {
    // The path spells out the shape, so lists of 12 texts, 3 pictures and 5 parts share
    // bench/plain_cell_12_3_5 however many rows they have.
    const std::string path = "bench/plain_cell_" + std::to_string(rows.Texts()) + "_" +
                             std::to_string(rows.Pictures()) + "_" + std::to_string(rows.Toggles());
    if (Tavu::PrefabCatalogue::Find(path)) return path;
    std::string text = "prefabs { path: \"" + path + "\" binder: \"ScriptEnvoy\" class_name: \"PlainCell\"";
    for (int i = 0; i < rows.Texts(); ++i) text += " children { name: \"t" + std::to_string(i) + "\" components: \"UIText\" }";
    for (int i = 0; i < rows.Pictures(); ++i)
        text += " children { name: \"p" + std::to_string(i) + "\" components: \"UIImage\" }";
    // The parts are siblings of the texts and pictures, so hiding one never hides a text.
    for (int i = 0; i < rows.Toggles(); ++i) text += " children { name: \"s" + std::to_string(i) + "\" }";
    text += " }\n";
    Tavu::PrefabCatalogue::LoadText(text, "bench");
    return path;
}

}  // namespace

PlainRows Drawn(int count, const std::function<const Tavu::GameObject*(int row)>& draw) {
    struct Row {
        std::vector<std::string> texts, pictures;
        std::vector<bool> shown;
    };
    std::vector<Row> read;
    std::size_t texts = 0, pictures = 0, toggles = 0;
    for (int i = 0; i < count; ++i) {
        // Each object is read in full before the next call, since draw may give back the same one
        // every time. A null adds no row, so the result can have fewer than count.
        const Tavu::GameObject* root = draw(i);
        if (!root) continue;
        Row& row = read.emplace_back();
        const std::function<void(const Tavu::GameObject&)> walk = [&](const Tavu::GameObject& g) {
            for (const auto& c : g.components()) {
                if (const auto* t = dynamic_cast<const Tavu::UI::UIText*>(c.get())) row.texts.push_back(t->text);
                if (const auto* p = dynamic_cast<const Tavu::UI::UIImage*>(c.get())) row.pictures.push_back(p->sprite);
            }
            for (const auto& k : g.children()) {
                // Hidden objects are noted and still walked, so their texts and pictures keep
                // their slots.
                row.shown.push_back(k->activeSelf());
                walk(*k);
            }
        };
        walk(*root);
        texts = std::max(texts, row.texts.size());
        pictures = std::max(pictures, row.pictures.size());
        toggles = std::max(toggles, row.shown.size());
    }
    // The widths can't change once set, so the rows are built only after the widest cell is known.
    PlainRows rows(static_cast<int>(texts), static_cast<int>(pictures), static_cast<int>(toggles));
    for (const Row& row : read) rows.Add(row.texts, row.pictures, row.shown);
    return rows;
}

PlainRows Drawn(const Tavu::ScrollList& list) {
    std::vector<const Tavu::GameObject*> cells;
    for (int index : list.ShownIndexes())
        if (Tavu::Bindable* cell = list.ShownCell(index)) cells.push_back(cell->sceneObject.get());
    return Drawn(static_cast<int>(cells.size()), [&](int row) { return cells[static_cast<std::size_t>(row)]; });
}

Tavu::ScrollList* PlainList(Tavu::GameObject* parent, const PlainRows& rows, bool grid) {
    static int nextId = 900000;
    auto list = Tavu::GameObject::Create("plain_list", parent);
    auto* scroll = list->AddComponent<Tavu::ScrollList>();
    scroll->grid = grid;
    scroll->listId = ++nextId;
    scroll->cellPrefab = CellPrefab(rows);
    // This is the address of the caller's object; a temporary passed as rows would be gone before
    // a cell is filled.
    Shown()[scroll->listId] = &rows;
    return scroll;
}

void ForgetPlainList(const Tavu::ScrollList* list) {
    // The list and its cells remain for the caller to destroy; later fills just change nothing.
    if (list) Shown().erase(list->listId);
}

}  // namespace layer::bench
