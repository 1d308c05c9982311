// The dimmer: one full-screen background under the front dialog that fades
// in and out with it, darkens what lies behind and passes clicks on it to
// the dialog. Two backgrounds exist for the whole run; they alternate, so
// one can fade out under a closing dialog while the other fades in.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "host/Tavu/UI/UIElements.h"
#include "host/Tavu/UIEventListener.h"
#include "prepare_require/Base/UIFrame/AniView.h"
#include "prepare_require/Base/UIFrame/DimmerClient.h"

namespace layer {

class DialogBg : public AniView {
    LAYER_CLASS(DialogBg)
public:
    static inline DialogBg* Ins = nullptr;

    // One background.
    class BgItem {
    public:
        static constexpr std::string_view kClassName = "DialogBg.BgItem";
        // Values of bgSate.
        enum State { Open = 1, Close = 2, Ani = 3 };

        BgItem(DialogBg* owner, Tavu::Ref<Tavu::UI::UIImage> image, Tavu::Ref<Tavu::UIEventListener> listener);

        Tavu::Ref<Tavu::UI::UIImage> bgImg;
        Tavu::Ref<Tavu::UIEventListener> block;
        Tavu::Ref<Tavu::Transform> transform;  // the item's root: the image's parent
        State bgSate = Close;
        DimmerClient* ChainDialog = nullptr;   // the dialog it serves
        double aniLength = 0;

        void OnAniOver(bool isOpen);
        void BgShow(DimmerClient* dialog, Tavu::Transform* target, Tavu::Transform* parent, double seconds,
                    double alpha, const std::string& picture);
        void BgHide(double seconds);
        void BgHideDirectly();
        void OnBgClick();

    private:
        [[nodiscard]] std::string ClipName() const;
        DialogBg* owner_;
    };

    Tavu::Ref<Tavu::UI::UIImage> bgImg1, bgImg2;
    Tavu::Ref<Tavu::UIEventListener> block1, block2;
    std::array<std::unique_ptr<BgItem>, 2> BgArr;
    BgItem* CurBg = nullptr;

    ~DialogBg() override;
    void DeclareOutlets(Tavu::OutletBinder& b) override;
    void Awake() override;
    void OnDestroy() override;

    // Shows a background for the dialog, or hides the one that serves it,
    // as the dialog's BgSettings say.
    void OpenView(DimmerClient* dialog);
    void CloseView(DimmerClient* dialog);
    // Both backgrounds hidden at once.
    void CloseViewDirectly();
    [[nodiscard]] BgItem* GetAnotherBg() const;
    // Clicks reach the handler only while the item is shown.
    template <typename Handler>
    [[nodiscard]] auto InteractEventPacker(Handler handler, BgItem* item) {
        return [handler = std::move(handler), item](auto&&...) {
            if (item->bgSate == BgItem::Open) handler(item);
        };
    }
    // A background's clip, beside the view's own (kept visible, not hidden).
    using AniView::PlayViewAni;
    void PlayViewAni(bool isOpen, double speed, std::string_view clip, BgItem* item);

    // The end of a background's clip; the dimmer itself is never destroyed by it.
    void OnViewOpenAft(Tavu::ClipArg arg) override;
    void OnViewCloseAftOwn(Tavu::ClipArg arg) override;
    void OpenCloseMannerOwn(bool, const MannerArgs&) override {}

private:
    [[nodiscard]] BgItem* ItemOf(Tavu::ClipArg arg) const;
};

}  // namespace layer
