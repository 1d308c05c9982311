// The UI manager's construction: registry, instances, dimmer, sequence, frame and alliances.
#include <algorithm>

#include "prepare_require/Base/UIFrame/FramePacker.h"
#include "prepare_require/Base/UIFrame/SequenceDialog.h"
#include "prepare_require/ModuleLoader.h"
#include "prepare_require/init.h"
#include "system/CommonView/BlackCurtainLoadingView.h"
#include "system/CommonView/UIMessageChoose.h"
#include "system/CommonView/UIMessageShowDialog.h"
#include "ui/UiFixture.h"

namespace layer::uitest {
namespace {

class UIManagerRegistry : public UiFixture {};

// Windows() and Dialogs() are static tables. By now the fixture has added two window and eight
// dialog paths to the manager, and the sizes must still be 7 and 53, so these numbers change only
// with the tables themselves.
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

TEST_F(UIManagerRegistry, EveryRegisteredClassAndPreloadModuleIsBuilt) {
    // Names are gathered instead of asserted one by one, so a single failure prints every class
    // that cannot be built.
    std::vector<std::string> unbuilt;
    for (const auto* table : {&UIManager::Windows(), &UIManager::Dialogs()})
        for (const auto& r : *table) {
            const ClassRegistry::Entry* e = ClassRegistry::Find(r.name);
            // An entry without a create function counts as unbuilt too: the name would be found,
            // but no instance could be made from it.
            if (!e || !e->create) unbuilt.emplace_back(r.name);
        }
    EXPECT_EQ(unbuilt, std::vector<std::string>{});

    // Both module lists are compared with what the loader knows by exact path, so a module listed
    // under a changed path shows up in absent.
    const std::vector<std::string> known = ModuleLoader::KnownModules();
    std::vector<std::string> absent;
    for (const auto* list : {&FoundationModules(), &PreloadModules()})
        for (auto path : *list)
            if (std::find(known.begin(), known.end(), path) == known.end()) absent.emplace_back(path);
    EXPECT_EQ(absent, std::vector<std::string>{});

    // A fresh start-up names neither, and every registered class has its instance.
    Shutdown();
    // Cleared after Shutdown and before Launch, so the scan below sees the records of the second
    // start-up and none from the fixture's own. The member ui was set in SetUp and is not renewed
    // here, which is why the calls further down go through UIManager::Ins.
    log.Clear();
    Launch(SampleLaunchOptions());
    New<UIManager>();
    // Records of every level are searched, not only errors, and the text is matched as a
    // substring, so the message may carry any class or module name around it.
    for (const auto& r : log.records) {
        EXPECT_EQ(r.text.find("not in this build"), std::string::npos) << r.Message();
    }
    for (const auto* table : {&UIManager::Windows(), &UIManager::Dialogs()})
        for (const auto& r : *table) EXPECT_NE(InsOfClass(r.name), nullptr) << r.name;

    // A name the registry does not hold is still refused by name.
    log.Clear();
    // The dialog comes first because Errors() is compared in the order of logging. The two
    // messages also differ in form: the window's repeats the name and ends in a newline.
    UIManager::Ins->OpenDialog("NoSuchDialog");
    UIManager::Ins->OpenWindow("NoSuchWindow");
    EXPECT_EQ(Errors(), (std::vector<std::string>{"不存在要打开的弹窗. DialogTable: NoSuchDialog",
                                                  "不存在要打开的窗口. name: NoSuchWindow; DialogTable: NoSuchWindow\n"}));
}

TEST_F(UIManagerRegistry, AlliancesAreSymmetricAndAllWithAll) {
    // The names are optional so that a row can stand for a missing dialog on either side.
    struct Case {
        std::optional<std::string_view> a, b;
        bool allied;
    };
    // Several pairs appear in both orders to check symmetry, such as NurseryDialog with
    // ElfDetailDialog. A missing name gives false on either side, even opposite StuffInfoDialog,
    // which is allied with WarehouseDialog.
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
