// Screen and canvas sizes of the general helpers, cached once the host
// knows them. A screen size the host does not know yet (0) counts as the
// design size wherever it divides, so no ratio or position is ever infinite.
#pragma once

#include "host/Tavu/GameObject.h"
#include "prepare_require/vector3.h"

namespace layer::qz {

// The design size of the interface, in pixels.
inline constexpr int DesignWidth = 1080;
inline constexpr int DesignHeight = 1920;

// The cached size in pixels; while it is 0 the host is asked again.
[[nodiscard]] int GetScreenWidth();
[[nodiscard]] int GetScreenHeight();
// Height / width, kept from the first call that knew both.
[[nodiscard]] double GetScreenHWRatio();
// The host's real canvas size, read again while the cached value is 0.
[[nodiscard]] double GetCanvasRealWidth();
[[nodiscard]] double GetCanvasRealHeight();
// A distance in screen pixels times the rate is that distance on the canvas.
[[nodiscard]] double GetWidthRate();
[[nodiscard]] double GetHeightRate();
// A point in screen pixels on the canvas rectangle given (the UI canvas):
// the screen's centre maps to (0, 0, 0). The rectangle is read at every call.
// canvas: the UI canvas's rectangle; by default the host's (read at every call).
[[nodiscard]] LVector3 ScreenToCanvas(double x, double y, const Tavu::Transform* canvas = nullptr);

// Forgets every cached size (module load and unload).
void ResetScreenSize();

}  // namespace layer::qz
