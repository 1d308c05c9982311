/*
 * Applies one story row to the scene, actor, dialog and item layers, then to the sound and the
 * controls. Layers that are not bound are skipped. Play ends by choosing between the tap layer and
 * the function node, and by leaving the row's wait in StoryController::WaitTime. A tap on the
 * event layer goes back to StoryController::Continue.
 */
#include "system/Story/StoryBase.h"

#include <cmath>
#include <string>
#include <vector>

#include "cfg_msg/story.pb.h"
#include "host/Veltara/SoundManager.h"
#include "prepare_require/Value.h"
#include "prepare_require/bind_log.h"
#include "system/Story/StoryActorLayer.h"
#include "system/Story/StoryController.h"
#include "system/Story/StoryDialogLayer.h"
#include "system/Story/StorySceneLayer.h"

namespace layer {

namespace {
void Show(Tavu::GameObject* object, bool show) {
    if (object) object->SetActive(show);
}
// A null layer gives a null object, which Show ignores, so callers can pass unbound layers without
// a check.
Tavu::GameObject* ObjectOf(const Object* layer) { return layer ? layer->sceneObject.get() : nullptr; }

template <typename T, typename R>
std::vector<T> ListOf(const R& repeated) {
    // Copies a protobuf repeated field into a vector, the form the actor and dialog layers take.
    return std::vector<T>(repeated.begin(), repeated.end());
}

// The row's wait in seconds; one that is negative, not a number or endless
// would hang the story or skip it at once, so it counts as no wait.
double WaitOf(const cfg_gen::story_row& row) {
    const double wait = row.wait_time();
    if (std::isfinite(wait) && wait >= 0) return wait;
    LogError("StoryBase.Play: row", row.story(), "has a wait_time that is not a finite number of seconds; no wait:",
             wait);
    return 0;
}
}  // namespace

void StoryEventLayer::DeclareOutlets(Tavu::OutletBinder& b) { b.Element("btn_click", btn_click); }

void StoryEventLayer::Awake() {
    if (btn_click) btn_click->OnClick([](Tavu::UIEventListener*) { StoryController::Continue(); });
}

void StoryBase::DeclareOutlets(Tavu::OutletBinder& b) {
    b.Script("scene_layer", scene_layer);
    b.Script("actor_layer", actor_layer);
    b.Script("item_layer", item_layer);
    b.Script("dialog_layer", dialog_layer);
    b.Script("event_layer", event_layer);
    b.Node("rt_function", rt_function);
}

void StoryBase::Awake() {
    // Taps and the function node both stay hidden until the first row makes ShowTapLayer pick one.
    Show(ObjectOf(event_layer), false);
    Show(rt_function.get(), false);
    Show(ObjectOf(item_layer), false);
}

void StoryBase::ShowTapLayer(bool tap) {
    // The two are opposites: whichever is shown, the other is hidden.
    Show(rt_function.get(), !tap);
    Show(ObjectOf(event_layer), tap);
}

void StoryBase::Play(const cfg_gen::story_row* row) {
    if (!row) {
        LogWarning("StoryBase:Play: no row");
        return;
    }
    LogWarning("StoryBase:Play:", row->story(), row->sign(), row->talk());
    if (scene_layer) scene_layer->Play(row->scene_bg());
    const std::vector<std::int32_t> roles = ListOf<std::int32_t>(row->role());
    const std::vector<std::string> looks = ListOf<std::string>(row->look());
    const std::vector<std::int32_t> positions = ListOf<std::int32_t>(row->position());
    if (positions.size() > 2) {
        std::string rest;
        // Joins the extra entries for the log: positions {1, 0, 2, 3} give "2,3".
        for (std::size_t i = 2; i < positions.size(); ++i) rest += (rest.empty() ? "" : ",") + IntegerText(positions[i]);
        LogError("StoryBase.Play: row", row->story(), "has more than two positions; played the two sites, ignored:", rest);
    }
    if (actor_layer) actor_layer->Play(&roles, &looks, &positions);
    if (dialog_layer) {
        dialog_layer->Play(row->talk(), roles, positions, row->clear());
        dialog_layer->Mask(row->scene_bg());
    }
    if (Tavu::GameObject* item = ObjectOf(item_layer)) {
        // A row without a picture hides the item layer, so the previous row's picture does not
        // linger.
        if (row->pic().empty()) {
            Show(item, false);
        } else {
            Show(item, true);
            item_layer->Play(row->pic());
        }
    }
    Music = row->music();
    // An empty name leaves the current track playing, although the Music field is already
    // overwritten with the empty value.
    if (!Music.empty()) Veltara::SoundManager::Instance().SwitchBgMusic(Music);
    if (!row->sound().empty()) Veltara::SoundManager::Instance().PlayAudioEffect(row->sound());
    // Taps are withheld only when FuncOn holds true and func is 1. An unset FuncOn counts as
    // false, so such a row still takes taps.
    ShowTapLayer(!(StoryController::FuncOn.value_or(false) && row->func() == 1));
    // Set on each row played, so an earlier row's wait never carries over; a wait_time of -1 is
    // logged and stored as 0.
    StoryController::WaitTime = WaitOf(*row);
}

void StoryBase::Close() {
    if (dialog_layer) dialog_layer->Clear();
}

LAYER_REGISTER_CLASS(StoryEventLayer);
LAYER_REGISTER_CLASS(StoryBase);

}  // namespace layer
