/*
 * Fills one mailbox row from the mail at its list position, opens and folds its content panel, and
 * shifts the header sideways as the list scrolls. Filling turns the position, counted from 1, into
 * a uid, and later steps look the mail up again by that uid instead of keeping a pointer. Rows
 * share the expanded position through MailController::ShowIdx: a tapped header stores its own
 * there and fires a trigger on which the other rows fold. Moves of the panel end in SlideStep,
 * which resizes the row and reports the new size to the scroll list.
 */
#include "system/Mail/MailItem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "cfg_msg/npc.pb.h"
#include "config_tables/cfg.h"
#include "host/Tavu/Binders.h"
#include "host/Tavu/QZ.h"
#include "prepare_require/ModuleLoader.h"
#include "prepare_require/bind_log.h"
#include "system/ClientDataStruct/MailInfo.h"
#include "system/Mail/MailContent.h"
#include "system/Mail/MailController.h"
#include "util/tavu/ScheduleUtil.h"
#include "util/tavu/TriggerMgr.h"
#include "util/tavu/qz_date.h"

namespace layer {

void MailItem::DeclareOutlets(Tavu::OutletBinder& b) {
    b.Node("", rt_main);
    b.Node("rt_base", rt_base);
    b.Element("rt_base/btn_click", btn_click);
    b.Node("rt_base/rt_new", rt_new);
    b.Node("rt_base/rt_read", rt_read);
    b.Element("rt_base/text_title", text_title);
    b.Element("rt_base/img_sender", img_sender);
    b.Element("rt_base/text_sender", text_sender);
    b.Element("rt_base/text_date", text_date);
    b.Node("rt_base/img_attachments", img_attachments);
    b.Node("rt_detail", rt_detail);
    b.Node("rt_detail/rt_content", rt_content);
    b.Script("rt_detail/rt_content", script_content);
    b.Value("OffsetX", OffsetX);
    b.Value("OffsetY", OffsetY);
}

void MailItem::Awake() {
    UIItem::Awake();
    // Registered here and removed in OnDestroy, so a disabled row still hears the trigger. The
    // removal has to bind the same method and object.
    TriggerMgr::AddTrigger(Enum::TriggerMgr::MailCloseContent, TriggerMgr::Callback::Bind<&MailItem::CloseContent>(this));
    if (btn_click) btn_click->OnClick([this](Tavu::UIEventListener*) { OnClickHeader(); });
}

void MailItem::Start() {
    UIItem::Start();
    // Set before the viewport is measured; until then OnEnable adds no sway, because
    // ViewportHeight is still 0.
    started_ = true;
    Tavu::ScrollList* list = List();
    ViewportHeight = list ? list->ViewportHeight() : 0;
    if (ViewportHeight > 0) AddSway();
}

void MailItem::OnEnable() {
    UIItem::OnEnable();
    if (started_ && ViewportHeight > 0) AddSway();
}

void MailItem::OnDisable() {
    UIItem::OnDisable();
    // Folds at once rather than by a slide, so the row does not come back half open when it is
    // enabled again.
    RefreshContent(false, 0);
    if (ScheduleUtil* schedule = ScheduleUtil::Default())
        schedule->RemoveScheduleDelay(ScheduleUtil::Callback::Bind<&MailItem::OnSway>(this));
    swaying_ = false;
}

void MailItem::OnDestroy() {
    UIItem::OnDestroy();
    TriggerMgr::RemoveTrigger(Enum::TriggerMgr::MailCloseContent,
                              TriggerMgr::Callback::Bind<&MailItem::CloseContent>(this));
    // The slide's step captures this row, so it must not run once the row is gone.
    if (slide_) slide_->Kill();
}

void MailItem::AddSway() {
    // Start and OnEnable both come here; the flag keeps OnSway from being scheduled twice. It is
    // set only when a scheduler took the callback, so a later enable can try again.
    if (swaying_) return;
    if (ScheduleUtil* schedule = ScheduleUtil::Default()) {
        schedule->AddSchedule(ScheduleUtil::Callback::Bind<&MailItem::OnSway>(this));
        swaying_ = true;
    }
}

Tavu::ScrollList* MailItem::List() const { return Tavu::ScrollList::Holding(sceneObject.get()); }

const MailInfo* MailItem::Shown() const { return Mail ? MailController::Find(*Mail) : nullptr; }

void MailItem::OnScrollCellIndex() {
    // Cleared first, so that on the early returns below Shown() gives null instead of the mail of
    // the previous fill.
    Mail.reset();
    const MailController::UidList* mails = MailController::Mails(id);
    if (!mails) {
        LogError("not mails");
        return;
    }
    if (idx < 1 || static_cast<std::size_t>(idx) > mails->size()) {
        LogError("not mail");
        return;
    }
    // Positions count from 1 and the uid list from 0: idx 3 reads element 2. The range check above
    // keeps the subtraction from going below 0.
    const std::int64_t uid = (*mails)[static_cast<std::size_t>(idx - 1)];
    const MailInfo* mail = MailController::Find(uid);
    const bool present = mail != nullptr;
    if (rt_base) rt_base->gameObject()->SetActive(present);
    if (rt_detail) rt_detail->gameObject()->SetActive(present);
    if (!present) {
        // Deleted by a change block since the list was built: the row folds away.
        LogError("MailItem.ScrollCellIndex: no mail of uid", uid, "at row", idx);
        if (rt_main) rt_main->sizeDelta.y = 0;
        TellList();
        return;
    }
    Mail = uid;
    filled_ = true;
    // Taken on the first fill that finds a mail, before this row has moved the panel, and kept for
    // later fills. Reading it again while the panel is open would make the open position the new
    // rest.
    if (!restY_ && rt_content) restY_ = rt_content->anchoredPosition.y;
    RefreshRead();
    Tavu::QZ::SetText(text_title.get(), mail->Title);
    if (const cfg_gen::npc_row* npc = _cfg.get_npc(mail->Sender)) {
        Tavu::QZ::SetText(text_sender.get(), npc->name());
        Tavu::QZ::SetImage(img_sender.get(), npc->small_avatar());
    }
    Tavu::QZ::SetText(text_date.get(), qz::FormatDate("%Y-%m-%d", mail->CreateTime));
    if (img_attachments) img_attachments->SetActive(!mail->Attachments.empty() && !mail->IsReceive);
    if (script_content) {
        // The content is laid out before its height is read, since both the detail size and the
        // end of the slide in RefreshContent depend on that height.
        script_content->Refresh(uid);
        if (rt_detail) rt_detail->sizeDelta.y = script_content->Height();
    }
    RefreshContent(MailController::ShowIdx == idx, 0);
    // A row that stays collapsed still takes its height for this mail.
    if (!selected_) SlideStep(false);
}

void MailItem::RefreshRead() {
    const MailInfo* mail = Shown();
    if (!mail) return;
    // Either source is enough: the flag on the mail record, or the controller's own answer for the
    // uid.
    const bool read = mail->IsRead || MailController::IsRead(mail->UID);
    if (rt_read) rt_read->SetActive(read);
    if (rt_new) rt_new->SetActive(!read);
}

void MailItem::SetSelected(bool selected) {
    selected_ = selected;
    if (btn_click) btn_click->SetButtonSelected(selected);
}

// Marking as read comes before the test for an unchanged state, so a row that is already open and
// gets refilled with an unread mail marks that one too.
void MailItem::RefreshContent(bool expanded, double duration) {
    if (expanded)
        if (const MailInfo* mail = Shown(); mail && !mail->IsRead && !MailController::IsRead(mail->UID)) {
            MailController::Read(mail->UID);
            RefreshRead();
        }
    if (selected_ == expanded) return;
    SetSelected(expanded);
    Tavu::Transform* panel = rt_content.get();
    if (!panel) return;
    // Slides between two fixed ends, so a slide cut short by the next one
    // never leaves the panel drifting from its rest.
    const double rest = restY_.value_or(panel->anchoredPosition.y);
    // With a rest of 0 and a content height of 300, expanding slides the panel to 300 and folding
    // brings it back to 0, whatever position it starts from.
    const double height = script_content ? script_content->Height() : 0;
    const double to = expanded ? rest + height : rest;
    // The running slide is stopped before a new one starts, otherwise two would write the same
    // position.
    if (slide_) slide_->Kill();
    slide_.reset();
    if (duration <= 0) {
        panel->anchoredPosition.y = to;
        SlideStep(expanded);
        return;
    }
    Tavu::Ref<Tavu::Transform> target = rt_content;
    slide_ = Tavu::DOValue(
        panel->anchoredPosition.y, to, duration,
        [this, target, expanded](double y) {
            if (!target) return;
            target->anchoredPosition.y = y;
            SlideStep(expanded);
        },
        sceneObject.get());
}

// Derives the row height from how far the panel has come out. With a header 120 high, the detail
// node at 0 and the panel at 150, the row is 270 high. While expanding, a panel still at or above
// 0 reveals nothing and leaves the height alone; while folding, negative values count as 0, which
// ends at the header's height.
void MailItem::SlideStep(bool expanding) {
    if (!rt_content || !rt_main) return;
    double revealed = rt_content->anchoredPosition.y + (rt_detail ? rt_detail->anchoredPosition.y : 0);
    if (expanding && revealed <= 0) return;
    revealed = std::max(0.0, revealed);
    rt_main->sizeDelta.y = (rt_base ? rt_base->sizeDelta.y : 0) + revealed;
    TellList();
}

void MailItem::TellList() {
    // The list counts items from 0, the row from 1; a row without a position yet reports nothing.
    if (Tavu::ScrollList* list = List(); list && idx >= 1) list->OnItemSizeChanged(idx - 1);
}

void MailItem::OnClickHeader() {
    if (selected_) {
        MailController::ShowIdx.reset();
    } else {
        // Stored before the trigger fires, because CloseContent compares against it to spare this
        // row.
        MailController::ShowIdx = idx;
        TriggerMgr::Trigger(Enum::TriggerMgr::MailCloseContent);
    }
    RefreshContent(!selected_, kSlideSeconds);
}

void MailItem::CloseContent(const Values&) {
    // When ShowIdx is empty it equals no position, so the trigger then folds whichever row is
    // open.
    if (MailController::ShowIdx == idx) return;
    RefreshContent(false, kSlideSeconds);
}

void MailItem::OnSway(double) {
    if (!filled_) return;
    if (ViewportHeight <= 0) {
        if (ScheduleUtil* schedule = ScheduleUtil::Default())
            schedule->RemoveScheduleDelay(ScheduleUtil::Callback::Bind<&MailItem::OnSway>(this));
        swaying_ = false;
        return;
    }
    Tavu::ScrollList* list = List();
    if (!list || !rt_main || !rt_base) return;
    const double offset = list->ContentOffsetY();
    // The sine is worked out again only after the list has moved. ContentY starts empty, so the
    // first tick with the needed nodes places the header.
    if (ContentY == offset) return;
    ContentY = offset;
    // OffsetY is a phase in full turns, not a distance. With a viewport of 800, the row at -200, a
    // content offset of 400 and OffsetY 0, the sum is 0.25 of a turn, the sine is 1 and the header
    // shifts by the full OffsetX.
    const double angle = ((rt_main->anchoredPosition.y + offset) / ViewportHeight + OffsetY) * 2 * std::numbers::pi;
    rt_base->anchoredPosition = {std::sin(angle) * OffsetX, 0};
}

LAYER_REGISTER_CLASS(MailItem);

LAYER_MODULE("system/Mail/MailItem", &ModuleLoader::NoStep, &ModuleLoader::NoStep);

}  // namespace layer
