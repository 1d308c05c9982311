// The sample set's check: one table of rules over the loaded configuration
// tables and the prefab catalogue. Each rule names a table, a column and what
// every value of that column must be; a new table adds rules, not code.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace hostres {
class Catalogue;
class Node;
class Prefab;
}  // namespace hostres

namespace layer::datacheck {

// The prefab catalogue as its files list it, by path.
class Catalogue {
public:
    // Every *.txtpb of the folder; a file that does not parse is a breach.
    explicit Catalogue(const std::string& dir);
    ~Catalogue();
    Catalogue(const Catalogue&) = delete;
    Catalogue& operator=(const Catalogue&) = delete;

    [[nodiscard]] const hostres::Prefab* Find(std::string_view path) const;
    // The prefabs whose root is bound to the class, by path; the first of them.
    [[nodiscard]] std::vector<const hostres::Prefab*> AllBound(std::string_view className) const;
    [[nodiscard]] const hostres::Prefab* FindBound(std::string_view className) const;
    // The nodes bound to className below the first prefab bound to rootClass.
    [[nodiscard]] int CountBound(std::string_view rootClass, std::string_view className) const;
    // Forgets a prefab, as a catalogue without it would read.
    void Drop(std::string_view path);
    // What reading the files went wrong with.
    [[nodiscard]] const std::vector<std::string>& Faults() const { return faults_; }

private:
    std::vector<std::unique_ptr<hostres::Catalogue>> files_;
    std::map<std::string, const hostres::Prefab*, std::less<>> byPath_;
    std::vector<std::string> faults_;
};

// How the values of a cell are read. A number column gives its numbers (each
// element of a list); a text column gives the text, or with `piece` its
// pieces split at that character (empty ones dropped), or with `group` too
// the groups split at `group`, each split at `piece`. `index` keeps only the
// piece at that position of each group (0-based); -1 keeps them all.
struct Pick {
    char group = 0;
    char piece = 0;
    int index = -1;
};

// Only rows whose `column` holds one of `is` (as text), or a key of `space`,
// are checked; `negate` checks the others. An empty column checks every row.
struct Where {
    std::string_view column = {};
    std::vector<std::string_view> is = {};
    std::string_view space = {};
    bool negate = false;
};

enum class Kind {
    Names,     // each value is a key of `space` (by `by`: the space the row's `by` value chooses)
    Prefab,    // `prefix` + each value + `suffix` is a prefab of the catalogue
    Picture,   // each value is `prefix` + the row's `tail` column (or a key of `space`) + `suffix`
    Run,       // in row order, each group's values (by `by`) are 1, 2, 3, ... without a gap
    Range,     // each value lies within `lo` and `hi`
    Pieces,    // the number of values lies within `lo` and `hi`
    StoryEnd,  // each value is a story whose last row shows the NPC's buttons (func 1)
    Frame,     // each value (an item, formula or elf id) has an item frame of its own
};

struct Spec {
    std::string_view space = {};
    std::string prefix = {};
    std::string suffix = {};
    std::string_view tail = {};
    std::string_view by = {};
    // Names by `by`: the space of each value of the `by` column; a value not
    // listed is checked against nothing.
    const std::map<std::string_view, std::string_view>* choices = nullptr;
    double lo = 0;
    double hi = 0;
    Pick pick = {};
    Where where = {};
    bool none = false;  // 0 and the empty text mean "none" and are not checked
};

struct Rule {
    Kind kind;
    std::string_view table;
    std::string_view column;
    Spec spec = {};
};

// Every breach of the rules over the tables loaded now, one line each:
// "<table> <key> <column>: <what is wrong>".
[[nodiscard]] std::vector<std::string> Check(const std::vector<Rule>& rules, const Catalogue& catalogue);

// The rules the sample set keeps.
[[nodiscard]] std::vector<Rule> SampleRules(const Catalogue& catalogue);

}  // namespace layer::datacheck
