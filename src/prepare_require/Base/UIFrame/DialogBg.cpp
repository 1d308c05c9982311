/*
 * Fades two backgrounds in and out beneath dialogs and hands their clicks on. Awake builds both
 * items, so OpenView and CloseView do nothing before it. OpenView asks the dialog for its
 * settings, picks the item that is not CurBg and starts its clip; CloseView finds the item by its
 * ChainDialog. Each background clip carries its item as argument, and the end reports use that to
 * settle bgSate, which decides whether clicks pass.
 */
#include "prepare_require/Base/UIFrame/DialogBg.h"

#include "host/Tavu/QZ.h"
#include "prepare_require/ModuleLoader.h"

namespace layer {

DialogBg::BgItem::BgItem(DialogBg* owner, Tavu::Ref<Tavu::UI::UIImage> image, Tavu::Ref<Tavu::UIEventListener> listener)
    : bgImg(std::move(image)), block(std::move(listener)), owner_(owner) {
    if (bgImg && bgImg->gameObject()->parent()) transform = bgImg->gameObject()->parent()->TransformRef();
    if (Tavu::ViewEnvoy* envoy = owner_->LiveEnvoy()) aniLength = envoy->GetAniLength(ClipName());
    if (bgImg) bgImg->enabled = false;
    if (block) block->OnClick(owner_->InteractEventPacker([](BgItem* item) { item->OnBgClick(); }, this));
}

// The image's object name doubles as the clip name, so the two must match for both the length
// lookup and the fade.
std::string DialogBg::BgItem::ClipName() const { return bgImg ? bgImg->gameObject()->name() : std::string(); }

void DialogBg::BgItem::OnAniOver(bool isOpen) {
    // The image stays enabled through the fade-out and is switched off only once the clip has
    // ended.
    if (!isOpen && bgImg) bgImg->enabled = false;
    bgSate = isOpen ? Open : Close;
}

void DialogBg::BgItem::BgShow(DimmerClient* dialog, Tavu::Transform* target, Tavu::Transform* parent, double seconds,
                               double alpha, const std::string&) {
    if (transform) {
        transform->SetParent(parent);
        Tavu::QZ::SetTransformToPreLayer(transform.get(), target);
    }
    ChainDialog = dialog;
    if (bgImg) {
        bgImg->enabled = true;
        bgImg->color.a = alpha;
    }
    // The speed fits the clip to the wanted time: a 0.5 second clip over 0.25 seconds plays at 2.
    // Zero seconds cannot be divided by, so it plays at 100 instead.
    double speed = seconds == 0 ? 100 : aniLength / seconds;
    bgSate = Ani;
    owner_->PlayViewAni(true, speed, ClipName(), this);
}

void DialogBg::BgItem::BgHide(double seconds) {
    // Released as the fade begins, so the same dialog can be given a background again before the
    // clip ends.
    ChainDialog = nullptr;
    double speed = seconds == 0 ? 100 : aniLength / seconds;
    bgSate = Ani;
    owner_->PlayViewAni(false, speed, ClipName(), this);
}

void DialogBg::BgItem::BgHideDirectly() {
    if (bgImg) bgImg->enabled = false;
    bgSate = Close;
    ChainDialog = nullptr;
}

void DialogBg::BgItem::OnBgClick() {
    if (ChainDialog) ChainDialog->OnBgClick();
}

// ---------------------------------------------------------------------------
DialogBg::~DialogBg() {
    if (Ins == this) Ins = nullptr;
}

void DialogBg::DeclareOutlets(Tavu::OutletBinder& b) {
    b.Element("bg1/bgImg1", bgImg1);
    b.Element("bg2/bgImg2", bgImg2);
    b.Element("bg1/bgImg1", block1);
    b.Element("bg2/bgImg2", block2);
}

void DialogBg::Awake() {
    Ins = this;
    AniView::Awake();
    BgArr[0] = std::make_unique<BgItem>(this, bgImg1, block1);
    BgArr[1] = std::make_unique<BgItem>(this, bgImg2, block2);
    CurBg = nullptr;
}

void DialogBg::OnDestroy() {
    AniView::OnDestroy();
    if (Ins == this && !Retiring()) Ins = nullptr;
}

void DialogBg::OpenView(DimmerClient* dialog) {
    if (!dialog || !BgArr[0]) return;
    BgSettingsInfo s = dialog->BgSettings(true);
    if (!s.needBg.value_or(false)) return;
    // A dialog never gets two backgrounds.
    for (auto& item : BgArr)
        if (item->ChainDialog == dialog) return;
    CurBg = GetAnotherBg();
    CurBg->BgShow(dialog, s.target, s.parent, s.seconds, s.alpha, s.picture);
}

void DialogBg::CloseView(DimmerClient* dialog) {
    if (!dialog || !BgArr[0]) return;
    BgSettingsInfo s = dialog->BgSettings(false);
    // A dialog that answers no here keeps its background and stays that item's ChainDialog.
    if (!s.needBg.value_or(false)) return;
    for (auto& item : BgArr) {
        if (item->ChainDialog != dialog) continue;
        item->BgHide(s.seconds);
        // Makes the other item current, so the next opening reuses the one just released. With A
        // on the first and B on the second, closing B makes the first current; the next dialog
        // then takes the second and A keeps its own.
        if (item.get() == CurBg) CurBg = item.get() == BgArr[0].get() ? BgArr[1].get() : BgArr[0].get();
        return;
    }
}

void DialogBg::CloseViewDirectly() {
    for (auto& item : BgArr)
        if (item) item->BgHideDirectly();
    CurBg = nullptr;
}

DialogBg::BgItem* DialogBg::GetAnotherBg() const { return CurBg == BgArr[0].get() ? BgArr[1].get() : BgArr[0].get(); }

void DialogBg::PlayViewAni(bool isOpen, double speed, std::string_view clip, BgItem* item) {
    Tavu::ViewEnvoy* envoy = LiveEnvoy();
    if (!envoy) return;
    if (isOpen)
        envoy->PlayOpenAni(speed, clip, item);
    else
        envoy->PlayCloseAni(speed, clip, item);
}

DialogBg::BgItem* DialogBg::ItemOf(Tavu::ClipArg arg) const {
    // Compared by address only; an argument that is neither item, such as that of another clip,
    // gives null and the end report changes no background.
    for (auto& item : BgArr)
        if (item.get() == arg) return item.get();
    return nullptr;
}

void DialogBg::OnViewOpenAft(Tavu::ClipArg arg) {
    AniView::OnViewOpenAft(arg);
    if (BgItem* item = ItemOf(arg)) item->OnAniOver(true);
}

void DialogBg::OnViewCloseAftOwn(Tavu::ClipArg arg) {
    AniView::OnViewCloseAftOwn(arg);
    if (BgItem* item = ItemOf(arg)) item->OnAniOver(false);
}

LAYER_REGISTER_CLASS(DialogBg);

LAYER_MODULE("prepare_require/Base/UIFrame/DialogBg", &ModuleLoader::NoStep, &ModuleLoader::NoStep);

}  // namespace layer
