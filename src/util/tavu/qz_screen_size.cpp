/*
 * Keeps the screen and canvas sizes after their first successful reading and derives ratios and
 * canvas positions from them. All getters share one cache, in which zero or an empty ratio means
 * not yet known and leads to another reading on the next call. Known values stay until
 * ResetScreenSize, so a changed screen is not noticed before that.
 */
#include "util/tavu/qz_screen_size.h"


#include <optional>

#include "host/DefaultSceneObjectInfo.h"
#include "host/Tavu/QZ.h"
#include "prepare_require/ModuleLoader.h"
#include "prepare_require/bind_log.h"

namespace layer::qz {

namespace {
struct Cache {
    int screenWidth = 0;
    int screenHeight = 0;
    std::optional<double> hwRatio;
    double canvasWidth = 0;
    double canvasHeight = 0;
};
Cache& cache() {
    static Cache c;
    return c;
}

double KnownWidth() {
    const int w = GetScreenWidth();
    return w != 0 ? w : DesignWidth;
}
double KnownHeight() {
    const int h = GetScreenHeight();
    return h != 0 ? h : DesignHeight;
}

// Both sides are stored from one reading, so asking for the width normally spares the later
// reading for the height.
void ReadCanvas() {
    Cache& c = cache();
    const Tavu::Vector2 size = Tavu::QZ::GetRealSize();
    c.canvasWidth = size.x;
    c.canvasHeight = size.y;
}
}  // namespace

int GetScreenWidth() {
    Cache& c = cache();
    if (c.screenWidth == 0) c.screenWidth = Tavu::QZ::GetScreenWidth();
    return c.screenWidth;
}

int GetScreenHeight() {
    Cache& c = cache();
    if (c.screenHeight == 0) c.screenHeight = Tavu::QZ::GetScreenHeight();
    return c.screenHeight;
}

double GetScreenHWRatio() {
    Cache& c = cache();
    if (c.hwRatio) return *c.hwRatio;
    const int w = GetScreenWidth();
    const int h = GetScreenHeight();
    // Not kept until both are known: the ratio of the design size meanwhile.
    if (w == 0 || h == 0) return double(DesignHeight) / DesignWidth;
    c.hwRatio = double(h) / w;
    return *c.hwRatio;
}

double GetCanvasRealWidth() {
    if (cache().canvasWidth == 0) ReadCanvas();
    return cache().canvasWidth;
}

double GetCanvasRealHeight() {
    if (cache().canvasHeight == 0) ReadCanvas();
    return cache().canvasHeight;
}

double GetWidthRate() { return GetCanvasRealWidth() / KnownWidth(); }

double GetHeightRate() { return GetCanvasRealHeight() / KnownHeight(); }

LVector3 ScreenToCanvas(double x, double y, const Tavu::Transform* canvas) {
    if (!canvas) canvas = DefaultSceneObjectInfo::CanvasUITrans;
    if (!canvas) {
        LogError("qz.ScreenToCanvas error, no canvas");
        return {};
    }
    const Tavu::Vector2 size = canvas->sizeDelta;
    // The screen fraction is shifted by a half because the result counts from the canvas centre: x
    // = 250 on a screen 1000 wide and a canvas 2000 wide gives (0.25 - 0.5) * 2000 = -500.
    return {(x / KnownWidth() - 0.5) * size.x, (y / KnownHeight() - 0.5) * size.y, 0};
}

void ResetScreenSize() { cache() = Cache{}; }

}  // namespace layer::qz

LAYER_MODULE("util/tavu/qz_screen_size", &layer::qz::ResetScreenSize, &layer::qz::ResetScreenSize);
