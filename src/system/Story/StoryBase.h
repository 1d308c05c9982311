// The story view: shows one story row through its layers (background,
// characters, history, item picture), plays its music and sound, and shows
// either the tap layer or the host's function layer. Part of the story
// dialog and of the NPC and study dialogs, which install its Play in the
// sequencer.
#pragma once

#include "host/Tavu/UIEventListener.h"
#include "prepare_require/class.h"

namespace cfg_gen {
class story_row;
}

namespace layer {

class StorySceneLayer;
class StoryItemLayer;
class StoryActorLayer;
class StoryDialogLayer;
class StoryEventLayer;

// The tap layer: a tap plays the next row.
class StoryEventLayer : public Object {
    LAYER_CLASS(StoryEventLayer)
public:
    Tavu::Ref<Tavu::UIEventListener> btn_click;

    void DeclareOutlets(Tavu::OutletBinder& b) override;
    void Awake() override;
};

class StoryBase : public Object {
    LAYER_CLASS(StoryBase)
public:
    StorySceneLayer* scene_layer = nullptr;
    StoryActorLayer* actor_layer = nullptr;
    StoryItemLayer* item_layer = nullptr;
    StoryDialogLayer* dialog_layer = nullptr;
    StoryEventLayer* event_layer = nullptr;
    Tavu::Ref<Tavu::GameObject> rt_function;  // the host's function layer
    std::string Music;                        // music of the last row played

    void DeclareOutlets(Tavu::OutletBinder& b) override;
    // The tap, function and item layers start hidden: the first row shows
    // the tap layer, so no tap can skip the host's opening.
    void Awake() override;
    // Shows a row; an absent one does nothing.
    void Play(const cfg_gen::story_row* row);
    // Empties the history.
    void Close();

private:
    void ShowTapLayer(bool tap);
};

}  // namespace layer
