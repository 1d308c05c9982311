// Boots the whole layer on the headless host with the sample data, the way
// the host starts it, with a capturing log sink; shuts it down after.
#pragma once

#include <gtest/gtest.h>

#include "host/Engine.h"
#include "support/LogCapture.h"
#include "util/tavu/hostcalls/launch.h"

namespace layer {

// The first scene (the login) is opened only where a test plays it
// (support/SessionFixture.h); elsewhere no scene stands.
inline LaunchOptions SampleLaunchOptions(bool openFirstScene = false) {
    LaunchOptions o;
    o.dataRoot = VELTARA_DATA_ROOT;
    o.prefabDir = std::string(VELTARA_RES_ROOT) + "/prefabs";
    o.openFirstScene = openFirstScene;
    return o;
}

class LayerFixture : public ::testing::Test {
protected:
    void SetUp() override { Launch(SampleLaunchOptions()); }
    void TearDown() override { Shutdown(); }
    static void Frames(int n, double dt = 1.0 / 60.0) { Tavu::Engine::Frames(n, dt); }

    LogCapture log;
};

}  // namespace layer
