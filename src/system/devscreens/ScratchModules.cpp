// Scratch modules of a developer's first steps, loaded with everything else
// and used by nothing. Each keeps its functions in its own namespace, so the
// two `test` functions do not replace each other by load order.
#include "host/Tavu/TimeUtil.h"
#include "prepare_require/ModuleLoader.h"
#include "prepare_require/Value.h"
#include "prepare_require/bind_log.h"
#include "util/tavu/Random.h"

namespace layer {

namespace helloworld {
void Load() { LogInfo("hello world!"); }
void Unload() {}
}  // namespace helloworld
LAYER_MODULE("LearnWj/helloworld", &helloworld::Load, &helloworld::Unload);

namespace helloworldwj {
class TestBaseClass {};
// Logs its argument.
void test(const Value& value) { LogInfo(value); }
void Nothing() {}
}  // namespace helloworldwj
LAYER_MODULE("LearnWj/helloworldwj", &helloworldwj::Nothing, &helloworldwj::Nothing);

namespace wjtest {
class MainScriptLearn {};
// Eleven whole numbers from 10 to 20, from the layer's random source.
void testfor() {
    for (int i = 0; i < 11; ++i) LogInfo(Random::Integer(10, 20));
}
// Seeds the random source from the host clock (never the wall clock, so a
// run stays reproducible) and prints the seeding's result, which is nothing.
void test() {
    Random::Seed(static_cast<std::uint64_t>(Tavu::TimeUtil::NowMilliSecond()));
    LogInfo("");
}
void Nothing() {}
}  // namespace wjtest
LAYER_MODULE("LearnWj/wjtest", &wjtest::Nothing, &wjtest::Nothing);

}  // namespace layer
