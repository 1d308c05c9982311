// The view base classes: states across animations, disables and destroys;
// the per-frame hook; the camera-drag count; list cells.
#include "host/Tavu/ScrollList.h"
#include "ui/UiFixture.h"

namespace layer::uitest {
namespace {

using Lines = std::vector<std::string>;

class ViewBase : public UiFixture {};

TEST_F(ViewBase, StatesThroughOpenAndClose) {
    Open("PlainD", "p");
    EXPECT_EQ(PlainD::Ins->ViewState, BaseView::Show);
    EXPECT_EQ(PlainD::Ins->AniState, AniView::Opening);
    EXPECT_FALSE(PlainD::Ins->CanViewOpen());
    Seconds(0.2);
    EXPECT_EQ(PlainD::Ins->AniState, AniView::Normal);
    Close("PlainD");
    EXPECT_EQ(PlainD::Ins->ViewState, BaseView::Hide);
    EXPECT_EQ(PlainD::Ins->AniState, AniView::Closing);
    EXPECT_TRUE(PlainD::Ins->CanViewOpen());  // may open again while its close runs
    Seconds(0.3);
    EXPECT_EQ(PlainD::Ins->ViewState, BaseView::Empty);
    EXPECT_EQ(JournalOf("PlainD"),
              (Lines{"OnShowView:p", "OnPreOpen", "OnAftOpen", "OnHideView:none", "OnPreClose", "OnAftClose"}));
}

TEST_F(ViewBase, DisableDuringTheOpenRunsTheMissedEndOnceOnEnable) {
    Open("PlainD");
    Frames(3);
    PlainD::Ins->sceneObject->SetActive(false);
    EXPECT_EQ(PlainD::Ins->AniState, AniView::Normal);
    PlainD::Ins->sceneObject->SetActive(true);
    EXPECT_EQ(JournalOf("PlainD").back(), "OnAftOpen");
    Seconds(1);
    PlainD::Ins->sceneObject->SetActive(false);
    PlainD::Ins->sceneObject->SetActive(true);
    auto j = JournalOf("PlainD");
    EXPECT_EQ(std::count(j.begin(), j.end(), "OnAftOpen"), 1);
}

TEST_F(ViewBase, InstanceDestroyedDuringItsOpenLeavesNothingForTheNext) {
    Open("PlainD");
    Frames(3);
    PlainD::Ins->sceneObject->Destroy();
    EXPECT_EQ(PlainD::Ins->ViewState, BaseView::Empty);
    Frames(1);
    Open("PlainD");
    PlainD::Ins->sceneObject->SetActive(false);
    PlainD::Ins->sceneObject->SetActive(true);  // its own open was cut: that end runs, no earlier one
    auto j = JournalOf("PlainD");
    EXPECT_EQ(std::count(j.begin(), j.end(), "OnAftOpen"), 1);
}

TEST_F(ViewBase, PerFrameHookRunsUntilTheInstanceIsDestroyed) {
    Open("PlainD");
    Frames(5);
    EXPECT_EQ(PlainD::Ins->updates, 5);
    Close("PlainD");
    Frames(10);
    EXPECT_EQ(PlainD::Ins->updates, 15);  // also while the close plays
    Seconds(1);
    int after = PlainD::Ins->updates;
    Frames(5);
    EXPECT_EQ(PlainD::Ins->updates, after);
}

TEST_F(ViewBase, ReopenDuringTheCloseKeepsOnePerFrameCall) {
    Open("PlainD");
    Seconds(0.2);
    Close("PlainD");
    Open("PlainD");
    int before = PlainD::Ins->updates;
    Frames(6);
    EXPECT_EQ(PlainD::Ins->updates, before + 6);
}

// A dialog lowers the count once: when its instance goes while it is shown,
// or at a close that finds no instance (one opened without a path); a
// further close lowers nothing.
TEST_F(ViewBase, ADialogLowersTheCountOnceWithOrWithoutItsInstance) {
    Open("PlainD");
    EXPECT_EQ(Count(), 1);
    PlainD::Ins->sceneObject->Destroy();
    EXPECT_EQ(Count(), 0);
    EXPECT_TRUE(log.Has(Tavu::LogLevel::Debug, "CameraMoveFlag. add: false; claName: PlainD; DialogOpenCount: 0 "));
    PlainD::Ins->CloseView();
    EXPECT_EQ(Count(), 0);

    ui->DialogPathDic.erase("PlainD");
    Open("PlainD");
    ASSERT_EQ(PlainD::Ins->ViewState, BaseView::Show);
    EXPECT_EQ(Count(), 1);
    log.Clear();
    PlainD::Ins->CloseView();
    EXPECT_EQ(Count(), 0);
    EXPECT_TRUE(log.Has(Tavu::LogLevel::Warning, "View 已经被销毁了；如果是关闭编辑器，请忽略。 PlainD"));
    PlainD::Ins->CloseView();
    EXPECT_EQ(Count(), 0);
    EXPECT_EQ(Errors(), Lines{});
}

TEST_F(ViewBase, MissingPathAndMissingEnvoyAreErrorRecords) {
    ui->DialogPathDic.erase("PlainD");
    Open("PlainD");
    EXPECT_EQ(Errors().front(), "view path == nil");
    // A view bound without a view envoy cannot animate.
    ASSERT_TRUE(Tavu::PrefabCatalogue::LoadText(R"(prefabs { path: "t/ui/noenvoy" binder: "ScriptEnvoy" class_name: "ChainC" })", "t"));
    log.Clear();
    Tavu::PrefabCacheUtil::CreateObjectFromPrefabPathWithParent("t/ui/noenvoy", DefaultSceneObjectInfo::LayoutDialogTrans);
    EXPECT_EQ(Errors(), Lines{"envoy is null. ChainC"});
}

TEST_F(ViewBase, CellHidesAtStartAndPopsInAtTheScheduleAdvanceAfterItsDelay) {
    ASSERT_TRUE(Tavu::PrefabCatalogue::LoadText(
        DialogPrefab("t/ui/cell", "ListCellProbe") +
            R"(prefabs { path: "t/ui/list" children { name: "grid" components: "GridView" cell_prefab: "t/ui/cell" } })",
        "t"));
    Tavu::GameObject* list = Tavu::PrefabCacheUtil::CreateObjectFromPrefabPathWithParent("t/ui/list", DefaultSceneObjectInfo::LayoutViewTrans);
    auto* grid = list->FindChild("grid")->GetComponent<Tavu::ScrollList>();
    grid->listId = 3;
    grid->SetListItemCount(2);
    EXPECT_EQ(JournalOf("ListCellProbe"), (Lines{"cell idx 1 id 3", "cell idx 2 id 3"}));
    auto* now = dynamic_cast<ListCellProbe*>(grid->ShownCell(0));
    auto* later = dynamic_cast<ListCellProbe*>(grid->ShownCell(1));
    ASSERT_TRUE(now && later);
    now->transform->localScale = {2, 2, 2};
    later->activeDelay = 0.5;
    Journal().clear();
    // Start hides both; with no delay the pop-in comes at the schedule's
    // advance in the same frame, after Start.
    Frames(1);
    EXPECT_EQ(now->transform->localScale, (Tavu::Vector3{2, 2, 2}));
    EXPECT_EQ(now->ViewState, BaseView::Show);
    EXPECT_EQ(now->LiveEnvoy()->requests.back().clip, "open");
    EXPECT_EQ(later->transform->localScale, (Tavu::Vector3{0, 0, 0}));
    EXPECT_EQ(later->ViewState, BaseView::Hide);
    Seconds(0.5);
    EXPECT_EQ(later->transform->localScale, (Tavu::Vector3{1, 1, 1}));
    EXPECT_EQ(later->ViewState, BaseView::Show);
}

}  // namespace
}  // namespace layer::uitest
