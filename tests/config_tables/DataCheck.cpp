/*
 * Loads the prefab catalogue from text-format files and checks loaded configuration tables against
 * a list of rules, returning one line of text per problem. `Check` starts from the catalogue's own
 * faults, builds the named key spaces once from the loaded tables and the catalogue, then runs a
 * fresh `RuleWalk` per rule, which appends to the same output. A walk finds its table by name,
 * confirms through protobuf reflection that the columns and spaces the rule names exist, and only
 * then reads rows, turning cells into text so that one set of checks serves number and text
 * columns alike. The tables must be loaded before `Check` runs, because the spaces and the walks
 * read them through the global `_cfg`.
 */
#include "config_tables/DataCheck.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>
#include <google/protobuf/text_format.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <sstream>

#include "cfg_msg/area.pb.h"
#include "cfg_msg/exp.pb.h"
#include "cfg_msg/item.pb.h"
#include "cfg_msg/pot.pb.h"
#include "cfg_msg/story.pb.h"
#include "config_tables/cfg.h"
#include "host/prefabs.pb.h"
#include "prepare_require/Value.h"
#include "prepare_require/class.h"
#include "system/Gather/GatherMainView.h"
#include "util/tavu/VeltaraTool.h"
#include "util/tavu/qz.h"

namespace layer::datacheck {

namespace {

using google::protobuf::FieldDescriptor;
using google::protobuf::Message;
using google::protobuf::Reflection;

// ---------------------------------------------------------------------------
// Catalogue walks

int CountBound(const google::protobuf::RepeatedPtrField<hostres::Node>& nodes, std::string_view className) {
    // Counts depth first: the comparison adds 1 for a matching node, and the recursion adds the
    // matches below it. Matching nodes are searched as well, so a bound node nested in another
    // bound node counts too.
    int n = 0;
    for (const hostres::Node& node : nodes) n += (node.class_name() == className) + CountBound(node.children(), className);
    return n;
}

// Looks at the given level only, not at deeper descendants, and returns the first match when
// siblings share a name.
const hostres::Node* ChildNamed(const google::protobuf::RepeatedPtrField<hostres::Node>& nodes, std::string_view name) {
    for (const hostres::Node& node : nodes)
        if (node.name() == name) return &node;
    return nullptr;
}

}  // namespace

// Reads in two passes, first collecting the paths and then parsing them. Problems are recorded in
// `faults_` rather than thrown, so one bad file does not hide the contents of the others.
Catalogue::Catalogue(const std::string& dir) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
        if (entry.path().extension() == ".txtpb") files.push_back(entry.path());
    // When the folder cannot be opened, the iterator made with `ec` equals the end iterator, so
    // the loop above runs zero times and this fault is what tells a missing folder from an empty
    // one.
    if (ec) faults_.push_back("catalogue: no folder " + dir);
    // Directory iteration has no specified order. Sorting fixes the order of the faults and also
    // which file wins when two list the same path, since the first entry stays.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        std::ifstream in(file);
        std::ostringstream text;
        text << in.rdbuf();
        auto catalogue = std::make_unique<hostres::Catalogue>();
        if (!google::protobuf::TextFormat::ParseFromString(text.str(), catalogue.get())) {
            faults_.push_back("catalogue: " + file.filename().string() + " does not parse");
            continue;
        }
        // `byPath_` keeps raw pointers into the parsed message. They stay valid after the move
        // into `files_` because only the `unique_ptr` moves, not the message it owns. A repeated
        // path leaves the earlier prefab in place, since `emplace` does not overwrite.
        for (const hostres::Prefab& prefab : catalogue->prefabs())
            if (!byPath_.emplace(prefab.path(), &prefab).second)
                faults_.push_back("catalogue: " + prefab.path() + " is listed twice");
        files_.push_back(std::move(catalogue));
    }
}

// Defined here because the header only forward-declares `hostres::Catalogue`, and destroying the
// `unique_ptr` elements needs the complete type.
Catalogue::~Catalogue() = default;

// The map's `std::less<>` comparator allows the lookup by `string_view` without building a
// `std::string`.
const hostres::Prefab* Catalogue::Find(std::string_view path) const {
    auto it = byPath_.find(path);
    return it == byPath_.end() ? nullptr : it->second;
}

// The order by path comes from walking the map, and `FindBound` relies on it to give the same
// first prefab on each run.
std::vector<const hostres::Prefab*> Catalogue::AllBound(std::string_view className) const {
    std::vector<const hostres::Prefab*> out;
    for (const auto& [path, prefab] : byPath_)
        if (prefab->class_name() == className) out.push_back(prefab);
    return out;
}

