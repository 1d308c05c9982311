// The journal's task cards: a task in progress (condition, progress and
// rewards), a finished task (its story replayed) and a task not yet accepted
// (a way to its NPC). Each keeps its task's id and looks the task up when
// it is drawn or used.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "host/Tavu/UI/UIElements.h"
#include "host/Tavu/UIEventListener.h"
#include "prepare_require/class.h"

namespace layer {

class TaskInfo;

class HandaccountTaskCard : public Object {
public:
    // Shows the task of that id; a task the player no longer holds leaves
    // the card hidden, with an error record.
    void InitTask(std::int32_t id);
    std::optional<std::int32_t> TaskInfoId;

protected:
    virtual void Show(const TaskInfo& task) = 0;
    [[nodiscard]] const TaskInfo* Task() const;
};

class HandaccountOngoingItem : public HandaccountTaskCard {
    LAYER_CLASS(HandaccountOngoingItem)
public:
    Tavu::Ref<Tavu::UI::UIText> text_title;
    Tavu::Ref<Tavu::UI::UIImage> img_tag;
    Tavu::Ref<Tavu::UI::UIText> text_tag;
    Tavu::Ref<Tavu::UI::UIText> text_info;
    Tavu::Ref<Tavu::UI::UIImage> img_npc;
    Tavu::Ref<Tavu::UI::UIText> text_condition;
    Tavu::Ref<Tavu::Transform> group_items;
    Tavu::Ref<Tavu::UI::UIText> text_gold;
    Tavu::Ref<Tavu::UI::UIText> text_exp;

    void DeclareOutlets(Tavu::OutletBinder& b) override;

protected:
    void Show(const TaskInfo& task) override;
};

class HandaccountCompletedItem : public HandaccountTaskCard {
    LAYER_CLASS(HandaccountCompletedItem)
public:
    Tavu::Ref<Tavu::UI::UIText> text_title;
    Tavu::Ref<Tavu::UI::UIText> text_info;
    Tavu::Ref<Tavu::UI::UIImage> img_npc;
    Tavu::Ref<Tavu::UIEventListener> btn_review;

    void DeclareOutlets(Tavu::OutletBinder& b) override;
    void Awake() override;
    // Replays the story the task began with.
    void OnReview();

protected:
    void Show(const TaskInfo& task) override;
};

class HandaccountUnacceptedItem : public HandaccountTaskCard {
    LAYER_CLASS(HandaccountUnacceptedItem)
public:
    Tavu::Ref<Tavu::UI::UIText> text_info;
    Tavu::Ref<Tavu::UI::UIImage> img_npc;
    Tavu::Ref<Tavu::UI::UIImage> img_tag;
    Tavu::Ref<Tavu::UI::UIText> text_tag;
    Tavu::Ref<Tavu::UIEventListener> btn_goto;
    // The layout's text, with one "%s" for the NPC's name.
    std::string Template;

    void DeclareOutlets(Tavu::OutletBinder& b) override;
    void Awake() override;
    // Closes the journal, then goes to the task's NPC or function.
    void OnGoto();

protected:
    void Show(const TaskInfo& task) override;
};

}  // namespace layer
