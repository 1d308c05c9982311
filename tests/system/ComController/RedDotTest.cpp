// Notification dots: the counts from the player state, the badge and the bubble.
#include <gtest/gtest.h>

#include <google/protobuf/text_format.h>

#include <string>

#include "client/login.pb.h"
#include "host/DefaultSceneObjectInfo.h"
#include "host/Tavu/PrefabCacheUtil.h"
#include "support/LayerFixture.h"
#include "system/ComController/RedDotController.h"
#include "system/ComController/RedDotWidget.h"
#include "system/ComController/TipDotWidget.h"
#include "system/Data/GameData.h"
#include "util/tavu/TimeUtil.h"
#include "util/tavu/TriggerMgr.h"

namespace layer {
namespace {

using Tavu::LogLevel;

// Seconds, while SyncServerTime takes milliseconds, hence the factor 1000 in SetUp. The records in
// the tests are set around this instant: a gather ends exactly at it, a corps ended one second
// before, and a mail becomes invalid one second after.
constexpr std::int64_t kNow = 1700000000;

bool opened_locally = false;
// Ignores the mail id and gives the same answer for every mail, so a test switches all mails
// between opened and unopened through the flag. SetUp puts the flag back to false.
bool MailOpened(std::int64_t) { return opened_locally; }

class RedDotTest : public LayerFixture {
protected:
    void SetUp() override {
        LayerFixture::SetUp();
        opened_locally = false;
        TimeUtil::SyncServerTime(kNow * 1000);
        // Four of the five prefabs bind a widget. Two badges share function 414 and differ only in
        // the Type text, one badge has no ID at all, and the last prefab has no binder, so that
        // creating a bubble from it must fail.
        ASSERT_TRUE(Tavu::PrefabCatalogue::LoadText(
            "prefabs { path: \"t/badge\" binder: \"ScriptEnvoy\" class_name: \"RedDotWidget\""
            " tuning { key: \"ID\" value: \"414\" } children { name: \"text\" components: \"UIText\" } }\n"
            "prefabs { path: \"t/badge_typed\" binder: \"ScriptEnvoy\" class_name: \"RedDotWidget\""
            " tuning { key: \"ID\" value: \"414\" } tuning { key: \"Type\" value: \"!\" } }\n"
            "prefabs { path: \"t/badge_none\" binder: \"ScriptEnvoy\" class_name: \"RedDotWidget\" }\n"
            "prefabs { path: \"t/bubble\" binder: \"ScriptEnvoy\" class_name: \"TipDotWidget\" }\n"
            "prefabs { path: \"t/not_a_bubble\" }\n",
            "red dot tests"));
    }
    // Takes the enter data as protobuf text and hands it to the player. Records given in a later
    // call are added to those already there: a test that sends only achievement 4 still counts
    // achievement 6 from the call before. A failed ASSERT leaves this helper only, not the calling
    // test.
    static void Apply(const std::string& text) {
        Veltara::G2C_GetEnterData enter;
        ASSERT_TRUE(google::protobuf::TextFormat::ParseFromString(text, &enter)) << text;
        GameData::Player->ApplyEnterData(enter);
    }
    static Tavu::GameObject* Make(const std::string& path) {
        return Tavu::PrefabCacheUtil::CreateObjectFromPrefabPathWithParent(path, DefaultSceneObjectInfo::LayoutViewTrans);
    }
    // The widget is not a component itself. It is the script object held by the ScriptEnvoy
    // component, so it is reached through that and cast to its class.
    static RedDotWidget* Badge(Tavu::GameObject* g) {
        return dynamic_cast<RedDotWidget*>(g->GetComponent<Tavu::ScriptEnvoy>()->ScriptObj());
    }
};

TEST_F(RedDotTest, CountsFollowThePlayerStateByFunction) {
    // Before the enter data: only the check-in is due, and the entrust boards always count.
    for (auto [func, n] : {std::pair{0, 0}, {401, 1}, {410, 1}, {414, 0}, {406, 0}, {407, 0}, {415, 0}, {416, 1},
                           {420, 0}, {402, 0}})
        EXPECT_EQ(RedDotController::GetDotNum(func), n) << func;

    Apply(R"pb(
        ostrelan { level: 3 isCheckin: true }
        achievements { achievementsMap { key: 1 value { state: 1 value: 5 } }
                       achievementsMap { key: 2 value { state: 1 value: 99 } }
                       achievementsMap { key: 4 value { state: 1 value: 10 } }
                       achievementsMap { key: 6 value { state: 1 value: 10 } }
                       achievementsMap { key: 7 value { state: 1 value: 3 } } }
        gathers { areaMap { key: 1 value { type: 1 cfgId: 1 startTime: 1699990000 overTime: 1700000000 } } }
        handbooks { handbooksMap { key: 80001 value { isNew: false } } handbooksMap { key: 80002 value { isNew: true } } }
        mails { mails { key: 11 value { invalidTime: 1700000001 isRead: false } } }
        cultures { groovesMap { key: 2 value { cfgId: 2 unlock: true pot { cfgId: 30101
            corps { cfgId: 20001 posIdxInPot: 1 startTime: 1699990000 overTime: 1699999999 } } } } }
    )pb");
    // Achievement 2 is claimable but not shown: achievement 1 of its chain is still open.
    EXPECT_EQ(RedDotController::GetDotNum(414), 3);
    // These three functions gave 0 before the enter data, so each 1 comes from the records applied
    // above.
    EXPECT_EQ(RedDotController::GetDotNum(406), 1);
    EXPECT_EQ(RedDotController::GetDotNum(407), 1);
    EXPECT_EQ(RedDotController::GetDotNum(415), 1);
    // Gave 1 before the enter data; isCheckin: true takes it away.
    EXPECT_EQ(RedDotController::GetDotNum(416), 0);
    // Cleared here so that the error check below covers the mail counts alone.
    log.Clear();
    EXPECT_EQ(RedDotController::GetDotNum(420), 1);
    EXPECT_EQ(RedDotController::GetDotNum(420), 1);
    // The mail service's read test, connected at load: outside the mailbox no mail counts as opened.
    EXPECT_EQ(log.Messages(LogLevel::Error).size(), 0u);
    RedDotController::SetMailReadTest(&MailOpened);
    opened_locally = true;
    // The record still says isRead: false, but the connected test reports the mail as opened, and
    // that is enough to drop it from the count.
    EXPECT_EQ(RedDotController::GetDotNum(420), 0);
    // Set back first, so that the 0 after the clock moves can only come from the expiry: the
    // server second then equals invalidTime.
    opened_locally = false;
    // Expired at the server second now: no longer new.
    TimeUtil::SyncServerTime((kNow + 1) * 1000);
    EXPECT_EQ(RedDotController::GetDotNum(420), 0);
}

// The achievements are applied before the badges are made, so the first count is there when Start
// runs in the first frame.
TEST_F(RedDotTest, TheBadgeShowsItsCountOrItsTextAndRefreshesOnItsOwnEvent) {
    Apply(R"pb(achievements { achievementsMap { key: 6 value { state: 1 value: 10 } }
                             achievementsMap { key: 4 value { state: 1 value: 1 } } })pb");
    Tavu::GameObject* plain = Make("t/badge");
    Tavu::GameObject* typed = Make("t/badge_typed");
    Tavu::GameObject* none = Make("t/badge_none");
    Frames(1);  // Start
    // Achievement 6 at value 10 counts and achievement 4 at value 1 does not, which gives 1. The
    // badge with a Type shows that text in place of the number, and the badge without an ID hides
    // itself.
    EXPECT_EQ(Badge(plain)->text->text, "1");
    EXPECT_TRUE(plain->activeSelf());
    EXPECT_EQ(Badge(typed)->text->text, "!");
    EXPECT_FALSE(none->activeSelf());