const hostres::Prefab* Catalogue::FindBound(std::string_view className) const {
    const std::vector<const hostres::Prefab*> bound = AllBound(className);
    return bound.empty() ? nullptr : bound.front();
}

// Starts from the root's children, so the root prefab itself is not counted even when both class
// names are equal. With no prefab bound to `rootClass` the result is 0. The `datacheck::`
// qualifier is needed because the member of the same name hides the free function.
int Catalogue::CountBound(std::string_view rootClass, std::string_view className) const {
    const hostres::Prefab* root = FindBound(rootClass);
    return root ? datacheck::CountBound(root->children(), className) : 0;
}

// Removes only the index entry. The message stays owned by `files_`, so pointers handed out
// earlier remain valid, and an unknown path changes nothing.
void Catalogue::Drop(std::string_view path) {
    if (auto it = byPath_.find(path); it != byPath_.end()) byPath_.erase(it);
}

namespace {

// ---------------------------------------------------------------------------
// Key spaces: what a value may name

using Space = std::function<bool(const std::string&)>;
using Spaces = std::map<std::string, Space, std::less<>>;

// Accepts only finite numbers without a fraction: 2.5 fails because its floor is 2. The limit of
// 1e15 lies below 2^53, so a double holds such whole numbers exactly and the cast to 64 bits
// cannot overflow.
std::optional<std::int64_t> WholeOf(const std::string& text) {
    const std::optional<double> n = TextToNumber(text);
    if (!n || !std::isfinite(*n) || std::abs(*n) >= 1e15 || *n != std::floor(*n)) return std::nullopt;
    return static_cast<std::int64_t>(*n);
}

// Adapts an id test to the text form that `Space` takes. Text that is not a whole number counts as
// not being a key, so `exists` is not called for it.
template <typename Fn>
Space IdSpace(Fn exists) {
    return [exists](const std::string& text) {
        const std::optional<std::int64_t> id = WholeOf(text);
        return id && exists(*id);
    };
}

// Matches by exact text, so the keys must be written the way `FieldText` writes a cell. That is
// why the integer sets in `MakeSpaces` go through `IntegerText`.
Space SetSpace(std::set<std::string> keys) {
    return [keys = std::move(keys)](const std::string& text) { return keys.count(text) > 0; };
}

// The id spaces ask `_cfg` at the time of each lookup, whereas the set spaces are copies taken
// here. Reloading tables after this call would leave the two kinds out of step.
Spaces MakeSpaces(const Catalogue& catalogue) {
    Spaces spaces;
// Gives each table in `LAYER_CFG_TABLES` a space under its own name. The list macro takes two
// callbacks, and the same one serves for both.
#define LAYER_CHECK_TABLE_SPACE(name, ...) \
    spaces[#name] = IdSpace([](std::int64_t id) { return _cfg.exist_##name(id); });
    LAYER_CFG_TABLES(LAYER_CHECK_TABLE_SPACE, LAYER_CHECK_TABLE_SPACE)
#undef LAYER_CHECK_TABLE_SPACE

    // What a reward, a prize or a card may show.
    spaces["reward"] = IdSpace([](std::int64_t id) {
        return _cfg.exist_item(id) || _cfg.exist_formula(id) || _cfg.exist_fairy(id);
    });
    spaces["decoration"] = IdSpace([](std::int64_t id) {
        const cfg_gen::item_row* item = _cfg.get_item(id, false);
        return item && item->item_type() == 8;
    });
    spaces["class"] = [](const std::string& name) { return ClassRegistry::Find(name) != nullptr; };

    std::set<std::string> signs, areaTypes, potLines, lowerLevels, tiles;
    for (const auto& row : _cfg.story) signs.insert(row.sign());
    for (const auto& row : _cfg.area) areaTypes.insert(IntegerText(row.type()));
    for (const auto& row : _cfg.pot) potLines.insert(IntegerText(row.sub_type()));
    // Keeps a level only when the next one also has a row: levels 1, 2 and 3 give the keys 1 and
    // 2.
    for (const auto& row : _cfg.exp)
        if (_cfg.exist_exp(row.lvl() + 1)) lowerLevels.insert(IntegerText(row.lvl()));
    spaces["story"] = SetSpace(std::move(signs));
    // Copied rather than moved, because the same set is extended with "0" below for the second
    // space.
    spaces["area type"] = SetSpace(areaTypes);
    areaTypes.insert("0");  // a condition on any area
    spaces["area type or any"] = SetSpace(std::move(areaTypes));
    spaces["pot line"] = SetSpace(std::move(potLines));
    spaces["exp below the top"] = SetSpace(std::move(lowerLevels));

    // The area types the gathering window has a tile for ("map1", "map2", ...).
    constexpr std::string_view kTile = GatherMainView::kTilePrefix;
    // The key is what remains of the tile's name after the prefix. If the window or its `areaPa`
    // child is missing, the set stays empty and a rule using this space reports each value it
    // checks.
    if (const hostres::Prefab* window = catalogue.FindBound("GatherMainView"))
        if (const hostres::Node* tilesNode = ChildNamed(window->children(), "areaPa"))
            for (const hostres::Node& tile : tilesNode->children())
                if (tile.name().starts_with(kTile)) tiles.insert(tile.name().substr(kTile.size()));
    spaces["gather tile"] = SetSpace(std::move(tiles));

    // The rarities every chest has an elf effect for: its effects stand in rarity order.
    std::optional<int> effects;
    // Takes the smallest effect count over the chests, so a rarity passes only if each chest has
    // an effect for it: counts of 5 and 4 allow 1 to 4. A chest without the node counts as 0 and
    // so rejects every rarity, as does having no chest at all.
    for (const hostres::Prefab* chest : catalogue.AllBound("DrawBox")) {
        const hostres::Node* node = ChildNamed(chest->children(), "tran_elfEffect");
        effects = std::min(effects.value_or(INT_MAX), node ? node->children_size() : 0);
    }
    spaces["chest effect"] = IdSpace([n = effects.value_or(0)](std::int64_t rarity) { return rarity >= 1 && rarity <= n; });
    return spaces;
}

// ---------------------------------------------------------------------------
// Reading cells

const CfgTableBase* TableNamed(std::string_view name) {
    // Null for an unknown name, which `Run` turns into a fault.
    for (const CfgTableBase* table : _cfg.Tables())
        if (table->Name() == name) return table;
    return nullptr;
}

// Reflection getters are typed and differ for single and repeated fields, and calling the wrong
// one aborts the program, hence both switches. `index` is ignored for a single field. Types
// without a case, such as bool, enum and nested messages, read as empty text.
std::string FieldText(const Message& row, const FieldDescriptor* fd, int index) {
    const Reflection* r = row.GetReflection();
    const bool list = fd->is_repeated();
    switch (fd->cpp_type()) {
        case FieldDescriptor::CPPTYPE_INT32: return IntegerText(list ? r->GetRepeatedInt32(row, fd, index) : r->GetInt32(row, fd));
        case FieldDescriptor::CPPTYPE_INT64: return IntegerText(list ? r->GetRepeatedInt64(row, fd, index) : r->GetInt64(row, fd));
        case FieldDescriptor::CPPTYPE_UINT32: return IntegerText(list ? r->GetRepeatedUInt32(row, fd, index) : r->GetUInt32(row, fd));
        case FieldDescriptor::CPPTYPE_DOUBLE: return RealText(list ? r->GetRepeatedDouble(row, fd, index) : r->GetDouble(row, fd));
        case FieldDescriptor::CPPTYPE_FLOAT: return RealText(list ? r->GetRepeatedFloat(row, fd, index) : r->GetFloat(row, fd));
        case FieldDescriptor::CPPTYPE_STRING: return list ? r->GetRepeatedString(row, fd, index) : r->GetString(row, fd);
        default: return {};
    }
}

// A bound as written: a whole number without a decimal point.
std::string NumberText(double n) {
    // The size limit is tested before the cast below, which would be undefined for a double
    // outside the 64-bit range.
    const bool whole = std::isfinite(n) && std::abs(n) < 1e15 && n == std::floor(n);
    return whole ? IntegerText(static_cast<std::int64_t>(n)) : RealText(n);
}

// With `group` ';', `piece` '_' and `index` 1, the text "1_2;3_4" gives "2" and "4"; with `index`
// -1 it gives all four numbers. A group too short to have the indexed piece adds nothing, so it
// goes unreported by checks that work value by value. Without `piece`, the groups come back whole
// and `index` has no effect.
std::vector<std::string> Picked(const std::string& text, const Pick& pick) {
    std::vector<std::string> groups = pick.group ? split(text, pick.group) : std::vector<std::string>{text};
    if (!pick.piece) return groups;
    std::vector<std::string> out;
    for (const std::string& group : groups) {
        std::vector<std::string> pieces = split(group, pick.piece);
        if (pick.index < 0) {
            out.insert(out.end(), pieces.begin(), pieces.end());
        } else if (pick.index < static_cast<int>(pieces.size())) {
            out.push_back(pieces[static_cast<std::size_t>(pick.index)]);
        }
    }
    return out;
}

// The values of a cell as the rule reads them.
std::vector<std::string> Values(const Message& row, const FieldDescriptor* fd, const Pick& pick) {
    std::vector<std::string> out;
    // A single field counts as one value even when unset, so its default is still checked. An
    // empty list gives no values, and the value-by-value checks then report nothing.
    const int n = fd->is_repeated() ? row.GetReflection()->FieldSize(row, fd) : 1;
    for (int i = 0; i < n; ++i) {
        std::string text = FieldText(row, fd, i);
        // Separators apply to text only, so a number column ignores the rule's `pick`.
        if (fd->cpp_type() != FieldDescriptor::CPPTYPE_STRING || (!pick.group && !pick.piece)) {
            out.push_back(std::move(text));
            continue;
        }
        for (std::string& piece : Picked(text, pick)) out.push_back(std::move(piece));
    }
    return out;
}

// Used for the columns that steer a rule (`where`, `by`, `tail`), which need one value per row. Of
// a list only the first element counts, and an empty list reads as empty text.
std::string FirstValue(const Message& row, const FieldDescriptor* fd) {
    if (!fd->is_repeated()) return FieldText(row, fd, 0);
    return row.GetReflection()->FieldSize(row, fd) > 0 ? FieldText(row, fd, 0) : std::string();
}

// ---------------------------------------------------------------------------
// One rule over one table

class RuleWalk {
public:
    // Holds references only, so the rule, spaces, catalogue and output must outlive the walk.
    // `Check` meets this by running a temporary within its loop.
    RuleWalk(const Rule& rule, const Spaces& spaces, const Catalogue& catalogue, std::vector<std::string>& out)
        : rule_(rule), spec_(rule.spec), spaces_(spaces), catalogue_(catalogue), out_(out) {}

    // Resolves the names in the rule before touching a row. The later checks depend on this:
    // `Selected`, for one, uses the result of `Column` without a null test. A failure here ends
    // the rule with a single fault instead of one message per row.
    void Run() {
        const CfgTableBase* table = TableNamed(rule_.table);
        const Message* list = table ? table->ListMessage() : nullptr;
        if (!list) return Fault("the rule names no loaded table");
        const FieldDescriptor* datas = list->GetDescriptor()->FindFieldByName("datas");
        if (!datas || datas->is_map() || datas->cpp_type() != FieldDescriptor::CPPTYPE_MESSAGE)
            return Fault("the table has no list of rows");
        const auto* rowType = datas->message_type();
        column_ = rowType->FindFieldByName(std::string(rule_.column));
        if (!column_) return Fault("the rule names no column of the table");
        // An empty name means the rule does not use that setting, so it is skipped. Spaces named
        // in `choices` are not covered here; `CheckName` tests them when a row selects one.
        for (std::string_view name : {spec_.tail, spec_.by, spec_.where.column})
            if (!name.empty() && !rowType->FindFieldByName(std::string(name)))
                return Fault("the rule names no column " + std::string(name) + " of the table");
        for (std::string_view name : {spec_.space, spec_.where.space})
            if (!name.empty() && !SpaceNamed(name)) return Fault("the rule names no space " + std::string(name));
        // Each assignment overwrites the one before, so after the loop a sign maps to its last row
        // in table order, not to the row with the highest number.
        if (rule_.kind == Kind::StoryEnd)
            for (const auto& line : _cfg.story) lastFunc_[line.sign()] = {line.story(), line.func()};

        const Reflection* r = list->GetReflection();
        for (int i = 0; i < r->FieldSize(*list, datas); ++i) {
            const Message& row = r->GetRepeatedMessage(*list, datas, i);
            // Skipped rows do not reach `CheckRun` either, so a numbering rule with a `where`
            // expects the selected rows alone to count without a gap.
            if (!Selected(row)) continue;
            // The first declared field of the row type serves as the row's key. It has to be set
            // before `CheckRow`, since `Breach` puts it in the message.
            key_ = FieldText(row, rowType->field(0), 0);
            CheckRow(row);
        }
    }

private:
    // For a rule that cannot be applied at all; it carries no key because no row is involved.
    void Fault(const std::string& what) {
        out_.push_back(std::string(rule_.table) + " " + std::string(rule_.column) + ": " + what);
    }
    // For a value in the current row, identified by `key_`.
    void Breach(const std::string& what) {
        out_.push_back(std::string(rule_.table) + " " + key_ + " " + std::string(rule_.column) + ": " + what);
    }
    const Space* SpaceNamed(std::string_view name) const {
        auto it = spaces_.find(name);
        return it == spaces_.end() ? nullptr : &it->second;
    }
    // Goes through `column_` to reach the row type, so it may be called only once `Run` has found
    // the checked column.
    const FieldDescriptor* Column(std::string_view name) const {
        return column_->containing_type()->FindFieldByName(std::string(name));
    }

    // The listed values and the space are alternatives: matching either is enough. `negate` then
    // flips the result, so `is` {"0"} with `negate` skips rows holding 0 and checks the rest.
    bool Selected(const Message& row) const {
        const Where& where = spec_.where;
        if (where.column.empty()) return true;
        const std::string value = FirstValue(row, Column(where.column));
        bool match = std::find(where.is.begin(), where.is.end(), value) != where.is.end();
        if (const Space* space = where.space.empty() ? nullptr : SpaceNamed(where.space)) match = match || (*space)(value);
        return match != where.negate;
    }

    void CheckRow(const Message& row) {
        std::vector<std::string> values = Values(row, column_, spec_.pick);
        // `Pieces` and `Run` judge the cell's values as a whole, so they leave before the loop.
        // The `none` setting therefore has no effect on them: a 0 still counts as a piece and
        // still takes part in a run.
        if (rule_.kind == Kind::Pieces) return CheckCount(values.size());
        if (rule_.kind == Kind::Run) return CheckRun(row, values);
        for (const std::string& value : values) {
            if (spec_.none && (value.empty() || value == "0")) continue;
            switch (rule_.kind) {
                case Kind::Names: CheckName(row, value); break;
                case Kind::Prefab: CheckPrefab(value); break;
                case Kind::Picture: CheckPicture(row, value); break;
                case Kind::Range: CheckRange(value); break;
                case Kind::StoryEnd: CheckStoryEnd(value); break;
                case Kind::Frame: CheckFrame(value); break;
                default: break;
            }
        }
    }

    // Keeps an empty value visible in the message.
    static std::string Shown(const std::string& value) { return value.empty() ? "(empty)" : value; }

    void CheckName(const Message& row, const std::string& value) {
        std::string_view space = spec_.space;
        // The row's `by` value chooses the space, replacing `spec_.space`. If `by` or `choices` is
        // not set, the fixed space applies.
        if (!spec_.by.empty() && spec_.choices) {
            auto chosen = spec_.choices->find(FirstValue(row, Column(spec_.by)));
            if (chosen == spec_.choices->end()) return;  // the value stands alone
            space = chosen->second;
        }
        const Space* keys = SpaceNamed(space);
        // Reached when a chosen space does not exist, which `Run` did not test. Without this check
        // the next line would dereference null.
        if (!keys) return Breach("the rule names no space " + std::string(space));
        if (!(*keys)(value)) Breach(Shown(value) + " is not in " + std::string(space));
    }

    void CheckPrefab(const std::string& value) {
        const std::string path = spec_.prefix + value + spec_.suffix;
        if (!catalogue_.Find(path)) Breach("no prefab " + path + " in the catalogue");
    }

    void CheckPicture(const Message& row, const std::string& value) {
        // With `tail` the expected name follows from another column of the same row, so the whole
        // text is compared and any `space` is ignored.
        if (!spec_.tail.empty()) {
            const std::string named = spec_.prefix + FirstValue(row, Column(spec_.tail)) + spec_.suffix;
            if (value != named) Breach(Shown(value) + " where the naming gives " + named);
            return;
        }
        // The strict size test leaves at least one character for the middle and stops the prefix
        // and suffix from overlapping. With prefix "a/" and suffix ".png", "a/7.png" has the
        // middle "7", while "a/.png" is refused.
        const bool framed = value.size() > spec_.prefix.size() + spec_.suffix.size() && value.starts_with(spec_.prefix) &&
                            value.ends_with(spec_.suffix);
        const std::string middle =
            framed ? value.substr(spec_.prefix.size(), value.size() - spec_.prefix.size() - spec_.suffix.size()) : "";
        const Space* keys = spec_.space.empty() ? nullptr : SpaceNamed(spec_.space);
        // Without a space any middle will do as long as it has no '/', so the picture must lie
        // directly under the prefix and not in a subfolder.
        const bool named = framed && (keys ? (*keys)(middle) : middle.find('/') == std::string::npos);
        if (!named) {
            const std::string what = spec_.space.empty() ? "a name" : "an id of " + std::string(spec_.space);
            Breach(Shown(value) + " is not " + spec_.prefix + "<" + what + ">" + spec_.suffix);
        }
    }

    // Both bounds are inclusive, and text that is not a number is a breach of its own.
    void CheckRange(const std::string& value) {
        const std::optional<double> n = TextToNumber(value);
        if (!n) return Breach(Shown(value) + " is no number");
        if (*n < spec_.lo) Breach(value + " is below " + NumberText(spec_.lo));
        if (*n > spec_.hi) Breach(value + " is above " + NumberText(spec_.hi));
    }

    // Bounds are inclusive here too. When they are equal the message names one number instead of a
    // range.
    void CheckCount(std::size_t count) {
        const double n = static_cast<double>(count);
        if (n < spec_.lo || n > spec_.hi)
            Breach("holds " + IntegerText(static_cast<std::int64_t>(count)) + " values, not " +
                   (spec_.lo == spec_.hi ? NumberText(spec_.lo) : NumberText(spec_.lo) + " to " + NumberText(spec_.hi)));
    }

    void CheckRun(const Message& row, const std::vector<std::string>& values) {
        const std::string group = spec_.by.empty() ? std::string() : FirstValue(row, Column(spec_.by));
        // A group seen for the first time expects 1. The reference points into the map, so the
        // count carries on to later rows of the same group, even when rows of other groups stand
        // between them.
        std::int64_t& next = nextInGroup_.try_emplace(group, 1).first->second;
        for (const std::string& value : values) {
            const std::optional<std::int64_t> n = WholeOf(value);
            if (!n) {
                Breach(Shown(value) + " is no whole number");
                // The expected number stays as it was, so a bad value does not shift the count for
                // what follows.
                continue;
            }
            if (*n != next) {
                std::string where = group.empty() ? "" : " of " + std::string(spec_.by) + " " + group;
                Breach(value + " where " + IntegerText(next) + " comes next" + where);
            }
            // Continues from the value found rather than the one expected, so one gap gives one
            // breach: 1, 2, 4, 5 reports only the 4, where 3 comes next.
            next = *n + 1;
        }
    }

    void CheckStoryEnd(const std::string& sign) {
        auto it = lastFunc_.find(sign);
        if (it == lastFunc_.end()) return;  // a story of no row: the names rule reports it
        const auto [line, func] = it->second;
        if (func != 1)
            Breach("story " + sign + " ends on row " + IntegerText(line) + " with func " + IntegerText(func) +
                   ", not on the buttons");
    }

    void CheckFrame(const std::string& value) {
        const std::optional<std::int64_t> id = WholeOf(value);
        // An id that is not whole skips the lookup and is reported with "none". A path ending in
        // "/frame_.png", with nothing after the underscore, also counts as having no frame.
        const std::optional<std::string> frame = id ? VeltaraTool::FramePath(*id) : std::nullopt;
        if (!frame || frame->ends_with("/frame_.png"))
            Breach(Shown(value) + " has no item frame (" + frame.value_or("none") + ")");
    }

    const Rule& rule_;
    const Spec& spec_;
    const Spaces& spaces_;
    const Catalogue& catalogue_;
    std::vector<std::string>& out_;
    const FieldDescriptor* column_ = nullptr;
    std::string key_;
    // The next number due in each group. It belongs to one walk, so a second rule on the same
    // column starts from 1 again.
    std::map<std::string, std::int64_t> nextInGroup_;
    // Story sign to the `story` and `func` of its last row. Filled only for `StoryEnd` rules.
    std::map<std::string, std::pair<std::int64_t, std::int64_t>, std::less<>> lastFunc_;
};

}  // namespace

std::vector<std::string> Check(const std::vector<Rule>& rules, const Catalogue& catalogue) {
    // Starting from a copy of the catalogue's faults makes an unreadable or doubly listed prefab
    // fail the check even when no rule refers to it.
    std::vector<std::string> out = catalogue.Faults();
    const Spaces spaces = MakeSpaces(catalogue);
    for (const Rule& rule : rules) RuleWalk(rule, spaces, catalogue, out).Run();
    return out;
}

}  // namespace layer::datacheck
