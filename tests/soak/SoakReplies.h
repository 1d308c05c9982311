// The soak's server: a rich enter data built from the sample rows, and per
// reply a valid form (ids the sample data and that enter data hold) and a
// stale one (ids the client does not hold or no longer holds, slots and
// areas that are not there, a request it never made), in protobuf text.
#pragma once

#include <string_view>

namespace layer::soak {

// Level 5 (the study opens), guide step 2 (no first-entry episode), tasks
// 1 to 3 done (the decoration and the pub open), elves on every land,
// materials, pots in the first grooves, areas, formulas, mails, entrusts.
inline constexpr std::string_view kEnterData = R"pb(
serverTimestamp: 1700000000000
ostrelan { level: 5 guideID: 2 isCheckin: false checkinDays: 3
           workshopDecorates { key: 1 value: 80001 } workshopDecorates { key: 2 value: 80003 } }
items {
  itemsMap { key: 500 value { cfgId: 500 num: 5000 } }
  itemsMap { key: 501 value { cfgId: 501 num: 50 } }
  itemsMap { key: 502 value { cfgId: 502 num: 5 } }
  itemsMap { key: 503 value { cfgId: 503 num: 5 } }
  itemsMap { key: 504 value { cfgId: 504 num: 2 } }
  itemsMap { key: 10001 value { cfgId: 10001 num: 10 } }
  itemsMap { key: 10002 value { cfgId: 10002 num: 5 } }
  itemsMap { key: 10005 value { cfgId: 10005 num: 8 } }
  itemsMap { key: 20001 value { cfgId: 20001 num: 3 } }
  itemsMap { key: 21001 value { cfgId: 21001 num: 3 } }
  itemsMap { key: 40011 value { cfgId: 40011 num: 2 } }
  itemsMap { key: 40022 value { cfgId: 40022 num: 3 } }
}
elfs {
  elfsMap { key: 1 value { cfgID: 70101 level: 1 } }
  elfsMap { key: 11 value { cfgID: 70101 level: 15 } }
  elfsMap { key: 21 value { cfgID: 70201 level: 3 } }
  elfsMap { key: 22 value { cfgID: 70202 level: 3 } }
  elfsMap { key: 23 value { cfgID: 70301 level: 2 } }
  elfsMap { key: 31 value { cfgID: 70401 level: 1 } }
  elfsMap { key: 32 value { cfgID: 70402 level: 1 } }
  elfsMap { key: 41 value { cfgID: 70501 level: 1 } }
}
tasks {
  tasksMap { key: 1 value { state: 3 } }
  tasksMap { key: 2 value { state: 3 } }
  tasksMap { key: 3 value { state: 3 } }
  tasksMap { key: 4 value { state: 2 value: 1 } }
  tasksMap { key: 5 value { state: 1 } }
}
entrusts {
  entrustsList { cfgId: 1 npcIndex: 0 deliveryItem { cfgId: 10001 num: 5 } rewardItems { cfgId: 500 num: 100 } }
  entrustsList { cfgId: 2 npcIndex: 1 deliveryItem { cfgId: 40022 num: 3 } rewardItems { cfgId: 500 num: 200 } }
}
gathers {
  landInElementDay: 3
  areaMap { key: 1 value { type: 1 cfgId: 101 } }
  areaMap { key: 2 value { type: 2 cfgId: 201 elfsKey: [22, 21] startTime: 1699999990 overTime: 1700000300 } }
  areaMap { key: 3 value { type: 3 } }
  areaMap { key: 4 value { type: 4 } }
  areaMap { key: 5 value { type: 5 } }
}
handbooks { handbooksMap { key: 10001 value { isNew: true } } handbooksMap { key: 70101 value { } } }
achievements { achievementsMap { key: 1 value { state: 1 value: 3 } } achievementsMap { key: 2 value { state: 2 value: 5 } } }
cultures {
  lastUnlockIdx: 4
  groovesMap { key: 1 value { cfgId: 1 unlock: true pot { cfgId: 30101 elfKey: 1
      corps { cfgId: 20001 posIdxInPot: 1 startTime: 1699999000 overTime: 1700000100 } } } }
  groovesMap { key: 2 value { cfgId: 2 unlock: true pot { cfgId: 30103 } } }
  groovesMap { key: 3 value { cfgId: 3 unlock: true } }
  groovesMap { key: 4 value { cfgId: 4 unlock: true } }
  groovesMap { key: 5 value { cfgId: 5 } }
  groovesMap { key: 6 value { cfgId: 6 } }
  potPutMap { key: 30101 value { curPutNum: 1 begainId: 30101 endId: 30103 } }
  potPutMap { key: 30201 value { curPutNum: 0 begainId: 30201 endId: 30203 } }
  potPutMap { key: 30301 value { curPutNum: 0 begainId: 30301 endId: 30302 } }
  potPutMap { key: 30401 value { curPutNum: 0 begainId: 30401 endId: 30402 } }
  plantUnlockMap { key: 20001 value { plantCfgId: 20001 unlock: true } }
}
mails {
  mails { key: 1 value { title: "Supplies" sender: 1 createTime: 1699990300 invalidTime: 1800000000 type: 2
                         content: "For the workshop." attachments { cfgId: 10001 num: 2 } } }
  mails { key: 2 value { cfgID: 1 createTime: 1699990100 invalidTime: 1800000000 type: 1 isRead: true } }
}
alchemy { selectedElfKey: 11 selectedFormulaID: 60001 }
formulas {
  formulasMap { key: 60001 value { proficiency: 300 highest: 2 useRefiningUID: 11
      refinings { key: 11 value { stage: 4 materials { key: 10001 value: 3 } materials { key: 10005 value: 6 } } } } }
  formulasMap { key: 60004 value { useRefiningUID: 41
      refinings { key: 41 value { stage: 2 materials { key: 10001 value: 1 } materials { key: 10005 value: 3 } } } } }
}
)pb";

