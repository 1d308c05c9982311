// The numbers of every message the client and the servers exchange. Each
// opcode's name is also the name of its message type in the package Veltara
// ("Veltara.G2C_ShopBuy" for 10088). Numbers and names are wire identifiers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// X(name, number) for every opcode, in number order. 10001 to 10102 are request
// and reply pairs (odd request, even reply); 20001 to 20024 are the servers'
// own traffic, which the layer neither sends nor listens for.
#define LAYER_OPCODES(X)                 \
    X(C2A_Login, 10001)                  \
    X(A2C_Login, 10002)                  \
    X(C2L_Enter, 10003)                  \
    X(L2C_Enter, 10004)                  \
    X(C2L_Heartbeat, 10005)              \
    X(L2C_Heartbeat, 10006)              \
    X(C2G_GetEnterData, 10007)           \
    X(G2C_GetEnterData, 10008)           \
    X(C2G_GatherStart, 10009)            \
    X(G2C_GatherStart, 10010)            \
    X(C2G_GatherOver, 10011)             \
    X(G2C_GatherOver, 10012)             \
    X(C2G_GatherAreaLvUp, 10013)         \
    X(G2C_GatherAreaLvUp, 10014)         \
    X(C2G_GatherQuicken, 10015)          \
    X(G2C_GatherQuicken, 10016)          \
    X(C2G_AlchemySelectElf, 10017)       \
    X(G2C_AlchemySelectElf, 10018)       \
    X(C2G_AlchemySelectFormula, 10019)   \
    X(G2C_AlchemySelectFormula, 10020)   \
    X(C2G_AlchemyStart, 10021)           \
    X(G2C_AlchemyStart, 10022)           \
    X(C2G_AlchemyRefining, 10023)        \
    X(G2C_AlchemyRefining, 10024)        \
    X(C2G_TaskAccept, 10025)             \
    X(G2C_TaskAccept, 10026)             \
    X(C2G_TaskAccomplish, 10027)         \
    X(G2C_TaskAccomplish, 10028)         \
    X(C2G_EntrustGetData, 10029)         \
    X(G2C_EntrustGetData, 10030)         \
    X(C2G_EntrustAccomplish, 10031)      \
    X(G2C_EntrustAccomplish, 10032)      \
    X(C2G_EntrustRefuse, 10033)          \
    X(G2C_EntrustRefuse, 10034)          \
    X(C2G_ItemSell, 10035)               \
    X(G2C_ItemSell, 10036)               \
    X(C2G_CultureUnlockGroove, 10037)    \
    X(G2C_CultureUnlockGroove, 10038)    \
    X(C2G_CulturePutPot, 10039)          \
    X(G2C_CulturePutPot, 10040)          \
    X(C2G_CultureSwapPot, 10041)         \
    X(G2C_CultureSwapPot, 10042)         \
    X(C2G_CultureSelectElf, 10043)       \
    X(G2C_CultureSelectElf, 10044)       \
    X(C2G_CultureAddProduction, 10045)   \
    X(G2C_CultureAddProduction, 10046)   \
    X(C2G_CultureOver, 10047)            \
    X(G2C_CultureOver, 10048)            \
    X(C2G_CultureLevelUpPot, 10049)      \
    X(G2C_CultureLevelUpPot, 10050)      \
    X(C2G_CultureRemovePot, 10051)       \
    X(G2C_CultureRemovePot, 10052)       \
    X(C2G_CultureQuicken, 10053)         \
    X(G2C_CultureQuicken, 10054)         \
    X(C2G_LuckDraw, 10055)               \
    X(G2C_LuckDraw, 10056)               \
    X(C2G_GMCommand, 10057)              \
    X(G2C_GMCommand, 10058)              \
    X(C2G_HandbookDelNew, 10059)         \
    X(G2C_HandbookDelNew, 10060)         \
    X(C2G_AchievementAward, 10061)       \
    X(G2C_AchievementAward, 10062)       \
    X(C2G_ElfLevelUp, 10063)             \
    X(G2C_ElfLevelUp, 10064)             \
    X(C2G_ElfAwake, 10065)               \
    X(G2C_ElfAwake, 10066)               \
    X(C2G_ElfEvolution, 10067)           \
    X(G2C_ElfEvolution, 10068)           \
    X(C2G_GetPrayData, 10069)            \
    X(G2C_GetPrayData, 10070)            \
    X(C2G_Pray, 10071)                   \
    X(G2C_Pray, 10072)                   \
    X(C2G_GetStudy, 10073)               \
    X(G2C_GetStudy, 10074)               \
    X(C2G_Study, 10075)                  \
    X(G2C_Study, 10076)                  \
    X(C2G_StudyRefresh, 10077)           \
    X(G2C_StudyRefresh, 10078)           \
    X(C2G_StudyBuyCount, 10079)          \
    X(G2C_StudyBuyCount, 10080)          \
    X(C2G_WorkShopChangeDecorate, 10081) \
    X(G2C_WorkShopChangeDecorate, 10082) \
    X(C2G_GetTownData, 10083)            \
    X(G2C_GetTownData, 10084)            \
    X(C2G_ShopGetData, 10085)            \
    X(G2C_ShopGetData, 10086)            \
    X(C2G_ShopBuy, 10087)                \
    X(G2C_ShopBuy, 10088)                \
    X(C2G_ShopRefreshGoods, 10089)       \
    X(G2C_ShopRefreshGoods, 10090)       \
    X(C2G_GuideRecord, 10091)            \
    X(G2C_GuideRecord, 10092)            \
    X(C2G_MailRead, 10093)               \
    X(G2C_MailRead, 10094)               \
    X(C2G_MailReceive, 10095)            \
    X(G2C_MailReceive, 10096)            \
    X(C2G_MailDelete, 10097)             \
    X(G2C_MailDelete, 10098)             \
    X(C2G_Checkin, 10099)                \
    X(G2C_Checkin, 10100)                \
    X(C2G_Gift, 10101)                   \
    X(G2C_Gift, 10102)                   \
    X(MessageTransfer, 20001)            \
    X(E2A_Connect, 20002)                \
    X(A2E_Connect, 20003)                \
    X(L2E_Connect, 20004)                \
    X(E2L_Connect, 20005)                \
    X(L2G_Connect, 20006)                \
    X(G2L_Connect, 20007)                \
    X(G2E_Connect, 20008)                \
    X(E2G_Connect, 20009)                \
    X(A2E_UserLogin, 20010)              \
    X(E2A_UserLogin, 20011)              \
    X(E2L_UserLogin, 20012)              \
    X(L2G_EnterGame, 20013)              \
    X(G2L_EnterGame, 20014)              \
    X(G2E_EnterCenter, 20015)            \
    X(E2G_EnterCenter, 20016)            \
    X(E2G_KickOut, 20017)                \
    X(C2L_Logout, 20018)                 \
    X(L2G_Logout, 20019)                 \
    X(L2E_Logout, 20020)                 \
    X(G2E_PlayersSaveData, 20021)        \
    X(WriteLog, 20022)                   \
    X(G2E_Gift, 20023)                   \
    X(E2G_Gift, 20024)

