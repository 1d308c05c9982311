// The sequence: an invisible chain dialog that stands in the chain as one
// dialog and shows queued dialogs one after another inside its own scene
// object, then asks to be closed when its queue is empty. While a queued
// dialog is shown, its class's close end and unlock are replaced so that
// its close moves the sequence on and unlocks the manager on the sequence's
// behalf; they are restored when that close ends or the sequence closes.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "prepare_require/Base/UIFrame/ChainDialog.h"
#include "util/tavu/JTemp/JQueue.h"

namespace layer {

class SequenceDialog : public ChainDialog {
    LAYER_CLASS(SequenceDialog)
public:
    static inline SequenceDialog* Ins = nullptr;

    // One queued dialog.
    class DialogItem : public std::enable_shared_from_this<DialogItem> {
    public:
        static constexpr std::string_view kClassName = "SequenceDialog.DialogItem";
        DialogItem(SequenceDialog* owner, std::string dialogClass, ViewArgs openArgs, ViewArgs closeArgs);

        std::string dialogTable;
        ViewArgs openArgArr;
        ViewArgs closeArgArr;
        // The class's operations saved while the entry is shown.
        std::optional<std::function<void(BaseView&, Tavu::ClipArg)>> oriViewCloseAftFuc;
        std::optional<std::function<void(BaseView&)>> oriUnlockDialogFuc;
        // Whether the sequence has shown the entry's dialog (and not closed it yet).
        bool shown = false;

        void DialogItemOpen();
        void DialogItemClose();
        void ReplaceAftCloseFuc(std::function<void(BaseView&, Tavu::ClipArg)> packer);
        void ReplaceUnlockDialog();
        void DialogItemReset();
        [[nodiscard]] AniView* Dialog() const;

    private:
        SequenceDialog* owner_;
    };
    using Entry = std::shared_ptr<DialogItem>;

    JQueue<Entry> DialogQueue;

    SequenceDialog();
    ~SequenceDialog() override;

    // Queues a dialog with the arguments for its OnShowView and OnHideView.
    void AppendDialog(std::string dialogClass, ViewArgs openArgs = {}, ViewArgs closeArgs = {});
    template <typename T>
    void AppendDialog(ViewArgs openArgs = {}, ViewArgs closeArgs = {}) {
        AppendDialog(std::string(T::kClassName), std::move(openArgs), std::move(closeArgs));
    }

    // The manager's close of a dialog while the sequence is the front: true
    // when the class is the shown entry and it now closes.
    bool CloseView(std::string_view dialogClass);
    using BaseView::CloseView;

    // Shows the front entry, or asks to be closed when none is left.
    void OpenNext();
    // The chain was cleared under the sequence: the shown entry goes at once
    // and nothing queued is kept.
    void DropAll();

    void OpenViewOwn(const std::optional<std::string>& path, Tavu::Transform* parent, const ViewArgs& args) override;
    void CloseViewOwn(const ViewArgs& args) override;
    void OpenCloseMannerOwn(bool isOpen, const MannerArgs& manner) override;
    [[nodiscard]] BgSettingsInfo BgSettingsOwn(bool isOpen) override;

    // The close end put on a shown entry's class.
    static std::function<void(BaseView&, Tavu::ClipArg)> PackCloseFuc(const Entry& entry);
};

}  // namespace layer
