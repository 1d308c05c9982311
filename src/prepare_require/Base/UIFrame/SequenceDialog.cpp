/*
 * Shows queued dialogs one at a time: opening the sequence opens the front entry, and the close
 * end placed on that entry's class dequeues it, restores the class and opens the next. An entry
 * stays at the front of the queue through its closing animation, so Front() is the current dialog
 * until that animation ends. The replaced operations belong to the class and not to one instance,
 * so DialogItemReset has to run for an opened entry before the class is used elsewhere. Errors in
 * the order of open and close are logged and thrown.
 */
#include "prepare_require/Base/UIFrame/SequenceDialog.h"

#include "prepare_require/Base/UIFrame/DialogBg.h"
#include "prepare_require/Base/UIFrame/UIManager.h"
#include "prepare_require/LayerError.h"
#include "prepare_require/ModuleLoader.h"
#include "prepare_require/bind_log.h"

namespace layer {

namespace {
[[noreturn]] void Fail(const std::string& text) {
    LogError(text);
    throw LayerError(text);
}
}  // namespace

SequenceDialog::DialogItem::DialogItem(SequenceDialog* owner, std::string dialogClass, ViewArgs openArgs,
                                       ViewArgs closeArgs)
    : dialogTable(std::move(dialogClass)),
      openArgArr(std::move(openArgs)),
      closeArgArr(std::move(closeArgs)),
      owner_(owner) {}

// Looked up by name on each call, so an entry holds no pointer that could outlive the dialog. Null
// when the class has no instance or is not an AniView.
AniView* SequenceDialog::DialogItem::Dialog() const { return dynamic_cast<AniView*>(InsOfClass(dialogTable)); }

void SequenceDialog::DialogItem::DialogItemOpen() {
    AniView* dialog = Dialog();
    if (!dialog) Fail("该界面不存在. dialogTable: " + dialogTable);
    if (!dialog->CanViewOpen()) Fail("该弹窗可能已经被打开了. dialog: " + dialogTable);
    // Both operations are replaced before OpenView, so a close end or an unlock that comes during
    // the open already reaches the sequence.
    ReplaceAftCloseFuc(PackCloseFuc(shared_from_this()));
    ReplaceUnlockDialog();
    std::optional<std::string> path;
    if (UIManager::Ins) path = UIManager::Ins->GetDialogPath(dialogTable);
    dialog->OpenView(path, owner_->transform.get(), openArgArr);
    // Set after OpenView, so an open that throws does not leave the entry marked as shown.
    shown = true;
    if (auto* chain = dynamic_cast<ChainDialog*>(dialog); chain && DialogBg::Ins) DialogBg::Ins->OpenView(chain);
}

void SequenceDialog::DialogItem::DialogItemClose() {
    AniView* dialog = Dialog();
    if (!dialog || !dialog->CanViewClose()) Fail("该弹窗可能已经被关闭了. dialog: " + dialogTable);
    // Cleared before the close starts, so a second request during the closing animation no longer
    // matches this entry in SequenceDialog::CloseView.
    shown = false;
    dialog->CloseView(closeArgArr);
    if (auto* chain = dynamic_cast<ChainDialog*>(dialog); chain && DialogBg::Ins) DialogBg::Ins->CloseView(chain);
}

void SequenceDialog::DialogItem::ReplaceAftCloseFuc(std::function<void(BaseView&, Tavu::ClipArg)> packer) {
    ViewOps& ops = ViewHooks::For(dialogTable);
    // Saved just once until a reset: a second save would take the sequence's own replacement for
    // the original. An empty function also counts as saved and is put back as empty.
    if (!oriViewCloseAftFuc) oriViewCloseAftFuc = ops.OnViewCloseAft;
    ops.OnViewCloseAft = std::move(packer);
}

void SequenceDialog::DialogItem::ReplaceUnlockDialog() {
    ViewOps& ops = ViewHooks::For(dialogTable);
    if (!oriUnlockDialogFuc) oriUnlockDialogFuc = ops.UnlockDialog;
    // The manager waits under the sequence's name, not the queued dialog's, so the unlock has to
    // carry that name to match.
    ops.UnlockDialog = [](BaseView&) {
        if (UIManager::Ins) UIManager::Ins->UnLockDialogHanlder(std::string(SequenceDialog::kClassName));
    };
}

void SequenceDialog::DialogItem::DialogItemReset() {
    shown = false;
    // An entry that never opened saved nothing and changes nothing.
    if (oriViewCloseAftFuc) {
        ViewHooks::For(dialogTable).OnViewCloseAft = std::move(*oriViewCloseAftFuc);
        oriViewCloseAftFuc.reset();
    }
    if (oriUnlockDialogFuc) {
        ViewHooks::For(dialogTable).UnlockDialog = std::move(*oriUnlockDialogFuc);
        oriUnlockDialogFuc.reset();
    }
}

// ---------------------------------------------------------------------------
SequenceDialog::SequenceDialog() { Ins = this; }

SequenceDialog::~SequenceDialog() {
    if (Ins == this) Ins = nullptr;
}

void SequenceDialog::AppendDialog(std::string dialogClass, ViewArgs openArgs, ViewArgs closeArgs) {
    // Queuing opens nothing by itself; the entry is reached through OpenNext.
    DialogQueue.EnQueue(std::make_shared<DialogItem>(this, std::move(dialogClass), std::move(openArgs), std::move(closeArgs)));
}

bool SequenceDialog::CloseView(std::string_view dialogClass) {
    // This copy of the shared pointer keeps the entry alive if its close end dequeues it during
    // the call.
    std::optional<Entry> front = DialogQueue.Front();
    if (!front || !(*front)->shown || (*front)->dialogTable != dialogClass) return false;
    (*front)->DialogItemClose();
    return true;
}

void SequenceDialog::OpenNext() {
    if (std::optional<Entry> front = DialogQueue.Front()) {
        (*front)->DialogItemOpen();
    } else if (CanViewClose() && UIManager::Ins) {
        UIManager::Ins->CloseDialog(std::string(kClassName));
    }
}

void SequenceDialog::OpenViewOwn(const std::optional<std::string>& path, Tavu::Transform* parent, const ViewArgs& args) {
    ChainDialog::OpenViewOwn(path, parent, args);
    OpenNext();
}

void SequenceDialog::CloseViewOwn(const ViewArgs& args) {
    // The shown entry closes (not one whose close already runs, nor a dialog
    // the sequence did not show); nothing not yet shown is kept.
    if (std::optional<Entry> front = DialogQueue.Front(); front && (*front)->shown) {
        // DialogItemClose throws for a dialog that cannot close; testing first lets the sequence's
        // own close go on.
        AniView* dialog = (*front)->Dialog();
        if (dialog && dialog->CanViewClose()) (*front)->DialogItemClose();
    }
    while (std::optional<Entry> e = DialogQueue.DeQueue()) (*e)->DialogItemReset();
    DialogQueue.MakeEmpty();
    ChainDialog::CloseViewOwn(args);
}

void SequenceDialog::DropAll() {
    if (std::optional<Entry> front = DialogQueue.Front(); front && (*front)->shown) {
        // Calling the BaseView version by name skips the overrides and their animation, so the two
        // close hooks are run by hand afterwards.
        AniView* dialog = (*front)->Dialog();
        if (dialog && dialog->ViewState != Empty) {
            dialog->BaseView::CloseViewOwn({});
            dialog->OnPreClose();
            dialog->OnAftClose();
        }
    }
    while (std::optional<Entry> e = DialogQueue.DeQueue()) (*e)->DialogItemReset();
    DialogQueue.MakeEmpty();
}

void SequenceDialog::OpenCloseMannerOwn(bool isOpen, const MannerArgs&) {
    // Drawn over the other dialogs; its object stays for the whole run.
    if (isOpen && transform) transform->SetAsLastSibling();
}

BgSettingsInfo SequenceDialog::BgSettingsOwn(bool) { return {}; }

std::function<void(BaseView&, Tavu::ClipArg)> SequenceDialog::PackCloseFuc(const Entry& entry) {
    // Held weakly because this function is stored with the class: it must not keep alive an entry
    // that the queue has dropped.
    std::weak_ptr<DialogItem> weak = entry;
    return [weak](BaseView& view, Tavu::ClipArg arg) {
        auto* dialog = dynamic_cast<AniView*>(&view);
        Entry e = weak.lock();
        // Runs the operation the class had before the entry opened, or the dialog's own close end
        // when that was empty or the entry is gone.
        auto runSaved = [&] {
            if (e && e->oriViewCloseAftFuc && *e->oriViewCloseAftFuc)
                (*e->oriViewCloseAftFuc)(view, arg);
            else if (dialog)
                dialog->OnViewCloseAftOwn(arg);
        };
        SequenceDialog* seq = SequenceDialog::Ins;
        // The end of an earlier instance's close only destroys that instance.
        bool current = dialog && dialog->IsCurrentInstanceEvent();
        if (!e || !seq || !current) {
            runSaved();
            return;
        }
        std::optional<Entry> front = seq->DialogQueue.Front();
        // The order matters. The entry leaves the queue first so that OpenNext finds its
        // successor, the saved operation runs before the reset moves it away, and the class is
        // restored before the next open. With the same class queued twice, the second entry
        // therefore saves the true original again.
        if (front && *front == e) seq->DialogQueue.DeQueue();
        runSaved();
        e->DialogItemReset();
        seq->OpenNext();
    };
}

LAYER_REGISTER_CLASS(SequenceDialog);

LAYER_MODULE("prepare_require/Base/UIFrame/SequenceDialog", &ModuleLoader::NoStep, &ModuleLoader::NoStep);

}  // namespace layer
