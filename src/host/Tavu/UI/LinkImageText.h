// Rich text whose text may hold inline picture tags
// (<quad name=PATH size=W h=H color=OxRRGGBBAA />). The host draws nothing:
// it records the text as set, tags and all, like any text element, so a
// check that reads texts reads this one too.
#pragma once

#include "host/Tavu/UI/UIElements.h"

namespace Tavu {

class LinkImageText : public UI::UIText {};

}  // namespace Tavu
