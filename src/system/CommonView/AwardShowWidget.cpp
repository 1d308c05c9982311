/*
 * Turns a config id into a finished award tile. The id is looked up as an item, then as a formula,
 * then as a fairy, and the first table that has it picks the picture and badge. Items and formulas
 * share one image pair, fairies use the other. The glow and the bounce can also be driven alone
 * after the tile is filled.
 */
#include "system/CommonView/AwardShowWidget.h"

#include <string>

#include "cfg_msg/fairy.pb.h"
#include "cfg_msg/formula.pb.h"
#include "cfg_msg/item.pb.h"
#include "config_tables/cfg.h"
#include "host/Tavu/Binders.h"
#include "host/Tavu/QZ.h"
#include "util/tavu/enum/ProtoEnums.h"
#include "util/tavu/qz_presentation.h"

namespace layer {

namespace {

// Switches the whole game object, so anything placed under the picture goes with it; SetBadge
// switches the image component alone.
void SetPicture(const Tavu::Ref<Tavu::UI::UIImage>& image, const std::string& path) {
    if (!image) return;
    image->gameObject()->SetActive(!path.empty());
    if (!path.empty()) set_image_add_png(image.get(), path);
}

void SetBadge(const Tavu::Ref<Tavu::UI::UIImage>& image, const std::string& path) {
    if (!image) return;
    image->enabled = !path.empty();
    if (!path.empty()) set_image_add_png(image.get(), path);
}

}  // namespace

void AwardShowWidget::DeclareOutlets(Tavu::OutletBinder& b) {
    b.Element("icon", icon);
    b.Element("elf_icon", elf_icon);
    b.Element("number", number);
    b.Element("light", light);
    b.Element("itemTip", itemTip);
    b.Element("elfTip", elfTip);
    b.Element("ani_root", ani_root);
}

void AwardShowWidget::AwardShowWidgetInit(std::int32_t id, std::int64_t num, bool lightOn) {
    std::string picture, elfPicture, itemBadge, elfBadge;
    const std::string folder(kTipFolder);
    if (const cfg_gen::item_row* item = _cfg.get_item(id, true)) {
        picture = item->icon();
        if (item->item_type() == Enum::ItemType::ItDecoration) itemBadge = folder + "tip_decorate.png";
    } else if (const cfg_gen::formula_row* formula = _cfg.get_formula(id, true)) {
        picture = formula->icon();
        itemBadge = folder + "tip_formula.png";
    } else if (const cfg_gen::fairy_row* fairy = _cfg.get_fairy(id, true)) {
        elfPicture = fairy->body_pic();
        elfBadge = folder + "tip_elf.png";
    }
    // All four images are set on each call, empty paths included, so a reused tile drops the
    // picture and badge of its former award.
    SetPicture(icon, picture);
    SetPicture(elf_icon, elfPicture);
    SetBadge(itemTip, itemBadge);
    SetBadge(elfTip, elfBadge);
    // A count of 1 or less shows no text; 2 shows "2".
    set_text(number.get(), num <= 1 ? std::string() : std::to_string(num));
    AwardShowWidgetLightOn(lightOn);
}

void AwardShowWidget::AwardShowWidgetLightOn(bool lightOn) {
    if (light) light->enabled = lightOn;
}

// Returns 0 without an animator, so a caller that waits for the bounce goes on at once.
double AwardShowWidget::PlayDuangAni() {
    if (!ani_root) return 0;
    ani_root->Play(kDuangState, 0, 0);
    return Tavu::QZ::GetAniClipLength(ani_root.get(), kDuangState);
}

LAYER_REGISTER_CLASS(AwardShowWidget);

}  // namespace layer
