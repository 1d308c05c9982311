// Result and notice codes of the game. A server reports a request's outcome as
// the `code` of a reply's `error` record (success is 1); the client raises its
// own notices under the same codes. The text of each code is the message table
// row whose `msg_id` is the code.
#pragma once

#include <cstdint>

namespace layer::Enum {

enum class ErrorSign : std::int32_t {
    // Connection and login results.
    error = 0,
    success = 1,
    notFoundChannel = 2,
    notFoundCenter = 3,
    notFoundLogin = 4,
    notFoundGame = 5,
    centerAlreadyIn = 6,
    gameAlreadyIn = 7,
    loginAlreadyIn = 8,
    serverTypeError = 9,
    serverIndexError = 10,
    notSameCenter = 11,
    userAlreadyIn = 12,
    userInitFailed = 13,
    notFoundPlayer = 14,
    playerCreateFailed = 15,
    playerUnverified = 16,
    playerValidationFailed = 17,
    playerAlreadyIn = 18,
    overtime = 21,

    // General game results.
    notFoundData = 800,
    stateError = 801,
    incomplete = 802,
    completed = 803,
    locked = 804,
    unlocked = 805,
    unavailable = 806,
    unableUpgrade = 807,
    typeError = 808,
    maxLimit = 809,
    playerLoadFailed = 810,
    stylePhoneNumber = 811,
    alreadyUsed = 812,

    // Game notices.
    goldLimit = 1000,
    materialLimit = 1001,
    notOpen = 1002,
    confirmChoice = 1003,
    storeLimit = 1004,
    diamondLimit = 1005,
    teamMax = 1006,
    noFairy = 1007,
    busyTeam = 1008,
    busyFairy = 1009,
    exploreFail = 1010,
    receiveFirst = 1011,
    activityNotOpen = 1012,
    beSold = 1013,          // "%s": the gold received
    expandSuccess = 1014,
    addMax = 1015,
    ticketLimit = 1016,
    unlockPlace = 1017,     // choice; "%s": the cost
    destoryPot = 1018,      // choice; "%s": the refund
    maxLvl = 1019,
    lockInfo = 1020,
    noFormula = 1021,
    refreshAlready = 1022,
    buySuccess = 1023,
    alreadySuccess = 1024,
    speedUpMax = 1025,
    unlockLevel = 1026,
    unlockTip = 1027,       // "%s": what was unlocked
    cantComplete = 1028,
    linkDisconnect = 1029,
    linkOverTime = 1030,
    passwordFail = 1031,
    replaceConfirm = 1032,  // choice
    itemDelete = 1033,
    furnitureCoinLimit = 1034,
    formulaLimit = 1035,
    noTimes = 1036,
    cheating = 1037,
    timeRefresh = 1038,     // choice
    lockTip = 1039,         // "%s": the condition
    comingSoon = 1040,
    costTip = 1041,         // choice; "%s": the cost
};

// The code as the wire and the message table carry it.
[[nodiscard]] constexpr std::int32_t Code(ErrorSign sign) { return static_cast<std::int32_t>(sign); }

}  // namespace layer::Enum
