// The configuration tables, one line each. A new table is its schema
// proto/cfg_msg/<table>.proto (cfg_gen.<table>_row, cfg_gen.<table>_list) plus
// one line here:
//   LIST(table, key, "text-id column", ...)   a list table, rows in key order
//   MAP(table, key)                           the map table
// `key` is the key column's accessor as protoc spells it (lower case: column
// `ID` reads `id()`); the text-id columns are column names, replaced by their
// texts once at load.
#pragma once

#define LAYER_CFG_TABLES(LIST, MAP)                             \
    LIST(achievement, id)                                       \
    LIST(activity, main_id)                                     \
    LIST(alchemy_elf, main_id)                                  \
    LIST(alchemy_result, alchemy_num)                           \
    LIST(area, id, "name", "desc", "area")                      \
    LIST(book, book_id)                                         \
    LIST(building, id)                                          \
    LIST(chapter, id, "chapter", "name")                        \
    LIST(checkin, checkid)                                      \
    LIST(condition, id, "name", "desc")                         \
    LIST(desc, id, "desc")                                      \
    LIST(entrust, entrust)                                      \
    LIST(exp, lvl)                                              \
    LIST(fairy, id, "name", "desc")                             \
    LIST(formula, id, "name", "desc")                           \
    LIST(func, id, "name")                                      \
    LIST(game, order)                                           \
    LIST(guide, guide)                                          \
    LIST(hearsay, hearid)                                       \
    LIST(help, id, "name", "info")                              \
    LIST(item, id, "name", "desc", "use", "type_desc")          \
    LIST(mail, id, "name", "info")                              \
    LIST(material, item_id)                                     \
    LIST(message, msg_id)                                       \
    LIST(npc, id)                                               \
    LIST(plant, seed_id)                                        \
    LIST(plant_place, place)                                    \
    LIST(pot, pot_id)                                           \
    LIST(pray, prayid)                                          \
    LIST(property, id, "name")                                  \
    LIST(randomdrop, drop_id)                                   \
    LIST(shop_goods, goods)                                     \
    LIST(store, store_id)                                       \
    LIST(story, story)                                          \
    LIST(task, id, "name", "desc", "brief", "unlock")           \
    MAP(text, text_id)                                          \
    LIST(timer, timer_id)                                       \
    LIST(witch, level)                                          \
    LIST(workshop, ws_id)
