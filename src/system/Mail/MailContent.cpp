/*
 * Shows one mail and sizes itself to the mail's text. Refresh stores the uid and fills the expiry,
 * text, cards and buttons; the button handlers look the mail up again by that uid and send their
 * request through MailController. Height gives the outcome of the last sizing, so it is meaningful
 * after Refresh.
 */
#include "system/Mail/MailContent.h"

#include "host/Tavu/Binders.h"
#include "host/Tavu/QZ.h"
#include "host/Tavu/UI/TextMetric.h"
#include "prepare_require/ModuleLoader.h"
#include "prepare_require/bind_log.h"
#include "system/ClientDataStruct/MailInfo.h"
#include "system/ComController/MessageController.h"
#include "system/ComWidget/StuffSketchItem.h"
#include "system/Mail/MailController.h"
#include "util/tavu/enum/ErrorSign.h"
#include "util/tavu/qz_date.h"

namespace layer {

void MailContent::DeclareOutlets(Tavu::OutletBinder& b) {
    b.Element("btn_delete", btn_delete);
    b.Element("btn_receive", btn_receive);
    b.Node("rt_items", rt_items);
    b.Element("text_invalidTime", text_invalidTime);
    b.Element("rt_content/text_content", text_content);
    b.Node("", rt_main);
    // The same node is bound twice, here as a size fitter and below as the transform whose size
    // Refresh writes.
    b.Element("rt_content", sf_content);
    b.Node("rt_content", rt_content);
    b.Value("MainHeight", MainHeight);
    b.Value("ContentHeight", ContentHeight);
}

void MailContent::Awake() {
    if (btn_receive) btn_receive->OnClick([this](Tavu::UIEventListener*) { OnReceive(); });
    if (btn_delete) btn_delete->OnClick([this](Tavu::UIEventListener*) { OnDelete(); });
}

// Children without a bound StuffSketchItem are skipped, so an index in the result can be lower
// than the child index. Refresh pairs cards with attachments by the result's index.
std::vector<StuffSketchItem*> MailContent::Cards() const {
    std::vector<StuffSketchItem*> cards;
    if (Tavu::Transform* items = rt_items.get())
        for (int i = 0; i < items->childCount(); ++i)
            if (auto* card = Tavu::BoundOn<StuffSketchItem>(items->GetChild(i)->gameObject())) cards.push_back(card);
    return cards;
}

void MailContent::Refresh(std::optional<std::int64_t> uid) {
    // Stored before the lookup: when the mail is not found the panel keeps its old contents, but
    // the buttons already refer to the new uid and log it instead of acting on the previous mail.
    Mail = uid;
    const MailInfo* mail = uid ? MailController::Find(*uid) : nullptr;
    if (!mail) {
        LogError("not self.Mail", uid ? Value(*uid) : Value());
        return;
    }
    Tavu::QZ::SetText(text_invalidTime.get(), "过期时间:" + qz::FormatDate("%m月%d日%H:%M:%S", mail->InvalidTime));
    const std::string content = "        " + mail->Content;
    Tavu::QZ::SetText(text_content.get(), content);
    const bool attached = !mail->Attachments.empty();
    if (Tavu::Transform* items = rt_items.get()) items->gameObject()->SetActive(attached);
    if (btn_receive) {
        btn_receive->gameObject()->SetActive(attached);
        // With attachments the button stays visible after they are taken and merely stops
        // accepting taps; without them it is hidden.
        btn_receive->touchEnabled = mail->CanReceive();
    }
    const std::vector<StuffSketchItem*> cards = Cards();
    for (std::size_t i = 0; i < cards.size(); ++i) {
        StuffSketchItem* card = cards[i];
        // With 5 cards and 2 attachments, cards 0 and 1 are filled and 2 to 4 are hidden, which
        // also clears away cards shown for an earlier mail.
        const bool shown = i < mail->Attachments.size();
        if (card->sceneObject) card->sceneObject->SetActive(shown);
        if (shown && card->handler)
            card->handler->ItemCfgRefresh(mail->Attachments[i].itemId).CountShow(mail->Attachments[i].num);
    }
    // The text's area takes the text's height; the panel grows or shrinks by
    // the difference from its base.
    Tavu::Transform* area = rt_content.get();
    // The height is measured at the area's current width and from the indented string, the same
    // one that is displayed; measuring mail->Content alone could miss a line wrap.
    const double wrap = area ? area->sizeDelta.x : 0;
    const double textHeight = Tavu::UI::TextMetric::PreferredHeight(content, Tavu::UI::TextMetric::kDefaultFontSize, wrap);
    if (area) area->sizeDelta.y = textHeight;
    // With MainHeight 400, ContentHeight 100 and a text of 160 the panel becomes 460. The sum
    // starts from the bases and not from the current size, so repeated refreshes do not add up.
    if (Tavu::Transform* panel = rt_main.get()) panel->sizeDelta.y = MainHeight + textHeight - ContentHeight;
}

double MailContent::Height() const { return rt_main ? rt_main->sizeDelta.y : 0; }

void MailContent::OnReceive() {
    const MailInfo* mail = Mail ? MailController::Find(*Mail) : nullptr;
    if (!mail) {
        LogError("MailContent.OnReceive: the mail is gone", Mail ? Value(*Mail) : Value());
        return;
    }
    // Asked again at the tap, since the mail may have changed after Refresh set the button.
    if (!mail->CanReceive() || !MailController::MailType) return;
    MailController::SendMailReceive(*MailController::MailType, mail->UID);
}

void MailContent::OnDelete() {
    const MailInfo* mail = Mail ? MailController::Find(*Mail) : nullptr;
    if (!mail) {
        LogError("MailContent.OnDelete: the mail is gone", Mail ? Value(*Mail) : Value());
        return;
    }
    if (!mail->CanDelete()) {
        MessageController::Message(static_cast<std::int64_t>(Enum::ErrorSign::itemDelete));
        return;
    }
    if (!MailController::MailType) return;
    // The expanded row is the one being deleted. SendMailDelete resets ShowIdx just for whole-tab
    // requests, so without this line the position would pass to the mail that moves up into its
    // place.
    MailController::ShowIdx.reset();
    MailController::SendMailDelete(*MailController::MailType, mail->UID);
}

LAYER_REGISTER_CLASS(MailContent);

LAYER_MODULE("system/Mail/MailContent", &ModuleLoader::NoStep, &ModuleLoader::NoStep);

}  // namespace layer
