// A skeleton drawn in the interface layer (a team slot's elf, a card's
// figure): the same data asset, re-initialisation and animation tracks as
// a scene skeleton, under a UI node. Re-initialising after the asset
// changes rebuilds it from the new asset; without an asset it is invalid
// and plays nothing.
#pragma once

#include "host/Tavu/Skeleton.h"

namespace Tavu {

class SkeletonGraphic : public SkeletonAnimation {};

}  // namespace Tavu