namespace layer::Enum {

// The host takes opcodes as unsigned 16-bit numbers; the largest is 20024.
enum class Opcode : std::uint16_t {
#define LAYER_OPCODE_ENUMERATOR(name, number) name = number,
    LAYER_OPCODES(LAYER_OPCODE_ENUMERATOR)
#undef LAYER_OPCODE_ENUMERATOR
};

struct OpcodeEntry {
    std::string_view name;
    Opcode opcode;
};

inline constexpr std::size_t kOpcodeCount = 126;

// The package of every message type; a type's full name is this, ".", the opcode's name.
inline constexpr std::string_view kMessagePackage = "Veltara";

// Every opcode with its name, in number order.
[[nodiscard]] std::span<const OpcodeEntry> OpcodeTable();

// Any integer a caller may pass: numbers outside 16 bits are no opcode either.
[[nodiscard]] bool IsOpcode(std::int64_t number);
[[nodiscard]] std::optional<Opcode> OpcodeFromNumber(std::int64_t number);
[[nodiscard]] std::optional<Opcode> OpcodeFromName(std::string_view name);

// The opcode's name; empty for a value that is no opcode.
[[nodiscard]] std::string_view OpcodeName(Opcode opcode);
// "Veltara." and the opcode's name; empty for a value that is no opcode.
[[nodiscard]] std::string MessageTypeName(Opcode opcode);

[[nodiscard]] constexpr std::uint16_t OpcodeNumber(Opcode opcode) { return static_cast<std::uint16_t>(opcode); }

}  // namespace layer::Enum
