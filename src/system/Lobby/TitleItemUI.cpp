/*
 * Builds a name plate from its prefab and sets its picture and text. Create does the whole job,
 * and the two setters can change a finished plate later.
 */
#include "system/Lobby/TitleItemUI.h"

#include "host/DefaultSceneObjectInfo.h"
#include "host/Tavu/PrefabCacheUtil.h"
#include "host/Tavu/QZ.h"
#include "prepare_require/ModuleLoader.h"
#include "prepare_require/bind_log.h"
#include "util/tavu/qz_presentation.h"

namespace layer {

void TitleItemUI::DeclareOutlets(Tavu::OutletBinder& b) {
    b.Element("img", img);
    b.Element("txt", txt);
}

TitleItemUI* TitleItemUI::Create(Tavu::Transform* parent, std::string_view imgPath, std::string_view text) {
    Tavu::GameObject* g =
        Tavu::PrefabCacheUtil::CreateObjectFromPrefabPathWithParent(kPrefabPath, DefaultSceneObjectInfo::LayoutViewTrans);
    if (!g) return nullptr;
    auto* title = Tavu::BoundOn<TitleItemUI>(g);
    // The new object already hangs under the view layer, so it is destroyed here. Returning alone
    // would leave an unfilled plate there with no one holding it.
    if (!title) {
        LogError("TitleItemUI.Create: the prefab binds no TitleItemUI:", std::string(kPrefabPath));
        g->Destroy();
        return nullptr;
    }
    title->TitleImgSet(imgPath);
    title->TitleTxtSet(text);
    // Moved only once it is filled, so the plate reaches its parent with picture and text already
    // set.
    g->transform()->SetParent(parent);
    return title;
}

void TitleItemUI::TitleImgSet(std::string_view imgPath) { set_image_add_png(img.get(), imgPath); }

void TitleItemUI::TitleTxtSet(std::string_view text) { Tavu::QZ::SetText(txt.get(), text); }

LAYER_REGISTER_CLASS(TitleItemUI);

LAYER_MODULE("system/Lobby/TitleItemUI", &ModuleLoader::NoStep, &ModuleLoader::NoStep);

}  // namespace layer
