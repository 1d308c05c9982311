// The headless host's frame driver. One frame runs, in this order: pending
// scene loads, Start of objects bound since the last frame, the layer's update,
// the tick of clips, tweens and particles, the layer's late update, the
// layout of rows, and the safe point where destroyed objects are released.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Tavu {

class Bindable;
class GameObject;

// What the host calls in the layer. Set once by whoever boots the layer.
struct LayerEntries {
    std::function<void(double dt, std::int64_t clockMs)> update;
    std::function<void(double dt, std::int64_t clockMs)> late_update;
    std::function<void(std::uint16_t opcode, const std::string* bytes)> receive_message;
    std::function<void(int id, const std::vector<std::string>& args)> call_trigger;
    std::function<double(std::string_view formula, const std::vector<double>& numbers)> formula_calculation;
    // The layer's error handler: message in, message with stack trace out.
    std::function<std::string(const std::string&)> stackdump;
    // Run at the safe point, after destroyed objects are released.
    std::function<void()> safe_point;
};

// Something advanced by frame time (clips, tweens, particles, lists).
class Ticker {
public:
    virtual ~Ticker() = default;
    virtual void Tick(double dt) = 0;
};

class Engine {
public:
    static void SetEntries(LayerEntries entries);
    [[nodiscard]] static const LayerEntries& Entries();

    // One frame of dt seconds; the local clock advances by dt first.
    static void Frame(double dt);
    // Evaluates a formula through the layer; an error in it is logged like
    // any other call's and gives 0, so the host never receives a NaN.
    [[nodiscard]] static double FormulaCalculation(std::string_view formula, const std::vector<double>& numbers);

    // Runs n frames of dt seconds.
    static void Frames(int n, double dt = 1.0 / 60.0);
    [[nodiscard]] static std::uint64_t FrameCount();

    // Calls into the layer through here: an exception ends that call only,
    // its message goes through the layer's stackdump into an error record, and
    // the safe point runs when the outermost call returns.
    static void Call(const char* what, const std::function<void()>& fn);

    // Start of a bound object is deferred to the next frame.
    static void QueueStart(GameObject* owner, Bindable* object);

    // Time-driven parts register here; ticked in registration order.
    static void AddTicker(Ticker* ticker);
    static void RemoveTicker(Ticker* ticker);

    // Work for the next frame's start (scene loads).
    static void Defer(std::function<void()> work);

    // Destroys every object, drops queued work and restores defaults.
    static void Reset();

private:
    static void SafePoint();
};

}  // namespace Tavu
