// Typed arguments of the shared item dialogs, as their callers open them:
// item lists as id and count pairs, the unlock showcase's three lists, the
// item information and deal panel, the storage extension box. A callback a
// caller passes becomes a runner callback that writes a record.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Arguments.h"
#include "OpenArgs.h"
#include "cfg_msg/item.pb.h"
#include "client/item.pb.h"
#include "client_common/player.pb.h"
#include "config_tables/cfg.h"
#include "system/ClientDataStruct/GoodsInfo.h"
#include "system/ClientDataStruct/ItemStoreInfo.h"
#include "system/CommonView/ItemDisplayShelfDialog.h"
#include "system/CommonView/ItemsDisplayDialog.h"
#include "system/CommonView/SingleStuffConsumeDialog.h"
#include "system/CommonView/StuffInfoDialog.h"
#include "system/CommonView/UIMoreItemsDialog.h"
#include "system/CommonView/UIUnLockDialog.h"
#include "system/Data/GameData.h"
#include "util/tavu/MessageMgr.h"
#include "util/tavu/enum/Opcode.h"

namespace runner {

namespace {

using Words = std::vector<Word>;

std::optional<std::int32_t> Id(const Word& w) {
    if (w.quoted) return std::nullopt;
    auto n = WholeNumber(w.text, INT32_MIN, INT32_MAX);
    return n ? std::optional<std::int32_t>(static_cast<std::int32_t>(*n)) : std::nullopt;
}

std::optional<std::int64_t> Count(const Word& w) {
    if (w.quoted) return std::nullopt;
    return WholeNumber(w.text, INT32_MIN, INT32_MAX);
}

// "ID NUM [ID NUM...]", or the one word "none" for an empty list. Reads from
// words[from] up to (not including) the first unquoted word in stops.
bool Pairs(const Words& words, std::size_t& at, std::vector<layer::ItemIdNumStruct>& out, std::string& why,
           const std::vector<std::string>& stops = {}) {
    auto stop = [&](const Word& w) {
        for (const auto& s : stops)
            if (!w.quoted && w.text == s) return true;
        return false;
    };
    if (at < words.size() && !words[at].quoted && words[at].text == "none") {
        ++at;
        return true;
    }
    while (at < words.size() && !stop(words[at])) {
        auto id = Id(words[at]);
        if (!id) {
            why = "an item id is a whole number in 32 bits: " + words[at].text;
            return false;
        }
        if (at + 1 >= words.size() || stop(words[at + 1])) {
            why = "item " + words[at].text + " has no count";
            return false;
        }
        auto n = Count(words[at + 1]);
        if (!n) {
            why = "a count is a whole number in 32 bits: " + words[at + 1].text;
            return false;
        }
        out.emplace_back(*id, *n);
        at += 2;
    }
    if (out.empty()) {
        why = "no items: give ID NUM pairs, or none";
        return false;
    }
    return true;
}

bool ReadShelf(const Words& words, layer::ViewArgs& args, std::string& why) {
    layer::ItemDisplayShelfDialog::Args a;
    std::size_t at = 0;
    if (!Pairs(words, at, a.itemList, why)) return false;
    if (at != words.size()) {
        why = "nothing may follow none";
        return false;
    }
    a.EndFunc = ScriptCallback("shelf-end");
    args = layer::ViewArgs::Of(std::move(a));
    return true;
}

bool ReadMoreItems(const Words& words, layer::ViewArgs& args, std::string& why) {
    layer::UIMoreItemsDialog::Args list;
    std::size_t at = 0;
    if (!Pairs(words, at, list, why)) return false;
    if (at != words.size()) {
        why = "nothing may follow none";
        return false;
    }
    args = layer::ViewArgs::Of(std::move(list));
    return true;
}

bool ReadItemsPopup(const Words& words, layer::ViewArgs& args, std::string& why) {
    std::vector<layer::ItemIdNumStruct> list;
    std::size_t at = 0;
    if (!Pairs(words, at, list, why, {"title"})) return false;
    layer::ItemsDisplayDialog::Args a;
    // Ids in the order given, as the caller's map: a later pair of an id wins.
    for (const auto& e : list) a.ItemDic[e.itemId] = e.num;
    if (at < words.size()) {
        if (words[at].quoted || words[at].text != "title" || at + 2 != words.size()) {
            why = "only title TEXT may follow the items";
            return false;
        }
        a.title = words[at + 1].text;
    }
    a.closeAction = ScriptCallback("items-close");
    args = layer::ViewArgs::Of(std::move(a));
    return true;
}

// "icons P... texts T... scales S...": each list may be empty or left out,
// so lists of different lengths can be given.
bool ReadUnlock(const Words& words, layer::ViewArgs& args, std::string& why) {
    layer::UIUnLockDialog::Args a;
    std::vector<std::string>* list = nullptr;
    for (const Word& w : words) {
        if (!w.quoted && (w.text == "icons" || w.text == "texts" || w.text == "scales")) {
            list = w.text == "icons" ? &a.UnlockIcon : w.text == "texts" ? &a.UnlockDes : &a.Scale;
            continue;
        }
        if (!list) {
            why = "the lists begin with icons, texts or scales: " + w.text;
            return false;
        }
        list->push_back(w.text);  // a scale stays text: the showcase reads it
    }
    if (!list) {
        why = "no list given";
        return false;
    }
    a.AftClose = ScriptCallback("unlock-end");
    args = layer::ViewArgs::Of(std::move(a));
    return true;
}

// desc ITEM COUNT | deal ITEM COUNT CURRENCY PRICE [max N] [limit] [text BTN] | sell ITEM
bool ReadStuffInfo(const Words& words, layer::ViewArgs& args, std::string& why) {
    if (words.empty() || words[0].quoted) {
        why = "the panel is desc, deal or sell";
        return false;
    }
    layer::StuffInfoArgs a;
    const std::string panel = words[0].text;
    auto id = words.size() > 1 ? Id(words[1]) : std::nullopt;
    if (!id) {
        why = "an item id is a whole number in 32 bits";
        return false;
    }
    a.itemId = *id;
    if (panel == "sell") {
        // As the warehouse's card opens it: the held count, the row's sale
        // price, and a sale request of the chosen count.
        if (words.size() != 2) {
            why = "sell takes the item id only";
            return false;
        }
        const layer::GoodsInfo* goods = nullptr;
        if (layer::GameData::Player) {
            auto it = layer::GameData::Player->GoodsDic.find(a.itemId);
            if (it != layer::GameData::Player->GoodsDic.end()) goods = it->second.get();
        }
        if (!goods || !goods->itemCfg || goods->itemCfg->sell_price() <= 0) {
            why = "item " + words[1].text + " is not held, or has no sale price";
            return false;
        }
        const std::int32_t item = a.itemId;
        a.PanelType = layer::StuffInfoArgs::DealPanel;
        a.count = goods->num;
        a.IconID = goods->itemCfg->sell_coin();
        a.Price = goods->itemCfg->sell_price();
        a.BtnText = "出售";
        a.MaxSelect = goods->num;
        a.Callback = [item](std::int64_t n) {
            Veltara::C2G_ItemSell sell;
            (*sell.mutable_items())[item] = static_cast<std::int32_t>(n);
            layer::MessageMgr::Send(layer::Enum::Opcode::C2G_ItemSell, sell);
        };
        args = layer::ViewArgs::Of(std::move(a));
        return true;
    }
    if (panel != "desc" && panel != "deal") {
        why = "the panel is desc, deal or sell: " + panel;
        return false;
    }
    auto count = words.size() > 2 ? Count(words[2]) : std::nullopt;
    if (!count) {
        why = "a held count is a whole number";
        return false;
    }
    a.count = *count;
    a.PanelType = panel == "desc" ? layer::StuffInfoArgs::DescPanel : layer::StuffInfoArgs::DealPanel;
    std::size_t at = 3;
    if (panel == "deal") {
        auto icon = words.size() > 3 ? Id(words[3]) : std::nullopt;
        auto price = words.size() > 4 && !words[4].quoted ? RealNumber(words[4].text, 0, 1e12) : std::nullopt;
        if (!icon || !price) {
            why = "a deal names its currency's item id and a unit price (a finite number from 0)";
            return false;
        }
        a.IconID = *icon;
        a.Price = *price;
        a.Callback = ScriptCallbackOf<std::int64_t>("deal");
        at = 5;
        for (; at < words.size(); ++at) {
            const Word& w = words[at];
            if (!w.quoted && w.text == "limit") {
                a.Limit = true;
            } else if (!w.quoted && w.text == "max" && at + 1 < words.size() && Count(words[at + 1])) {
                a.MaxSelect = *Count(words[++at]);
            } else if (!w.quoted && w.text == "text" && at + 1 < words.size()) {
                a.BtnText = words[++at].text;
            } else {
                why = "after the price come max N, limit and text BTN: " + w.text;
                return false;
            }
        }
    }
    if (at < words.size()) {
        why = "desc takes an item id and a held count";
        return false;
    }
    args = layer::ViewArgs::Of(std::move(a));
    return true;
}

// The storage the box would extend, as the warehouse keeps it: a store kind
// and the extensions bought (none by default). The box reads it while
// opening only, so one kept here (the last one read) outlives the call. A
// kind without a row gives no storage, which the box refuses with its own
// record.
bool ReadConsume(const Words& words, layer::ViewArgs& args, std::string& why) {
    static std::unique_ptr<layer::ItemStoreInfo> store;
    auto kind = !words.empty() && words.size() <= 2 ? Id(words[0]) : std::nullopt;
    auto extended = words.size() == 2 ? Count(words[1]) : std::optional<std::int64_t>(0);
    if (!kind || !extended || *extended < 0) {
        why = "a store kind is a whole number in 32 bits, the extensions one from 0";
        return false;
    }
    Veltara::ItemStoreData entry;
    entry.set_extendtimes(static_cast<std::int32_t>(*extended));
    store = layer::ItemStoreInfo::Create(*kind, &entry);
    layer::SingleStuffConsumeDialog::Args a;
    a.store = store.get();
    auto confirm = ScriptCallback("consume-confirm");
    auto cancel = ScriptCallback("consume-cancel");
    a.confirm = [confirm](layer::Object*) { confirm(); };
    a.cancel = [cancel](layer::Object*) { cancel(); };
    args = layer::ViewArgs::Of(std::move(a));
    return true;
}

}  // namespace

RUNNER_OPEN_ARGS(ItemDisplayShelfDialog, "ID NUM [ID NUM...] | none (the end callback: shelf-end)",
                 "open dialog ItemDisplayShelfDialog 500 20 10001 3", &ReadShelf);
RUNNER_OPEN_ARGS(UIMoreItemsDialog, "ID NUM [ID NUM...] | none", "open dialog UIMoreItemsDialog 10001 2 10002 1",
                 &ReadMoreItems);
RUNNER_OPEN_ARGS(ItemsDisplayDialog, "ID NUM [ID NUM...] | none [title TEXT] (the close action: items-close)",
                 "open dialog ItemsDisplayDialog 10002 1 10001 5 title \"Reward preview\"", &ReadItemsPopup);
RUNNER_OPEN_ARGS(UIUnLockDialog, "[icons PATH...] [texts TEXT...] [scales SCALE...] (the end callback: unlock-end)",
                 "open dialog UIUnLockDialog icons sprite/unlock/a texts \"Gathering\" scales 0.8", &ReadUnlock);
RUNNER_OPEN_ARGS(StuffInfoDialog,
                 "desc ITEM COUNT | deal ITEM COUNT CURRENCY PRICE [max N] [limit] [text BTN] (the deal callback: "
                 "deal) | sell ITEM (as a warehouse card: the held count, a sale request)",
                 "open dialog StuffInfoDialog deal 10001 4 500 2.5 max 4 limit text \"Buy\"", &ReadStuffInfo);
RUNNER_OPEN_ARGS(SingleStuffConsumeDialog,
                 "STORE_KIND [EXTENSIONS] (callbacks: consume-confirm, consume-cancel)",
                 "open dialog SingleStuffConsumeDialog 1 2", &ReadConsume);

}  // namespace runner
