// The item-access dialog: the item, its ways, the heights, and the go-to.
#include "cfg_msg/func.pb.h"
#include "cfg_msg/item.pb.h"
#include "config_tables/cfg.h"
#include "system/CommonView/UIItemAccessDialog.h"
#include "system/Items/ItemsFixture.h"
#include "util/tavu/TriggerMgr.h"

namespace layer::itemstest {
namespace {

// Opens the item-access dialog through the UI manager and reads it back through its singleton
// after one frame. OnJumpBegin records how long the dialog chain is when the jump trigger fires,
// which lets a test check the order of steps inside a single click.
class ItemAccess : public ItemsFixture {
protected:
    UIItemAccessDialog* Open(std::int32_t id) {
        ui->OpenDialog<UIItemAccessDialog>(ViewArgs::Of(UIItemAccessDialog::Args{id}));
        Frames(1);  // filled at its first frame
        return UIItemAccessDialog::Ins;
    }
    // Goes from text to message to bytes, so the rows pass through the table's own LoadBytes. A
    // failed ASSERT returns from this helper alone, not from the calling test.
    static void ReplaceItems(const std::string& text) {
        cfg_gen::item_list list;
        ASSERT_TRUE(google::protobuf::TextFormat::ParseFromString(text, &list));
        ASSERT_TRUE(_cfg.item.LoadBytes(list.SerializeAsString(), "fixture"));
    }
    [[nodiscard]] static int Visible(const UIItemAccessDialog* d) {
        int n = 0;
        for (const auto& w : d->ways) n += w->activeSelf();
        return n;
    }
public:
    // Public because a test body is a class derived from ItemAccess, and C++ does not let it form
    // &ItemAccess::OnJumpBegin for a protected member.
    void OnJumpBegin(const Values&) { chainAtJump.push_back(static_cast<int>(ui->ChainDialogLink.size())); }
    std::vector<int> chainAtJump;
};

TEST_F(ItemAccess, RowsFollowTheWaysAndEachHiddenRowShortensThePanels) {
    ReplaceItems(R"(datas { ID: 1 name: "Four" type_desc: "T" item_type: 2 systemId: [400, 401, 402, 403] }
                   datas { ID: 2 name: "None" item_type: 2 }
                   datas { ID: 3 name: "One" item_type: 2 systemId: [405] } count: 3)");
    Hold(3, 5);
    struct Case {
        std::int32_t id;
        int rows;
        double base, access;
    };
    // Each hidden row takes 100 off both panels: three rows give 620 and 320, one row gives 420
    // and 120, none gives 320 and 20. Item 1 has four ways but shows three rows.
    for (const Case& c : std::vector<Case>{{1, 3, 620, 320}, {2, 0, 320, 20}, {3, 1, 420, 120}}) {
        UIItemAccessDialog* d = Open(c.id);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(Visible(d), c.rows) << c.id;
        EXPECT_EQ(d->rt_base->sizeDelta.y, c.base) << c.id;
        EXPECT_EQ(d->rt_access->sizeDelta.y, c.access) << c.id;
        ui->CloseDialog<UIItemAccessDialog>();
        // Gives the close time to finish before the next case opens the same dialog.
        Seconds(0.5);
    }
    UIItemAccessDialog* d = Open(3);
    EXPECT_EQ(d->text_name->text, _cfg.get_item(3)->name());
    EXPECT_EQ(d->Card()->count->text, "5");
    EXPECT_EQ(d->Way(0)->GotoID, 405);
    EXPECT_EQ(d->Way(0)->text_name->text, _cfg.get_func(405)->name());
}

TEST_F(ItemAccess, GoToClosesFiresJumpBeginClearsTheChainThenJumps) {
    TriggerMgr::AddTrigger(Enum::TriggerMgr::JumpToBegin, TriggerMgr::Callback::Bind<&ItemAccess::OnJumpBegin>(this));
    // Puts one entry in the chain. Without it the chain would be empty before and after the jump,
    // and the order could not be seen.
    ui->OpenDialog("UIMessageChoose", ViewArgs::Of(std::string("x")));
    ASSERT_EQ(ui->ChainDialogLink.size(), 1u);
    UIItemAccessDialog* d = Open(500);  // ways 406 and 401
    ASSERT_EQ(Visible(d), 2);
    // Drops earlier records, so the warning found below must come from the click.
    log.Clear();
    // Index 1 is the second way, 401, which is the id the logged jump must carry.
    ASSERT_TRUE(d->Way(1)->btn_goto->Click());  // not held back by the open clip
    EXPECT_EQ(chainAtJump, std::vector<int>{1});  // the trigger comes before the chain is cleared
    EXPECT_TRUE(ui->ChainDialogLink.empty());
    const auto warnings = log.Messages(Tavu::LogLevel::Warning);
    EXPECT_NE(std::find(warnings.begin(), warnings.end(), "JumpToFunc: 401"), warnings.end());
    Seconds(0.5);
    EXPECT_EQ(UIItemAccessDialog::Ins->sceneObject, nullptr);
    // The trigger is bound to this fixture object, so it is removed before the object is
    // destroyed.
    TriggerMgr::RemoveTriggerByTarget(this);
}

// The missing row is reported in one error and filling stops there: the name stays empty and the
// three rows keep their initial active state.
TEST_F(ItemAccess, AnItemWithoutARowFillsNothing) {
    UIItemAccessDialog* d = Open(424242);
    EXPECT_EQ(d->text_name->text, "");
    EXPECT_EQ(Visible(d), 3);  // left as laid out
    EXPECT_EQ(Errors(), Lines{"_cfg.item not exists 424242"});
}

}  // namespace
}  // namespace layer::itemstest