// One row of the table below. The views point into string literals, which live as long as the
// program, so rows can be copied freely and own nothing. The type is written without its package,
// so a lookup by full name has to put the package in front. Both forms are bodies of that same
// message type in protobuf text. Stale does not mean malformed: such a form still has to use the
// type's own field names, and what is wrong in it is the ids, slots, counts or times it carries.
struct ReplyForms {
    std::string_view type;   // the reply's message type in the package Veltara
    std::string_view valid;  // a reply the server could give to the client's request
    std::string_view stale;  // one about things the client does not hold
};

// Item counts under changeData are new totals, not differences: the enter data holds 10 of item
// 10001, the mail attaches 2, and the valid G2C_MailReceive says 12. Likewise G2C_GatherOver
// brings 4 of item 10002 to the 5 held and says 9. Changing a count in kEnterData therefore means
// changing the replies worked out from it. The server timestamp is in milliseconds, while start
// and over times are in seconds. Neighbouring literals join with nothing between them, so a piece
// ending in a number or a name needs its trailing space, or two tokens run together.
inline constexpr ReplyForms kReplies[] = {
    {"G2C_GetEnterData", kEnterData,
     "serverTimestamp: 1700000000000 ostrelan { level: 1 guideID: 2 } "
     "cultures { groovesMap { key: 99 value { cfgId: 99 unlock: true pot { cfgId: 39999 elfKey: 9999 } } } }"},
    {"G2C_GatherStart",
     "type: 2 area { type: 2 cfgId: 201 elfsKey: [22, 21] startTime: 1700000010 overTime: 1700000310 } "
     "changeData { itemsChange { itemsMap { key: 500 value { cfgId: 500 num: 4800 } } } }",
     "type: 9 area { type: 9 cfgId: 999 elfsKey: [9999, 9998] startTime: 1700000310 overTime: 1700000010 }"},
    {"G2C_GatherOver",
     "type: 2 area { type: 2 cfgId: 201 elfsKey: [22, 21] } items { key: 10002 value: 4 } "
     "extraItems { key: 10007 value: 1 } changeData { itemsChange { itemsMap { key: 10002 value { cfgId: 10002 num: 9 } } "
     "itemsMap { key: 10007 value { cfgId: 10007 num: 1 } } } }",
     "type: 2 area { type: 2 cfgId: 201 elfsKey: [9999] } items { key: 99999 value: 3 } extraItems { key: 99998 value: 1 }"},
    {"G2C_GatherAreaLvUp",
     "type: 2 area { type: 2 cfgId: 202 } changeData { itemsChange { itemsMap { key: 500 value { cfgId: 500 num: 4500 } } } }",
     "type: 7 area { type: 7 cfgId: 999 }"},
    {"G2C_GatherQuicken",
     "type: 2 area { type: 2 cfgId: 201 elfsKey: [22, 21] startTime: 1700000010 overTime: 1700000015 } "
     "changeData { itemsChange { itemsMap { key: 502 value { cfgId: 502 num: 4 } } } }",
     "type: 4 area { type: 4 elfsKey: [9999] startTime: 1700000010 overTime: 1700000010 }"},
    {"G2C_AlchemySelectElf", "changeData { alchemyChange { alchemy { selectedElfKey: 1 selectedFormulaID: 60001 } } }",
     "changeData { alchemyChange { alchemy { selectedElfKey: 9999 selectedFormulaID: 60001 } } }"},
    {"G2C_AlchemySelectFormula",
     "changeData { alchemyChange { alchemy { selectedElfKey: 11 selectedFormulaID: 60004 } } }",
     "changeData { alchemyChange { alchemy { selectedElfKey: 11 selectedFormulaID: 69999 } } }"},
    {"G2C_AlchemyStart",
     "elfCfgID: 70102 products: [10001, 10002, 10003, 10005] changeData { itemsChange { "
     "itemsMap { key: 10001 value { cfgId: 10001 num: 7 } } itemsMap { key: 10005 value { cfgId: 10005 num: 2 } } } "
     "handbooksChange { unlockItems: 70102 } }",
     "elfCfgID: 79999 products: [99999, 0]"},
    {"G2C_AlchemyRefining",
     "refiningFormulaID: 60004 refiningUID: 42 changeData { formulasChange { addUpdata { key: 60004 value { "
     "useRefiningUID: 42 refinings { key: 41 value { stage: 2 materials { key: 10001 value: 1 } } } "
     "refinings { key: 42 value { stage: 4 materials { key: 10005 value: 2 } } } } } } }",
     "refiningFormulaID: 69999 refiningUID: 7"},
    {"G2C_TaskAccept", "cfgID: 5 changeData { tasksChange { addUpdata { key: 5 value { state: 2 value: 0 } } } }",
     "cfgID: 999"},
    {"G2C_TaskAccomplish",
     "taskId: 4 changeData { ostrelanChange { level: 5 exp: 100 guideID: 2 } "
     "itemsChange { itemsMap { key: 10005 value { cfgId: 10005 num: 3 } } } "
     "tasksChange { addUpdata { key: 4 value { state: 3 value: 5 } } } }",
     "taskId: 999 changeData { tasksChange { del: 4 } }"},
    {"G2C_EntrustGetData",
     "entrusts { entrustsList { cfgId: 1 npcIndex: 0 deliveryItem { cfgId: 10001 num: 5 } rewardItems { cfgId: 500 num: 100 } "
     "rewardItems { cfgId: 507 num: 20 } } entrustsList { cfgId: 2 npcIndex: 1 deliveryItem { cfgId: 40022 num: 3 } "
     "rewardItems { cfgId: 500 num: 200 } } }",
     "entrusts { entrustsList { cfgId: 99 npcIndex: 9 deliveryItem { cfgId: 99999 num: 5 } } }"},
    {"G2C_EntrustAccomplish",
     "idx: 0 entrust { cfgId: 3 npcIndex: 0 deliveryItem { cfgId: 10001 num: 6 } rewardItems { cfgId: 500 num: 300 } "
     "refreshTime: 1700000600 } changeData { itemsChange { itemsMap { key: 10001 value { cfgId: 10001 num: 5 } } } }",
     "idx: 7 entrust { cfgId: 99 npcIndex: 9 }"},
    {"G2C_EntrustRefuse",
     "idx: 1 entrust { cfgId: 1 npcIndex: 1 deliveryItem { cfgId: 10001 num: 4 } rewardItems { cfgId: 500 num: 100 } }",
     "idx: 9"},
    {"G2C_ItemSell",
     "changeData { itemsChange { itemsMap { key: 40011 value { cfgId: 40011 num: 0 } } "
     "itemsMap { key: 500 value { cfgId: 500 num: 5020 } } } }",
     "changeData { itemsChange { itemsMap { key: 99999 value { cfgId: 99999 num: 0 } } } }"},
    {"G2C_CultureUnlockGroove",
     "page: 1 index: 5 lastUnlockIdx: 5 grooveData { cfgId: 5 unlock: true } "
     "changeData { itemsChange { itemsMap { key: 500 value { cfgId: 500 num: 4500 } } } }",
     "page: 1 index: 99 lastUnlockIdx: 99 grooveData { cfgId: 99 unlock: true }"},
    {"G2C_CulturePutPot",
     "page: 1 index: 3 grooveData { cfgId: 3 unlock: true pot { cfgId: 30101 } } "
     "potPutData { curPutNum: 2 begainId: 30101 endId: 30103 }",
     "page: 9 index: 99 grooveData { cfgId: 99 unlock: true pot { cfgId: 39999 } } "
     "potPutData { curPutNum: 1 begainId: 39999 endId: 39999 }"},
    {"G2C_CultureSwapPot",
     "pageA: 1 indexA: 1 grooveDataA { cfgId: 1 unlock: true pot { cfgId: 30103 } } "
     "pageB: 1 indexB: 2 grooveDataB { cfgId: 2 unlock: true pot { cfgId: 30101 elfKey: 1 } }",
     "pageA: 9 indexA: 99 pageB: 1 indexB: 6 grooveDataB { cfgId: 6 pot { cfgId: 30101 } }"},
    {"G2C_CultureSelectElf", "page: 1 index: 2 grooveData { cfgId: 2 unlock: true pot { cfgId: 30103 elfKey: 11 } }",
     "page: 1 index: 4 grooveData { cfgId: 4 unlock: true pot { cfgId: 30101 elfKey: 9999 } }"},
    {"G2C_CultureAddProduction",
     "page: 1 index: 1 grooveData { cfgId: 1 unlock: true pot { cfgId: 30101 elfKey: 1 corps { cfgId: 20001 "
     "posIdxInPot: 1 startTime: 1700000002 overTime: 1700000415 } } } changeData { itemsChange { itemsMap { key: 20001 "
     "value { cfgId: 20001 num: 2 } } } cultureChange { cropAddMap { key: 1 value { cfgId: 20001 posIdxInPot: 1 "
     "startTime: 1700000002 overTime: 1700000415 } } } }",
     "page: 1 index: 3 grooveData { cfgId: 3 unlock: true pot { cfgId: 30101 corps { cfgId: 29999 posIdxInPot: 9 "
     "startTime: 1700000002 overTime: -1 } } }"},
    {"G2C_CultureOver",
     "page: 1 index: 1 grooveData { cfgId: 1 unlock: true pot { cfgId: 30101 elfKey: 1 } } changeData { "
     "itemsChange { itemsMap { key: 21001 value { cfgId: 21001 num: 4 } } } "
     "cultureChange { cropDelMap { key: 1 value { cfgId: 20001 posIdxInPot: 1 } } } }",
     "page: 1 index: 6 changeData { cultureChange { cropDelMap { key: 7 value { cfgId: 20001 posIdxInPot: 7 } } } }"},
    {"G2C_CultureLevelUpPot",
     "page: 1 index: 1 grooveData { cfgId: 1 unlock: true pot { cfgId: 30102 elfKey: 1 } } "
     "changeData { itemsChange { itemsMap { key: 10001 value { cfgId: 10001 num: 7 } } } }",
     "page: 1 index: 5 grooveData { cfgId: 5 pot { cfgId: 39999 } }"},
    {"G2C_CultureRemovePot",
     "page: 1 index: 2 grooveData { cfgId: 2 unlock: true } potPutData { curPutNum: 0 begainId: 30101 endId: 30103 } "
     "changeData { itemsChange { itemsMap { key: 500 value { cfgId: 500 num: 5100 } } } }",
     "page: 2 index: 1 grooveData { cfgId: 99 } potPutData { curPutNum: -1 begainId: 39999 endId: 30101 }"},
    {"G2C_CultureQuicken",
     "page: 1 index: 1 grooveData { cfgId: 1 unlock: true pot { cfgId: 30101 elfKey: 1 corps { cfgId: 20001 "
     "posIdxInPot: 1 startTime: 1700000002 overTime: 1700000010 } } } "
     "changeData { itemsChange { itemsMap { key: 503 value { cfgId: 503 num: 4 } } } }",
     "page: 1 index: 4 grooveData { cfgId: 4 unlock: true }"},
    {"G2C_LuckDraw",
     "luckDrawType: 10 changeData { elfsChange { addUpdata { key: 7 value { cfgID: 70101 level: 1 } } } "
     "itemsChange { itemsMap { key: 10001 value { cfgId: 10001 num: 60 } } } handbooksChange { unlockItems: 70101 } } "
     "itemsArr { cfgId: 10001 num: 50 } itemsArr { cfgId: 70101 num: 1 } itemsArr { cfgId: 10001 num: 50 }",
     "luckDrawType: 3 itemsArr { cfgId: 99999 num: 1 } itemsArr { cfgId: 0 num: 0 }"},
    {"G2C_GMCommand",
     "changeData { elfsChange { addUpdata { key: 11 value { cfgID: 70101 level: 15 } } "
     "addUpdata { key: 33 value { cfgID: 70401 level: 2 } } } "
     "mailsChange { mails { key: 4 value { title: \"Seeds\" sender: 2 createTime: 1700000200 invalidTime: 1800000000 "
     "type: 2 content: \"Plant them soon.\" attachments { cfgId: 10002 num: 1 } } } } "
     "itemsChange { itemsMap { key: 10001 value { cfgId: 10001 num: 10 } } } }",
     // Takes away what the views may be showing: an elf in a pot and in a
     // team, the alchemist, a mail, a held material.
     "changeData { elfsChange { del: [1, 22, 11] } mailsChange { deletes: [1, 4] } "
     "itemsChange { itemsMap { key: 10001 value { cfgId: 10001 num: 0 } } } }"},
    {"G2C_HandbookDelNew", "delNewItems: 10001", "delNewItems: [99999, -1]"},
    {"G2C_AchievementAward",
     "changeData { achievementsChange { achievementsMap { key: 2 value { state: 3 value: 5 } } } "
     "itemsChange { itemsMap { key: 501 value { cfgId: 501 num: 60 } } } }",
     "changeData { achievementsChange { achievementsMap { key: 99 value { state: 9 } } } }"},
    {"G2C_ElfLevelUp",
     "elfKey: 11 upLevel: 1 changeData { elfsChange { addUpdata { key: 11 value { cfgID: 70101 level: 16 } } } "
     "itemsChange { itemsMap { key: 500 value { cfgId: 500 num: 4900 } } } }",
     // The elf leveled up is gone by the time its reply arrives.
     "elfKey: 11 upLevel: 1 changeData { elfsChange { del: 11 } }"},
    {"G2C_ElfAwake",
     "elfKey: 11 changeData { elfsChange { addUpdata { key: 11 value { cfgID: 70101 level: 15 awakenStage: 1 } } } }",
     "elfKey: 9999"},
    {"G2C_ElfEvolution",
     "elfKey: 11 beforeCfgID: 70101 afterCfgID: 70102 changeData { itemsChange { itemsMap { key: 504 value { "
     "cfgId: 504 num: 1 } } } elfsChange { addUpdata { key: 11 value { cfgID: 70102 level: 20 awakenStage: 1 } } } }",
     "elfKey: 9999 beforeCfgID: 79999 afterCfgID: 79998"},
    {"G2C_GetPrayData", "pray { days: 3 }", "pray { days: 99 isPrayed: true }"},
    {"G2C_Pray",
     "pray { days: 4 isPrayed: true } changeData { itemsChange { itemsMap { key: 501 value { cfgId: 501 num: 70 } } } }",
     "pray { days: -1 }"},
    {"G2C_GetStudy", "study { cfgIDs: [60001, 60002] canStudyCount: 1 buyStudyCount: 1 nextTime: 1700003600 }",
     "study { cfgIDs: [69999, 0] canStudyCount: -1 nextTime: 0 }"},
    {"G2C_Study",
     "cfgID: 60001 study { cfgIDs: [60002, 60001] canStudyCount: 0 buyStudyCount: 1 nextTime: 1700003600 } "
     "changeData { formulasChange { addUpdata { key: 60001 value { proficiency: 360 highest: 2 useRefiningUID: 11 "
     "refinings { key: 11 value { stage: 4 materials { key: 10001 value: 3 } materials { key: 10005 value: 6 } } } } } } }",
     "cfgID: 69999 study { cfgIDs: [69999] }"},
    {"G2C_StudyRefresh", "study { cfgIDs: [60003, 60001] canStudyCount: 1 buyStudyCount: 1 nextTime: 1700007200 }",
     "study { }"},
    {"G2C_StudyBuyCount",
     "study { cfgIDs: [60002, 60001] canStudyCount: 1 buyStudyCount: 2 nextTime: 1700003600 } "
     "changeData { itemsChange { itemsMap { key: 501 value { cfgId: 501 num: 40 } } } }",
     "study { cfgIDs: [60002] buyStudyCount: 99 }"},
    {"G2C_WorkShopChangeDecorate",
     "scenePartId: 2 decorateId: 80004 changeData { ostrelanChange { level: 5 guideID: 2 "
     "workshopDecorates { key: 1 value: 80001 } workshopDecorates { key: 2 value: 80004 } } }",
     "scenePartId: 9 decorateId: 99999"},
    {"G2C_GetTownData",
     "town { hearsay { hearsayIDs: 1 } } shop { type: 1 openTime: 1699990000 nextTime: 1700090000 "
     "shopGoodses { cfgID: 10 num: 1 discount: 10000 } shopGoodses { cfgID: 30 num: 3 discount: 7500 } }",
     "town { hearsay { hearsayIDs: [999, -1] } } shop { type: 9 shopGoodses { cfgID: 99999 } }"},
    {"G2C_ShopGetData",
     "shop { type: 1 openTime: 1699999000 nextTime: 1700090000 shopGoodses { cfgID: 10 num: 1 discount: 10000 } "
     "shopGoodses { cfgID: 30 num: 3 discount: 7500 } }",
     "shop { type: 1 nextTime: 1700090000 shopGoodses { cfgID: 99999 num: 1 discount: 0 } }"},
    {"G2C_ShopBuy",
     "type: 1 idx: 0 goods { cfgID: 30 num: 3 buyTimes: 1 discount: 7500 } "
     "changeData { itemsChange { itemsMap { key: 500 value { cfgId: 500 num: 4980 } } } }",
     "type: 1 idx: 57 goods { cfgID: 99999 num: 1 buyTimes: 1 }"},
    {"G2C_ShopRefreshGoods",
     "shop { type: 1 openTime: 1699990000 nextTime: 1700176400 shopGoodses { cfgID: 20 num: 1 discount: 10000 } }",
     "shop { type: 3 shopGoodses { cfgID: 99999 } }"},
    {"G2C_GuideRecord", "guideID: 2", "guideID: 999"},
    {"G2C_MailRead",
     "changeData { mailsChange { mails { key: 1 value { title: \"Supplies\" sender: 1 createTime: 1699990300 "
     "invalidTime: 1800000000 type: 2 isRead: true content: \"For the workshop.\" attachments { cfgId: 10001 num: 2 } } } } }",
     "changeData { mailsChange { deletes: [9999, 1] } }"},
    {"G2C_MailReceive",
     "changeData { mailsChange { mails { key: 1 value { title: \"Supplies\" sender: 1 createTime: 1699990300 "
     "invalidTime: 1800000000 type: 2 isRead: true isReceive: true content: \"For the workshop.\" "
     "attachments { cfgId: 10001 num: 2 } } } } itemsChange { itemsMap { key: 10001 value { cfgId: 10001 num: 12 } } } }",
     "changeData { mailsChange { mails { key: 9999 value { cfgID: 99 type: 9 attachments { cfgId: 99999 num: 1 } } } } }"},
    {"G2C_MailDelete", "changeData { mailsChange { deletes: [2] } }", "changeData { mailsChange { deletes: [9999] } }"},
    {"G2C_Checkin",
     "changeData { ostrelanChange { level: 5 guideID: 2 isCheckin: true checkinDays: 4 } "
     "itemsChange { itemsMap { key: 10002 value { cfgId: 10002 num: 8 } } } }",
     "changeData { ostrelanChange { level: 5 guideID: 2 isCheckin: true checkinDays: 99 } }"},
    {"G2C_Gift", "changeData { itemsChange { itemsMap { key: 10003 value { cfgId: 10003 num: 2 } } } }",
     "changeData { itemsChange { itemsMap { key: 99999 value { cfgId: 99999 num: 1 } } } }"},
};

// A failure the server may give to any request.
inline constexpr std::string_view kRefusal = "error { code: 2 message: \"busy\" }";

}  // namespace layer::soak
