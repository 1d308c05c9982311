// The UI manager's construction: registry, instances, dimmer, sequence, frame and alliances.
#include "prepare_require/Base/UIFrame/FramePacker.h"
#include "prepare_require/Base/UIFrame/SequenceDialog.h"
#include "system/CommonView/BlackCurtainLoadingView.h"
#include "system/CommonView/UIMessageChoose.h"
#include "system/CommonView/UIMessageShowDialog.h"
#include "ui/UiFixture.h"

namespace layer::uitest {
namespace {

class UIManagerRegistry : public UiFixture {};

TEST_F(UIManagerRegistry, SevenWindowsAndFiftyThreeDialogsWithTheirPaths) {
    ASSERT_EQ(UIManager::Windows().size(), 7u);
    ASSERT_EQ(UIManager::Dialogs().size(), 53u);
    EXPECT_EQ(ui->GetWindowPath("LoginView"), "prefabs/ui/login/UILogin");
    EXPECT_EQ(ui->GetDialogPath("UIMessageChoose"), "prefabs/ui/common/popup/UITipPopup");
    EXPECT_EQ(ui->GetDialogPath("WorkshopDecorate"), "prefabs/ui/home/view/UI_area_view");
    EXPECT_EQ(ui->GetDialogPath("MailDialog"), "prefabs/ui/youjian/view/mail_mainview");
    EXPECT_EQ(ui->GetDialogPath("NoSuchDialog"), std::nullopt);
    // Every class this build holds has its one instance from construction on.
    EXPECT_NE(UIMessageChoose::Ins, nullptr);
    EXPECT_NE(UIMessageShowDialog::Ins, nullptr);
    EXPECT_NE(BlackCurtainLoadingView::Ins, nullptr);
    EXPECT_NE(ChainA::Ins, nullptr);
    EXPECT_NE(FramePacker::Ins, nullptr);
    ASSERT_NE(DialogBg::Ins, nullptr);
    ASSERT_NE(SequenceDialog::Ins, nullptr);
    EXPECT_EQ(DialogBg::Ins->sceneObject->Path(), "Canvas/LayoutDialog/DialogBg");
    EXPECT_EQ(SequenceDialog::Ins->sceneObject->Path(), "Canvas/LayoutDialog/SequenceDialog");
    EXPECT_EQ(ui->CurWindow, nullptr);
    EXPECT_TRUE(ui->UnBlockCameraMove.empty());
}

TEST_F(UIManagerRegistry, ClassesNotInThisBuildAreNamedOnceAndCannotOpen) {
    // The list shrinks as classes are built, so it is read from the class kit, not spelled here.
    std::string expected;
    std::optional<std::string> missingWindow, missingDialog;
    auto note = [&](const std::string& name, std::optional<std::string>& firstMissing) {
        const ClassRegistry::Entry* e = ClassRegistry::Find(name);
        if (e && e->create) return;
        if (!expected.empty()) expected += ", ";
        expected += name;
        if (!firstMissing) firstMissing = name;
    };
    for (const auto& w : UIManager::Windows()) note(std::string(w.name), missingWindow);
    for (const auto& d : UIManager::Dialogs()) note(std::string(d.name), missingDialog);

    Shutdown();
    Launch(SampleLaunchOptions());
    log.Clear();
    New<UIManager>();
    auto errors = Errors();
    if (expected.empty()) {
        EXPECT_TRUE(errors.empty()) << errors[0];
    } else {
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0], "UIManager: registered classes not in this build, they cannot open: " + expected);
    }
    EXPECT_EQ(errors.empty() ? std::string::npos : errors[0].find("UIMessageChoose"), std::string::npos);
    log.Clear();
    std::vector<std::string> refused;
    if (missingDialog) {
        UIManager::Ins->OpenDialog(*missingDialog);
        refused.push_back("不存在要打开的弹窗. DialogTable: " + *missingDialog);
    }
    if (missingWindow) {
        UIManager::Ins->OpenWindow(*missingWindow);
        refused.push_back("不存在要打开的窗口. name: " + *missingWindow + "; DialogTable: " + *missingWindow + "\n");
    }
    EXPECT_EQ(Errors(), refused);
}

TEST_F(UIManagerRegistry, AlliancesAreSymmetricAndAllWithAll) {
    struct Case {
        std::optional<std::string_view> a, b;
        bool allied;
    };
    for (const Case& c : std::vector<Case>{
             {"ElfSelDialog", "GatherAreaDetailDialog", true},
             {"GatherAreaDetailDialog", "ElfSelDialog", true},
             {"GatherAreaLevelUpDialog", "ElfSelDialog", true},
             {"NurseryDialog", "ElfDetailDialog", true},
             {"ElfDetailDialog", "NurseryDialog", true},
             {"ElfDetailDialog", "ElfSelDialog", false},
             {"WarehouseDialog", "StuffInfoDialog", true},
             {"ItemDisplayShelfDialog", "MailDialog", true},
             {"WarehouseDialog", "CheckinDialog", false},
             {std::nullopt, "StuffInfoDialog", false},
             {"StuffInfoDialog", std::nullopt, false},
         })
        EXPECT_EQ(ui->IsAlliance(c.a, c.b), c.allied) << c.a.value_or("none") << " / " << c.b.value_or("none");
    EXPECT_EQ(UIManager::Alliances().size(), 13u);
}

}  // namespace
}  // namespace layer::uitest
