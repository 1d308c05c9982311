/*
 * Shows one or two land icons by switching the group's child nodes. Init stores the lands and
 * refreshes; OnEnable refreshes again, which sets the nodes if init came before Awake had listed
 * them.
 */
#include "system/ComWidget/ElfSpecialityGroup.h"

#include "util/tavu/VeltaraTool.h"
#include "util/tavu/qz_presentation.h"

namespace layer {

namespace {
// With a second land the group shows its main icon, two joining nodes and
// the second icon.
constexpr std::size_t kNodesWithSecond = 4;

void SetIcon(const Tavu::Ref<Tavu::UI::UIImage>& image, std::int64_t land) {
    // A land without an icon leaves the image unchanged.
    if (auto icon = VeltaraTool::ItemPlaceIcon(land)) set_image_add_png(image.get(), *icon);
}
}  // namespace

void ElfSpecialityGroup::DeclareOutlets(Tavu::OutletBinder& b) {
    b.Element("img_main", img_main);
    b.Element("img_secondary", img_secondary);
}

void ElfSpecialityGroup::Awake() {
    nodeArr.clear();
    if (!sceneObject) return;
    // Child order matters, since Refresh shows the nodes from the front.
    for (const auto& child : sceneObject->children()) nodeArr.push_back(child->SelfRef());
}

void ElfSpecialityGroup::OnEnable() { Refresh(); }

void ElfSpecialityGroup::ElfSpecialityGroupInit(std::int64_t mainLand, std::int64_t secondLand) {
    main = mainLand;
    secondary = secondLand;
    Refresh();
}

void ElfSpecialityGroup::Refresh() {
    if (main == 0) return;
    SetIcon(img_main, main);
    std::size_t shown = 1;
    if (secondary != 0) {
        shown = kNodesWithSecond;
        SetIcon(img_secondary, secondary);
    }
    // With a main land only, node 0 is shown; with a second, nodes 0 to 3. Further children are
    // hidden.
    for (std::size_t i = 0; i < nodeArr.size(); ++i)
        if (nodeArr[i]) nodeArr[i]->SetActive(i < shown);
}

LAYER_REGISTER_CLASS(ElfSpecialityGroup);

}  // namespace layer
