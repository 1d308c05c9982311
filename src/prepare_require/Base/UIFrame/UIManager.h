// The one manager of windows and dialogs. It registers the game's seven
// windows and fifty-three dialogs with their prefab paths (making each
// class's one instance), records which dialogs are allied, opens and closes
// windows at once, and carries out dialog requests one at a time, in the
// order made, through one queue whose run suspends while it waits for a
// dialog's close or lose-focus animation to end. Chain dialogs form the
// chain: only its front is active; a new one closes the front or lets it
// lose focus, closing the front reopens the one behind.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "prepare_require/Base/Single.h"
#include "prepare_require/Base/UIFrame/ViewArgs.h"

namespace layer {

class BaseView;
class ChainDialog;
class UIDialog;
class UIWindow;

class UIManager : public Single<UIManager> {
    LAYER_CLASS(UIManager)
public:
    static constexpr std::string_view kDialogBgPath = "prefabs/ui/testuiframe/DialogBg";
    static constexpr std::string_view kSequenceDialogPath = "prefabs/ui/testuiframe/SequenceDialog";
    // The elf picker, wrapped in the frame again when the chain reopens it.
    static constexpr std::string_view kFramedDialog = "ElfSelDialog";

    // A queued request: an open or a close of a class (none: the front).
    struct Request {
        bool open = true;
        std::optional<std::string> dialogClass;
        ViewArgs args;
        // Shows the front again: the dialog that was in front of it went
        // without a close through the manager.
        bool reopenFront = false;
    };
    enum class DrainState { Ended, Running, Suspended };

    std::map<std::string, std::string, std::less<>> WindowPathDic;
    std::map<std::string, std::string, std::less<>> DialogPathDic;
    // Class name -> allied with every dialog ("All"), or the set it is allied with.
    struct Alliance {
        bool all = false;
        std::set<std::string, std::less<>> with;
    };
    std::map<std::string, Alliance, std::less<>> AllianceChainDialogDic;
    int cusId = 0;
    std::map<int, std::string> ChainDialogDic;
    std::vector<int> ChainDialogLink;
    std::deque<Request> ChainDilogHandlerQueue;
    std::map<std::string, bool, std::less<>> ChianDialogHandlerKey;
    UIWindow* CurWindow = nullptr;
    std::set<std::string, std::less<>> UnBlockCameraMove;

    UIManager();
    ~UIManager() override;

    // Registry.
    void AddWindowPath(std::string_view windowClass, std::string_view path);
    [[nodiscard]] std::optional<std::string> GetWindowPath(std::string_view windowClass) const;
    void AddDialogPath(std::string_view dialogClass, std::string_view path);
    [[nodiscard]] std::optional<std::string> GetDialogPath(std::string_view dialogClass) const;
    static constexpr std::string_view kAll = "All";
    void BuildAlliance(std::string_view classA, std::string_view classBOrAll);
    [[nodiscard]] bool IsAlliance(std::optional<std::string_view> a, std::optional<std::string_view> b) const;

    // Windows, at once.
    void OpenWindow(std::string_view windowClass, const ViewArgs& args = {});
    template <typename T>
    void OpenWindow(const ViewArgs& args = {}) {
        OpenWindow(T::kClassName, args);
    }
    void CloseWindow(const ViewArgs& args = {});

    // Dialogs, queued; carried out before the call returns when no run is in
    // progress, unless an animation must end first.
    void OpenDialog(std::string dialogClass, ViewArgs args = {});
    template <typename T>
    void OpenDialog(ViewArgs args = {}) {
        OpenDialog(std::string(T::kClassName), std::move(args));
    }
    void CloseDialog(std::optional<std::string> dialogClass = std::nullopt, ViewArgs args = {});
    template <typename T>
    void CloseDialog(ViewArgs args = {}) {
        CloseDialog(std::string(T::kClassName), std::move(args));
    }

    [[nodiscard]] ChainDialog* GetCurChainDialog() const;
    // Closes every chain dialog at once; plain dialogs stay open.
    void ClearAllLink();
    // A chain dialog's close or lose-focus animation has ended.
    void UnLockDialogHanlder(const std::string& dialogClass);
    // The current instance of a chain dialog was destroyed.
    void OnWaitedDialogGone(std::string_view dialogClass);
    // A chain dialog's current instance was destroyed: a wait for it ends;
    // when it was still shown (no close had begun, perhaps behind an ally) it
    // also leaves the chain with its camera-drag count, and a dialog it
    // covered shows again.
    void OnChainDialogGone(ChainDialog& dialog, bool wasShown);

    [[nodiscard]] DrainState drainState() const { return state_; }

    // Internal steps, in the order the queue uses them.
    void AddChainDialogHanlder(Request request);
    void ChainDialogHandlerMain();
    void OpenDialogInner(const std::string& dialogClass, const ViewArgs& args);
    void CloseDialogInner(const std::optional<std::string>& dialogClass, const ViewArgs& args);
    void LockDialogHanlder(const std::string& dialogClass, std::function<void()> rest);
    [[nodiscard]] std::optional<std::size_t> GetIdxInLink(std::optional<int> id) const;
    void DrawLink(std::string_view tip, std::string_view dialogClass) const;

    // The registry tables, in registration order.
    struct Registration {
        std::string_view name;
        std::string_view path;
    };
    [[nodiscard]] static const std::vector<Registration>& Windows();
    [[nodiscard]] static const std::vector<Registration>& Dialogs();
    [[nodiscard]] static const std::vector<std::pair<std::string_view, std::string_view>>& Alliances();

private:
    void RunQueue();
    void ReleaseGoneWait();
    void QueueFrontReopen();
    // The class of the chain's front shows again (a closed one afresh, one
    // that lost focus regains it), with the class below it as its previous.
    void ReopenFront();
    void Reopen(const std::string& dialogClass, const std::optional<std::string>& below);
    [[nodiscard]] static std::string NameOrNil(const std::optional<std::string>& name);

    DrainState state_ = DrainState::Ended;
    std::function<void()> rest_;       // the rest of the suspended request
    std::optional<std::string> waitingFor_;
    std::optional<std::string> goneWait_;
    std::vector<std::string> registered_;  // classes whose Ins this manager made
};

}  // namespace layer
