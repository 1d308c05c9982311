// The detail view of a handbook page: number, name, picture, introduction and
// speciality of the entry opened last (ShowType and ShowNumber), filled on its
// first start and on every later enable; its back button returns to the list.
#pragma once

#include <cstdint>
#include <string>

#include "host/Tavu/UI/UIElements.h"
#include "host/Tavu/UIEventListener.h"
#include "prepare_require/class.h"

namespace layer {

struct HandBookEntry;

class HandbookDetailBase : public Object {
public:
    Tavu::Ref<Tavu::UIEventListener> btn_tolist;
    Tavu::Ref<Tavu::UI::UIText> text_num;
    Tavu::Ref<Tavu::UI::UIText> text_name;
    Tavu::Ref<Tavu::UI::UIImage> image;
    Tavu::Ref<Tavu::UI::UIText> text_introduce;
    Tavu::Ref<Tavu::UI::UIText> text_speciality;
    bool IsStart = false;

    void DeclareOutlets(Tavu::OutletBinder& b) override;
    void Awake() override;
    void Start() override;
    void OnEnable() override;

    // Fills the view for the unlocked entry of that type and number.
    virtual void Refresh(std::int32_t type, std::int32_t num) = 0;
    void RefreshBase(std::int32_t num, const std::string& name, const std::string& picture,
                     const std::string& introduce, const std::string& speciality);

protected:
    // The unlocked entry's description; null, with a record naming the view,
    // when that entry is not unlocked (nothing is filled then).
    [[nodiscard]] const HandBookEntry* ShownEntry(std::int32_t type, std::int32_t num) const;
    void RefreshShown();
};

}  // namespace layer
