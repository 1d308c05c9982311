// The base of classes the host binds directly and that implement any of the
// five lifecycle callbacks; the host calls nothing per frame on them.
#pragma once

#include "prepare_require/class.h"

namespace layer {

class ScriptBehaviourBase : public Object {};

}  // namespace layer