    // A second achievement becomes claimable: its record fires the event for the handbook.
    Apply(R"pb(achievements { achievementsMap { key: 4 value { state: 1 value: 10 } } })pb");
    // No frame runs between Apply and this check, so the refresh must happen inside Apply, while
    // the event is being fired.
    EXPECT_EQ(Badge(plain)->text->text, "2");
    // An event for another function changes nothing.
    Apply(R"pb(achievements { achievementsMap { key: 4 value { state: 1 value: 1 } }
                             achievementsMap { key: 6 value { state: 1 value: 1 } } })pb");
    // Both achievements are back at value 1 and the count is 0. The badge then deactivates its
    // object and empties its text; a fixed Type text does not keep a badge visible either.
    EXPECT_FALSE(plain->activeSelf());
    EXPECT_FALSE(typed->activeSelf());
    EXPECT_EQ(Badge(plain)->text->text, "");
    // A destroyed badge stops listening.
    const std::size_t listeners = TriggerMgr::ListOf(210)->size();
    plain->Destroy();
    // The badge was already hidden when the listeners were counted, yet destroying it takes one
    // off the list: hiding does not end the listening, only destroying does.
    EXPECT_EQ(TriggerMgr::ListOf(210)->size(), listeners - 1);
}

// Function 407 gives 0 and 401 gives 1 without any enter data, so changing the ID is enough to
// turn the bubble from hidden to shown.
TEST_F(RedDotTest, TheBubblePollsOnceASecondShownOrHidden) {
    Tavu::GameObject* holder = Tavu::GameObject::Create("holder", DefaultSceneObjectInfo::LayoutViewTrans->gameObject()).get();
    TipDotWidget* bubble = TipDotWidget::Create("t/bubble", holder->transform(), 407);
    ASSERT_NE(bubble, nullptr);
    EXPECT_EQ(bubble->sceneObject->parent(), holder);
    EXPECT_EQ(bubble->ID, 407);
    Frames(1);
    EXPECT_FALSE(bubble->sceneObject->activeSelf());
    // Writing the ID refreshes nothing by itself; the bubble takes it up at its next poll. Thirty
    // frames fall short of that poll and sixty-one pass it. The object is inactive all this time,
    // so the poll must not depend on the object being active.
    bubble->ID = 401;
    Frames(30);
    EXPECT_FALSE(bubble->sceneObject->activeSelf());
    Frames(31);
    EXPECT_TRUE(bubble->sceneObject->activeSelf());

    log.Clear();
    // A prefab without the widget gives null and one error that names the path. The log is cleared
    // first because the whole list of errors is compared.
    EXPECT_EQ(TipDotWidget::Create("t/not_a_bubble", holder->transform(), 401), nullptr);
    EXPECT_EQ(log.Messages(LogLevel::Error), (std::vector<std::string>{"TipDotWidget.Create: the prefab binds no TipDotWidget: t/not_a_bubble"}));
}

}  // namespace
}  // namespace layer
