// The sample set and the prefab catalogue keep every rule of the data check,
// and the check reports a break of each kind planted in them, at its row.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "cfg_msg/activity.pb.h"
#include "cfg_msg/fairy.pb.h"
#include "cfg_msg/item.pb.h"
#include "cfg_msg/plant.pb.h"
#include "cfg_msg/plant_place.pb.h"
#include "cfg_msg/store.pb.h"
#include "cfg_msg/story.pb.h"
#include "cfg_msg/task.pb.h"
#include "cfg_msg/workshop.pb.h"
#include "config_tables/CfgTestSupport.h"
#include "config_tables/DataCheck.h"
#include "config_tables/cfg.h"

namespace layer {
namespace {

using Lines = std::vector<std::string>;

std::string CatalogueDir() { return std::string(VELTARA_RES_ROOT) + "/prefabs"; }

Lines Breaches(const datacheck::Catalogue& catalogue) {
    // The rules are built afresh on each call because SampleRules reads two of its values from the
    // catalogue, so a prefab dropped beforehand is seen by the rules and by the check alike. The
    // tables are not passed in: Check reads those loaded in _cfg.
    return datacheck::Check(datacheck::SampleRules(catalogue), catalogue);
}

// Loads the table again with its rows as edit leaves them.
template <typename List, typename Table>
void Edit(Table& table, const std::function<void(List&)>& edit) {
    // The edit works on a copy, so the loaded table stays as it was until LoadBytes takes the new
    // rows.
    List list;
    for (const auto& row : table) *list.add_datas() = row;
    edit(list);
    // Set after the edit, which may have removed rows, so that the count agrees with what is
    // serialized.
    list.set_count(list.datas_size());
    // A failed ASSERT leaves only this function. The test goes on to its comparison, already
    // marked as failed.
    ASSERT_TRUE(table.LoadBytes(list.SerializeAsString(), "planted"));
}

// Finds a row by the first field its message declares, read through reflection so that one helper
// serves each table edited here. That field has to be an int32, as GetInt32 accepts no other type.
template <typename List>
auto& RowKeyed(List& list, std::int64_t key) {
    for (auto& row : *list.mutable_datas())
        if (row.GetReflection()->GetInt32(row, row.GetDescriptor()->field(0)) == key) return row;
    ADD_FAILURE() << "no row " << key;
    // ADD_FAILURE doesn't return, and a reference is still owed, so the first row stands in. The
    // list must hold at least one row.
    return *list.mutable_datas(0);
}

TEST(DataCheck, TheSampleSetAndTheCatalogueKeepEveryRule) {
    cfgtest::SampleData data;
    datacheck::Catalogue catalogue(CatalogueDir());
    // Comparing with an empty list, not a flag, makes a failure print the breaches themselves.
    EXPECT_EQ(Breaches(catalogue), Lines{});
}

TEST(DataCheck, ABreakOfEachKindIsReportedAtItsRow) {
    struct Case {
        const char* kind;
        // Takes the catalogue because one case drops a prefab from it. The others leave it alone
        // and edit _cfg.
        std::function<void(datacheck::Catalogue&)> plant;
        // The complete report in order, so a planted value that trips a second rule fails its
        // case.
        Lines breaches;
    };
    const Case cases[] = {
        {"an id naming no row",
         [](auto&) { Edit<cfg_gen::fairy_list>(_cfg.fairy, [](auto& l) { RowKeyed(l, 70103).set_maxlvl(40); }); },
         {"fairy 70103 maxLvl: 40 is not in exp"}},
        {"a condition argument naming no row of its kind",
         [](auto&) { Edit<cfg_gen::task_list>(_cfg.task, [](auto& l) { RowKeyed(l, 16).set_complete_parm2(99999); }); },
         {"task 16 complete_parm2: 99999 is not in item"}},
        {"a prefab the data names",
         [](auto&) {
             // Index 1 replaces the second of the row's views, and only that one is reported.
             Edit<cfg_gen::workshop_list>(_cfg.workshop,
                                          [](auto& l) { RowKeyed(l, 2).set_home_view(1, "prefabs/scene/lobby/deco/89999"); });
         },
         {"workshop 2 home_view: no prefab prefabs/scene/lobby/deco/89999 in the catalogue"}},
        {"a prefab the code builds from an id",
         [](auto& catalogue) { catalogue.Drop("prefabs/ui/randomdraw/item/box_2"); },
         {"activity 4 activity_id: no prefab prefabs/ui/randomdraw/item/box_2 in the catalogue",
          "activity 5 activity_id: no prefab prefabs/ui/randomdraw/item/box_2 in the catalogue",
          "activity 6 activity_id: no prefab prefabs/ui/randomdraw/item/box_2 in the catalogue"}},
        {"a picture out of its naming",
         [](auto&) {
             // This path suits the item's small_icon, whose rule has the same ID under another
             // folder, so the case shows that each column is held to its own prefix.
             Edit<cfg_gen::item_list>(_cfg.item, [](auto& l) { RowKeyed(l, 500).set_icon("sprite/common/item/small/500"); });
         },
         {"item 500 icon: sprite/common/item/small/500 where the naming gives sprite/common/item/icon/500"}},
        {"a gap in a level run",
         [](auto&) {
             // Removes the fifth row, at index 4. The run then steps from 4 to 6, and the break is
             // reported at the row after the gap.
             Edit<cfg_gen::plant_place_list>(_cfg.plant_place, [](auto& l) { l.mutable_datas()->DeleteSubrange(4, 1); });
         },
         {"plant_place 6 place: 6 where 5 comes next"}},
        {"a rate out of its range",
         [](auto&) { Edit<cfg_gen::activity_list>(_cfg.activity, [](auto& l) { RowKeyed(l, 1).set_pro(12000); }); },
         {"activity 1 pro: 12000 is above 10000"}},
        {"a count a screen divides by",
         [](auto&) { Edit<cfg_gen::store_list>(_cfg.store, [](auto& l) { RowKeyed(l, 1).set_add_grid(0); }); },
         {"store 1 add_grid: 0 is below 1"}},
        {"more stage texts than growth cells",
         [](auto&) {
             Edit<cfg_gen::plant_list>(_cfg.plant, [](auto& l) { RowKeyed(l, 20001).set_desc("Seed|Sprout|Growing|Ripe"); });
         },
         {"plant 20001 desc: holds 4 values, not 3"}},
        {"a story that leaves the NPC dialog without its buttons",
         [](auto&) { Edit<cfg_gen::story_list>(_cfg.story, [](auto& l) { RowKeyed(l, 6).set_func(0); }); },
         {"npc 1 talk: story 20102 ends on row 6 with func 0, not on the buttons"}},
        {"a prize without an item frame",
         [](auto&) { Edit<cfg_gen::activity_list>(_cfg.activity, [](auto& l) { RowKeyed(l, 3).set_item_id(95001); }); },
         {"activity 3 item_id: 95001 has no item frame (sprite/common/item/frame/frame_.png)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // Both are made anew in each pass, since the expected lines allow for this case's break
        // alone.
        cfgtest::SampleData data;
        datacheck::Catalogue catalogue(CatalogueDir());
        c.plant(catalogue);
        EXPECT_EQ(Breaches(catalogue), c.breaches);
    }
}

TEST(DataCheck, ARuleNamingNoColumnOrSpaceIsReportedItself) {
    cfgtest::SampleData data;
    datacheck::Catalogue catalogue(CatalogueDir());
    using enum datacheck::Kind;
    // Each rule has one wrong name, in turn the column, the space and the table, with the rest
    // valid.
    const std::vector<datacheck::Rule> rules = {
        {Names, "item", "no_such_column", {.space = "item"}},
        {Names, "item", "sell_coin", {.space = "no such space"}},
        {Names, "no_such_table", "ID", {.space = "item"}},
    };
    // One line per rule, without a row id, however many rows the table has.
    EXPECT_EQ(datacheck::Check(rules, catalogue),
              (Lines{"item no_such_column: the rule names no column of the table",
                     "item sell_coin: the rule names no space no such space",
                     "no_such_table ID: the rule names no loaded table"}));
}

}  // namespace
}  // namespace layer
