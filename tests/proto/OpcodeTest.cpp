/*
 * Holds the opcode table and its lookup functions against a second, spelled-out list of names and
 * numbers, so that a renamed, renumbered, missing or moved opcode fails here. kWireOpcodes is that
 * list: the first test walks it beside the table by index and takes each entry from name to number
 * and back. The other tests look at the table as a whole: unique entries, the pairing of requests
 * with replies, and input that must find nothing. They only read shared constants, so they can run
 * in any order.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "util/tavu/enum/Opcode.h"

namespace layer {
namespace {

using Enum::Opcode;

// The wire list as the servers know it: every name with its number.
const std::vector<std::pair<std::string, int>> kWireOpcodes = {
    {"C2A_Login", 10001},
    {"A2C_Login", 10002},
    {"C2L_Enter", 10003},
    {"L2C_Enter", 10004},
    {"C2L_Heartbeat", 10005},
    {"L2C_Heartbeat", 10006},
    {"C2G_GetEnterData", 10007},
    {"G2C_GetEnterData", 10008},
    {"C2G_GatherStart", 10009},
    {"G2C_GatherStart", 10010},
    {"C2G_GatherOver", 10011},
    {"G2C_GatherOver", 10012},
    {"C2G_GatherAreaLvUp", 10013},
    {"G2C_GatherAreaLvUp", 10014},
    {"C2G_GatherQuicken", 10015},
    {"G2C_GatherQuicken", 10016},
    {"C2G_AlchemySelectElf", 10017},
    {"G2C_AlchemySelectElf", 10018},
    {"C2G_AlchemySelectFormula", 10019},
    {"G2C_AlchemySelectFormula", 10020},
    {"C2G_AlchemyStart", 10021},
    {"G2C_AlchemyStart", 10022},
    {"C2G_AlchemyRefining", 10023},
    {"G2C_AlchemyRefining", 10024},
    {"C2G_TaskAccept", 10025},
    {"G2C_TaskAccept", 10026},
    {"C2G_TaskAccomplish", 10027},
    {"G2C_TaskAccomplish", 10028},
    {"C2G_EntrustGetData", 10029},
    {"G2C_EntrustGetData", 10030},
    {"C2G_EntrustAccomplish", 10031},
    {"G2C_EntrustAccomplish", 10032},
    {"C2G_EntrustRefuse", 10033},
    {"G2C_EntrustRefuse", 10034},
    {"C2G_ItemSell", 10035},
    {"G2C_ItemSell", 10036},
    {"C2G_CultureUnlockGroove", 10037},
    {"G2C_CultureUnlockGroove", 10038},
    {"C2G_CulturePutPot", 10039},
    {"G2C_CulturePutPot", 10040},
    {"C2G_CultureSwapPot", 10041},
    {"G2C_CultureSwapPot", 10042},
    {"C2G_CultureSelectElf", 10043},
    {"G2C_CultureSelectElf", 10044},
    {"C2G_CultureAddProduction", 10045},
    {"G2C_CultureAddProduction", 10046},
    {"C2G_CultureOver", 10047},
    {"G2C_CultureOver", 10048},
    {"C2G_CultureLevelUpPot", 10049},
    {"G2C_CultureLevelUpPot", 10050},
    {"C2G_CultureRemovePot", 10051},
    {"G2C_CultureRemovePot", 10052},
    {"C2G_CultureQuicken", 10053},
    {"G2C_CultureQuicken", 10054},
    {"C2G_LuckDraw", 10055},
    {"G2C_LuckDraw", 10056},
    {"C2G_GMCommand", 10057},
    {"G2C_GMCommand", 10058},
    {"C2G_HandbookDelNew", 10059},
    {"G2C_HandbookDelNew", 10060},
    {"C2G_AchievementAward", 10061},
    {"G2C_AchievementAward", 10062},
    {"C2G_ElfLevelUp", 10063},
    {"G2C_ElfLevelUp", 10064},
    {"C2G_ElfAwake", 10065},
    {"G2C_ElfAwake", 10066},
    {"C2G_ElfEvolution", 10067},
    {"G2C_ElfEvolution", 10068},
    {"C2G_GetPrayData", 10069},
    {"G2C_GetPrayData", 10070},
    {"C2G_Pray", 10071},
    {"G2C_Pray", 10072},
    {"C2G_GetStudy", 10073},
    {"G2C_GetStudy", 10074},
    {"C2G_Study", 10075},
    {"G2C_Study", 10076},
    {"C2G_StudyRefresh", 10077},
    {"G2C_StudyRefresh", 10078},
    {"C2G_StudyBuyCount", 10079},
    {"G2C_StudyBuyCount", 10080},
    {"C2G_WorkShopChangeDecorate", 10081},
    {"G2C_WorkShopChangeDecorate", 10082},
    {"C2G_GetTownData", 10083},
    {"G2C_GetTownData", 10084},
    {"C2G_ShopGetData", 10085},
    {"G2C_ShopGetData", 10086},
    {"C2G_ShopBuy", 10087},
    {"G2C_ShopBuy", 10088},
    {"C2G_ShopRefreshGoods", 10089},
    {"G2C_ShopRefreshGoods", 10090},
    {"C2G_GuideRecord", 10091},
    {"G2C_GuideRecord", 10092},
    {"C2G_MailRead", 10093},
    {"G2C_MailRead", 10094},
    {"C2G_MailReceive", 10095},
    {"G2C_MailReceive", 10096},
    {"C2G_MailDelete", 10097},
    {"G2C_MailDelete", 10098},
    {"C2G_Checkin", 10099},
    {"G2C_Checkin", 10100},
    {"C2G_Gift", 10101},
    {"G2C_Gift", 10102},
    {"MessageTransfer", 20001},
    {"E2A_Connect", 20002},
    {"A2E_Connect", 20003},
    {"L2E_Connect", 20004},
    {"E2L_Connect", 20005},
    {"L2G_Connect", 20006},
    {"G2L_Connect", 20007},
    {"G2E_Connect", 20008},
    {"E2G_Connect", 20009},
    {"A2E_UserLogin", 20010},
    {"E2A_UserLogin", 20011},
    {"E2L_UserLogin", 20012},
    {"L2G_EnterGame", 20013},
    {"G2L_EnterGame", 20014},
    {"G2E_EnterCenter", 20015},
    {"E2G_EnterCenter", 20016},
    {"E2G_KickOut", 20017},
    {"C2L_Logout", 20018},
    {"L2G_Logout", 20019},
    {"L2E_Logout", 20020},
    {"G2E_PlayersSaveData", 20021},
    {"WriteLog", 20022},
    {"G2E_Gift", 20023},
    {"E2G_Gift", 20024},
};

TEST(Opcode, TableHoldsEveryWireNameWithItsNumberInOrder) {
    auto table = Enum::OpcodeTable();
    // Must stop the test on a mismatch: the loop below takes its bound from the table but also
    // indexes kWireOpcodes, and a longer table would read past the end of that vector.
    ASSERT_EQ(table.size(), kWireOpcodes.size());
    // 102 client numbers (10001 to 10102) and 24 server numbers (20001 to 20024) make 126 entries.
    ASSERT_EQ(table.size(), Enum::kOpcodeCount);
    for (std::size_t i = 0; i < table.size(); ++i) {
        const auto& [name, number] = kWireOpcodes[i];
        SCOPED_TRACE(name);
        EXPECT_EQ(table[i].name, name);
        EXPECT_EQ(Enum::OpcodeNumber(table[i].opcode), number);
        // Both lookups give an optional, and an empty one equals no opcode, so a failed lookup
        // shows up as a plain mismatch without being dereferenced.
        EXPECT_EQ(Enum::OpcodeFromName(name), table[i].opcode);
        EXPECT_EQ(Enum::OpcodeFromNumber(number), table[i].opcode);
        EXPECT_EQ(Enum::OpcodeName(table[i].opcode), name);
        // The message type is the opcode name behind the package name: C2G_ShopBuy gives
        // Veltara.C2G_ShopBuy.
        EXPECT_EQ(Enum::MessageTypeName(table[i].opcode), "Veltara." + name);
    }
}

// The side-by-side test would accept a duplicate that stood in both lists; this one looks at the
// table alone.
TEST(Opcode, NoTwoOpcodesShareANumberOrAName) {
    std::set<int> numbers;
    std::set<std::string_view> names;
    for (const auto& e : Enum::OpcodeTable()) {
        // insert reports false in second when the value was there before, so the name printed is
        // that of the later of the two entries.
        EXPECT_TRUE(numbers.insert(Enum::OpcodeNumber(e.opcode)).second) << e.name;
        EXPECT_TRUE(names.insert(e.name).second) << e.name;
    }
}

// The letters around the 2 swapped: C2G_ShopBuy -> G2C_ShopBuy.
std::string SwapEnds(std::string_view name) {
    std::string s(name);
    // The length is tested first so that s[1] and s[2] exist. A name with no 2 in second place,
    // such as MessageTransfer, comes back as it was.
    if (s.size() > 3 && s[1] == '2') std::swap(s[0], s[2]);
    return s;
}

TEST(Opcode, RequestsAreOddAndTheirRepliesFollowWithSwappedLetters) {
    int pairs = 0;
    // Steps over the odd numbers and takes each reply from n + 1, so 10101 is the last request and
    // 10102 the last reply.
    for (int n = 10001; n <= 10101; n += 2) {
        auto request = Enum::OpcodeFromNumber(n);
        auto reply = Enum::OpcodeFromNumber(n + 1);
        // Both optionals are dereferenced below, so a gap in the block has to end the test here.
        ASSERT_TRUE(request && reply) << n;
        std::string_view requestName = Enum::OpcodeName(*request);
        SCOPED_TRACE(std::string(requestName));
        // The first letter is checked on its own because the swap below would also hold for a pair
        // numbered the wrong way round, G2C before C2G.
        EXPECT_EQ(requestName[0], 'C');
        EXPECT_EQ(Enum::OpcodeName(*reply), SwapEnds(requestName));
        ++pairs;
    }
    // (10101 - 10001) / 2 + 1 = 51; a change to the loop bounds that skips pairs is caught here.
    EXPECT_EQ(pairs, 51);
    // The game-server pairs from 10007 on.
    for (int n = 10007; n <= 10101; n += 2)
        EXPECT_EQ(Enum::OpcodeName(*Enum::OpcodeFromNumber(n)).substr(0, 4), "C2G_") << n;
}

TEST(Opcode, NumbersOutsideTheTwoBlocksAreNoOpcode) {
    // Takes the neighbours of both blocks, then numbers that are valid only once cut short: 65536
    // + 10001 keeps 10001 in its low 16 bits and 0x100000000 + 10002 keeps 10002 in its low 32. A
    // lookup that narrowed its argument before the range check would accept them.
    for (std::int64_t n : {std::int64_t{-1}, std::int64_t{0}, std::int64_t{9999}, std::int64_t{10000},
                           std::int64_t{10103}, std::int64_t{19999}, std::int64_t{20000}, std::int64_t{20025},
                           std::int64_t{65535}, std::int64_t{65536 + 10001}, std::int64_t{0x100000000LL + 10002}}) {
        EXPECT_FALSE(Enum::IsOpcode(n)) << n;
        EXPECT_FALSE(Enum::OpcodeFromNumber(n).has_value()) << n;
    }
    // Every 16-bit number is an opcode exactly when the table holds it.
    std::set<int> listed;
    for (const auto& [name, number] : kWireOpcodes) listed.insert(number);
    // Asserts rather than expects, so a broken lookup stops at the first wrong number and does not
    // print thousands of failures.
    for (int n = 0; n <= 0xFFFF; ++n) ASSERT_EQ(Enum::IsOpcode(n), listed.count(n) == 1) << n;
}

TEST(Opcode, UnknownNamesAndValuesGiveNothing) {
    EXPECT_FALSE(Enum::OpcodeFromName("C2G_Nothing").has_value());
    EXPECT_FALSE(Enum::OpcodeFromName("").has_value());
    // Names match by exact case.
    EXPECT_FALSE(Enum::OpcodeFromName("c2g_shopbuy").has_value());
    // The lookup takes the bare opcode name; the qualified form that MessageTypeName returns is
    // not accepted back.
    EXPECT_FALSE(Enum::OpcodeFromName("Veltara.C2G_ShopBuy").has_value());
    // A cast can make an Opcode that has no enumerator, for instance from a number that was never
    // checked.
    auto stray = static_cast<Opcode>(9999);
    EXPECT_EQ(Enum::OpcodeName(stray), "");
    // The result is wholly empty, not the package prefix with nothing behind it.
    EXPECT_EQ(Enum::MessageTypeName(stray), "");
}

}  // namespace
}  // namespace layer
