// Boots the layer as the host does, with the framework's catalogue and the
// probe views' prefabs, makes the UI manager and registers the probe views
// with it. Frames are 1/60 s.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "host/DefaultSceneObjectInfo.h"
#include "host/Tavu/DialogMgr.h"
#include "host/Tavu/GameObject.h"
#include "host/Tavu/PrefabCacheUtil.h"
#include "host/Tavu/QZ.h"
#include "host/Tavu/Tween.h"
#include "prepare_require/Base/UIFrame/CameraDragBlock.h"
#include "prepare_require/Base/UIFrame/DialogBg.h"
#include "prepare_require/Base/UIFrame/UIManager.h"
#include "support/LayerFixture.h"
#include "ui/UiTestViews.h"

namespace layer::uitest {

constexpr double kFrame = 1.0 / 60;

// Open 0.2 s (12 frames), close 0.3 s (18), LoseFocus and RegainFocus 0.1 s (6).
inline std::string DialogPrefab(std::string_view path, std::string_view cls) {
    // Yields one complete prefab record ending in a newline, so results can be joined into one
    // catalogue text. Path and class are pasted in unescaped and must hold no quote or backslash.
    // The child has to be called "btn", the name under which the probes bind their button.
    return "prefabs { path: \"" + std::string(path) + "\" binder: \"ViewEnvoy\" class_name: \"" + std::string(cls) +
           "\" bg_alpha: 0.5 children { name: \"btn\" components: \"Button\" }"
           " clips { name: \"open\" length: 0.2 } clips { name: \"close\" length: 0.3 }"
           " clips { name: \"LoseFocus\" length: 0.1 } clips { name: \"RegainFocus\" length: 0.1 } }\n";
}

class UiFixture : public LayerFixture {
protected:
    void SetUp() override {
        LayerFixture::SetUp();
        std::string text;
        // The pairs here are path then class; the two lists further down are class then path.
        // TopProbe gets a prefab but no window or dialog path, since FramedProbe asks for it by
        // its prefab path.
        for (auto [path, cls] : std::initializer_list<std::pair<std::string_view, std::string_view>>{
                 {"t/ui/winA", "WindowA"}, {"t/ui/winB", "WindowB"}, {"t/ui/plain", "PlainD"}, {"t/ui/a", "ChainA"},
                 {"t/ui/b", "ChainB"}, {"t/ui/c", "ChainC"}, {"t/ui/ally", "AllyAll"}, {"t/ui/x", "PairX"},
                 {"t/ui/y", "PairY"}, {"t/ui/framed", "FramedProbe"}, {"t/ui/top", "TopProbe"}})
            text += DialogPrefab(path, cls);
        // A fatal failure here leaves SetUp with ui still null, and the test framework then skips
        // the test body.
        ASSERT_TRUE(Tavu::PrefabCatalogue::LoadText(text, "ui tests"));
        New<UIManager>();
        ui = UIManager::Ins;
        for (auto [cls, path] : std::initializer_list<std::pair<std::string_view, std::string_view>>{
                 {"WindowA", "t/ui/winA"}, {"WindowB", "t/ui/winB"}})
            ui->AddWindowPath(cls, path);
        for (auto [cls, path] : std::initializer_list<std::pair<std::string_view, std::string_view>>{
                 {"PlainD", "t/ui/plain"}, {"ChainA", "t/ui/a"}, {"ChainB", "t/ui/b"}, {"ChainC", "t/ui/c"},
                 {"AllyAll", "t/ui/ally"}, {"PairX", "t/ui/x"}, {"PairY", "t/ui/y"}, {"FramedProbe", "t/ui/framed"}})
            ui->AddDialogPath(cls, path);
        ui->BuildAlliance("AllyAll", UIManager::kAll);
        // Stated from PairX's side only, although a test opens PairY first and expects it to lose
        // focus to PairX.
        ui->BuildAlliance("PairX", "PairY");
        // Done last, so that nothing written while the manager was being built enters a test's
        // exact comparisons.
        Journal().clear();
        log.Clear();
    }
    void TearDown() override {
        // The base goes first and the journal is emptied last, so lines that hooks may write
        // during the shutdown do not reach the next test.
        LayerFixture::TearDown();
        Tavu::DialogMgr::Ins()->Reset();
        Tavu::Tween::KillAll();
        Journal().clear();
    }

    // Runs frames until the time has passed (rounded to whole frames).
    static void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }
    // An empty tag passes no ProbeArgs at all, and the hook then notes "OnShowView:none"; the tag
    // "a" gives "OnShowView:a".
    static void Open(std::string_view cls, std::string tag = "") {
        UIManager::Ins->OpenDialog(std::string(cls), tag.empty() ? ViewArgs() : ViewArgs::Of(ProbeArgs{tag}));
    }
    // Without a name the front of the chain is closed; on an empty chain that is an error record.
    static void Close(std::optional<std::string> cls = std::nullopt) { UIManager::Ins->CloseDialog(std::move(cls)); }
    // Runs from the back to the front: opening ChainA, then ChainB gives {"ChainA", "ChainB"}. An
    // id in the link without a name in the dictionary throws.
    [[nodiscard]] std::vector<std::string> Chain() const {
        std::vector<std::string> out;
        for (int id : ui->ChainDialogLink) out.push_back(ui->ChainDialogDic.at(id));
        return out;
    }
    [[nodiscard]] static int Count() { return CameraDragBlock::DialogOpenCount(); }
    [[nodiscard]] std::vector<std::string> Errors() const { return log.Messages(Tavu::LogLevel::Error); }
    // Clicks a view's button; false when the button could not be pressed at all.
    template <typename V>
    static bool ClickBtn(V* view) {
        // True means only that the button took the press. The wrapper may still drop it, so look
        // for "click" in the journal.
        return view->btn && view->btn->Click();
    }

    UIManager* ui = nullptr;
};

}  // namespace layer::uitest
