/*
 * Presents the mailbox tabs and passes their buttons on to MailController, which holds the lists
 * and the chosen tab. Awake prepares that state, Start shows the first tab, and from then on both
 * a tab tap and the MailRefresh trigger end in RefreshMails. Leaving may take a round trip: when
 * there are read mails to report, the controller closes the dialog on the reply.
 */
#include "system/Mail/MailDialog.h"

#include "host/Tavu/Binders.h"
#include "prepare_require/Base/UIFrame/DialogBg.h"
#include "prepare_require/Base/UIFrame/UIManager.h"
#include "prepare_require/ModuleLoader.h"
#include "system/Mail/MailController.h"
#include "util/tavu/TriggerMgr.h"
#include "util/tavu/enum/ProtoEnums.h"

namespace layer {

namespace {
namespace Mt = Enum::MailType;
constexpr double kMarkerSeconds = 0.2;
// Local x positions of the tab markers: the chosen tab's marker goes to 15 and the other one to
// -10.
constexpr double kMarkerSelected = 15;
constexpr double kMarkerOther = -10;
}  // namespace

void MailDialog::DeclareOutlets(Tavu::OutletBinder& b) {
    b.Element("btn_back", btn_back);
    b.Element("btn_other", btn_other);
    b.Element("btn_system", btn_system);
    b.Node("rt_other", rt_other);
    b.Node("rt_system", rt_system);
    b.Element("btn_delete", btn_delete);
    b.Element("btn_receive", btn_receive);
    b.Element("scrollview", scrollview);
}

void MailDialog::Awake() {
    UIDialog::Awake();
    TriggerMgr::AddTrigger(Enum::TriggerMgr::MailRefresh, TriggerMgr::Callback::Bind<&MailDialog::OnMailRefresh>(this));
    MailController::Awake();
    // Has to follow MailController::Awake, which clears the lists that this call builds.
    MailController::Sort();
    // Each opening is a new prefab instance: its buttons are wired afresh.
    if (btn_back) btn_back->OnClick([this](Tavu::UIEventListener*) { OnBack(); });
    if (btn_other) btn_other->OnClick([this](Tavu::UIEventListener*) { Refresh(Mt::MtOther); });
    if (btn_system) btn_system->OnClick([this](Tavu::UIEventListener*) { Refresh(Mt::MtSystem); });
    if (btn_delete)
        btn_delete->OnClick([](Tavu::UIEventListener*) {
            // No uid is passed, so the request covers the whole tab. Before Start has chosen a tab
            // there is no type and the tap is ignored.
            if (MailController::MailType) MailController::SendMailDelete(*MailController::MailType);
        });
    if (btn_receive)
        btn_receive->OnClick([](Tavu::UIEventListener*) {
            if (MailController::MailType) MailController::SendMailReceive(*MailController::MailType);
        });
    // Keeps the list empty until Start picks a tab and sets the real count.
    if (Tavu::ScrollList* list = scrollview.get()) list->SetListItemCount(0);
}

void MailDialog::Start() { Refresh(Mt::MtSystem); }

void MailDialog::OnDestroy() {
    UIDialog::OnDestroy();
    // Binds the same method and object as Awake did, so that the trigger added there is the one
    // removed.
    TriggerMgr::RemoveTrigger(Enum::TriggerMgr::MailRefresh, TriggerMgr::Callback::Bind<&MailDialog::OnMailRefresh>(this));
    MailController::OnDestroy();
}

void MailDialog::OnPreOpen() {
    if (DialogBg::Ins) DialogBg::Ins->OpenView(this);
}

void MailDialog::OnAftClose() {
    if (DialogBg::Ins) DialogBg::Ins->CloseView(this);
}

BgSettingsInfo MailDialog::BgSettings(bool isOpen) {
    return DimmerSettings(isOpen, true);
}

void MailDialog::Refresh(std::int32_t type) {
    // Set first, because RefreshMails at the end picks the list by it.
    MailController::MailType = type;
    if (btn_other) btn_other->touchEnabled = type != Mt::MtOther;
    if (btn_system) btn_system->touchEnabled = type != Mt::MtSystem;
    SlideMarker(rt_other.get(), type == Mt::MtOther ? kMarkerSelected : kMarkerOther);
    SlideMarker(rt_system.get(), type == Mt::MtSystem ? kMarkerSelected : kMarkerOther);
    RefreshMails();
}

void MailDialog::SlideMarker(Tavu::Transform* marker, double x) {
    if (!marker) return;
    // Starts from the marker's present position, so y and z stay as they are and a tap during a
    // slide continues from where the marker is.
    Tavu::Vector3 to = marker->localPosition;
    to.x = x;
    Tavu::DOLocalMove(marker, to, kMarkerSeconds);
}

void MailDialog::RefreshMails() {
    if (!MailController::MailType) return;
    const MailController::UidList* mails = MailController::Mails(*MailController::MailType);
    // An unknown type or lists not yet sorted leave the rows as they were.
    if (!mails) return;
    Tavu::ScrollList* list = scrollview.get();
    if (!list) return;
    // Assigned before the count, since setting the count fills the rows and they should find the
    // new tab's id by then.
    list->listId = *MailController::MailType;
    // Setting the count refills every shown row.
    list->SetListItemCount(static_cast<int>(mails->size()));
}

// Raised by the receive and delete replies. The tab and its markers stay; the rows alone are
// filled again.
void MailDialog::OnMailRefresh(const Values&) { RefreshMails(); }

void MailDialog::OnBack() {
    // SendMailRead stands first so that the report goes out whether or not there is a UIManager.
    // When it gives false the dialog stays open, and MailReadCB closes it on the answer.
    if (MailController::SendMailRead() && UIManager::Ins) UIManager::Ins->CloseDialog<MailDialog>();
}

LAYER_REGISTER_CLASS(MailDialog);

LAYER_MODULE("system/Mail/MailDialog", &ModuleLoader::NoStep, &ModuleLoader::NoStep);

}  // namespace layer
