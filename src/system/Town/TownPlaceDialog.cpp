/*
 * Shows one of seven place views and hides the others. DeclareOutlets binds the views, Awake files
 * them under their building ids, and OnShowView switches each view on or off by comparing its id
 * with the one passed in. A trigger registered from Awake to OnDestroy lets other code close the
 * dialog without holding a reference to it.
 */
#include "system/Town/TownPlaceDialog.h"

#include "prepare_require/Base/UIFrame/UIManager.h"
#include "prepare_require/ModuleLoader.h"
#include "system/Town/BuildingItem.h"
#include "util/tavu/TriggerMgr.h"

namespace layer {

namespace {
// Binds the script as its concrete type T, then stores it as a BuildingItem, so the camp's
// BuildingCamp fits the same map as the rest.
template <typename T>
Tavu::BoundRef<BuildingItem> View(Tavu::OutletBinder& b, std::string_view path) {
    T* view = nullptr;
    b.Script(path, view, Tavu::BinderKind::ViewEnvoy);
    return Tavu::BoundRef<BuildingItem>(view);
}
}  // namespace

void TownPlaceDialog::DeclareOutlets(Tavu::OutletBinder& b) {
    school = View<BuildingItem>(b, "script_school");
    church = View<BuildingItem>(b, "script_church");
    adventurer = View<BuildingItem>(b, "script_adventurer");
    shop = View<BuildingItem>(b, "script_shop");
    village = View<BuildingItem>(b, "script_village");
    pub = View<BuildingItem>(b, "script_pub");
    camp = View<BuildingCamp>(b, "script_camp");
}

void TownPlaceDialog::Awake() {
    ChainDialog::Awake();
    TriggerMgr::AddTrigger(Enum::TriggerMgr::TownPlaceDialogClose, TriggerMgr::Callback::Bind<&TownPlaceDialog::OnClose>(this));
    // Copies the references as they stand, so the outlets must be bound before this runs.
    buildings = {{81, school}, {82, church}, {83, adventurer}, {84, shop}, {86, village}, {87, pub}, {88, camp}};
}

void TownPlaceDialog::OnShowView(const ViewArgs& args) {
    if (const std::int32_t* id = args.As<std::int32_t>()) shownId = *id;
    // With no id ever received, or one outside the map such as 85, no comparison matches and every
    // view is hidden.
    for (const auto& [id, view] : buildings) {
        BuildingItem* item = view.get();
        if (Tavu::GameObject* g = item ? item->sceneObject.get() : nullptr) g->SetActive(shownId == id);
    }
}

void TownPlaceDialog::Close() {
    if (UIManager::Ins) UIManager::Ins->CloseDialog<TownPlaceDialog>();
}

void TownPlaceDialog::OnDestroy() {
    ChainDialog::OnDestroy();
    TriggerMgr::RemoveTrigger(Enum::TriggerMgr::TownPlaceDialogClose,
                              TriggerMgr::Callback::Bind<&TownPlaceDialog::OnClose>(this));
}

LAYER_REGISTER_CLASS(TownPlaceDialog);

LAYER_MODULE("system/Town/TownPlaceDialog", &ModuleLoader::NoStep, &ModuleLoader::NoStep);

}  // namespace layer
