// A row of the mailbox: the header (title, sender, date, new or read mark,
// attachment mark) that sways as the list scrolls, and the content panel it
// reveals when expanded. The row keeps its mail's uid and looks it up when
// filled, so a mail deleted meanwhile hides its row with an error record.
#pragma once

#include <cstdint>
#include <optional>

#include "host/Tavu/ScrollList.h"
#include "host/Tavu/Tween.h"
#include "host/Tavu/UI/UIElements.h"
#include "host/Tavu/UIEventListener.h"
#include "prepare_require/Base/UIFrame/UIItem.h"
#include "prepare_require/Value.h"

namespace layer {

class MailContent;
class MailInfo;

class MailItem : public UIItem {
    LAYER_CLASS(MailItem)
public:
    static constexpr double kSlideSeconds = 0.3;

    Tavu::Ref<Tavu::Transform> rt_main;  // the row itself
    Tavu::Ref<Tavu::Transform> rt_base;
    Tavu::Ref<Tavu::UIEventListener> btn_click;
    Tavu::Ref<Tavu::GameObject> rt_new;
    Tavu::Ref<Tavu::GameObject> rt_read;
    Tavu::Ref<Tavu::UI::UIText> text_title;
    Tavu::Ref<Tavu::UI::UIImage> img_sender;
    Tavu::Ref<Tavu::UI::UIText> text_sender;
    Tavu::Ref<Tavu::UI::UIText> text_date;
    Tavu::Ref<Tavu::GameObject> img_attachments;
    Tavu::Ref<Tavu::Transform> rt_content;
    MailContent* script_content = nullptr;
    Tavu::Ref<Tavu::Transform> rt_detail;
    double OffsetX = 0;
    double OffsetY = 0;
    // The mail shown, by uid.
    std::optional<std::int64_t> Mail;
    double ViewportHeight = 0;
    std::optional<double> ContentY;

    void DeclareOutlets(Tavu::OutletBinder& b) override;
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnScrollCellIndex() override;

    void RefreshRead();
    // Expands or collapses the panel over the duration (0: at once).
    void RefreshContent(bool expanded, double duration = kSlideSeconds);
    [[nodiscard]] bool Expanded() const { return selected_; }
    void OnSway(double);

private:
    void OnClickHeader();
    void CloseContent(const Values&);
    void SlideStep(bool expanding);
    void TellList();
    void SetSelected(bool selected);
    void AddSway();
    [[nodiscard]] Tavu::ScrollList* List() const;
    [[nodiscard]] const MailInfo* Shown() const;

    bool filled_ = false;
    bool started_ = false;
    bool swaying_ = false;
    bool selected_ = false;
    std::optional<double> restY_;  // the panel's collapsed position
    Tavu::Tween::Ptr slide_;
};

}  // namespace layer
