// A headless host with its scene roots and a prefab catalogue given as text,
// binding through the layer's class registry, and a capturing log sink.
#pragma once

#include <gtest/gtest.h>

#include <string_view>

#include "host/DefaultSceneObjectInfo.h"
#include "host/Engine.h"
#include "host/Tavu/PrefabCacheUtil.h"
#include "prepare_require/class.h"
#include "prepare_require/vardump.h"
#include "support/LogCapture.h"

namespace layer {

class HostFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Tavu::Engine::Reset();
        DefaultSceneObjectInfo::Create();
        Tavu::PrefabCacheUtil::SetClassResolver(&ResolveForBinding);
        Tavu::LayerEntries e;
        e.stackdump = [](const std::string& m) { return stackdump(m); };
        e.safe_point = [] { InsOwner::Collect(); };
        Tavu::Engine::SetEntries(e);
    }
    void TearDown() override {
        Tavu::Engine::Reset();
        Tavu::PrefabCatalogue::Clear();
        InsOwner::Clear();
    }
    void Catalogue(std::string_view text) { ASSERT_TRUE(Tavu::PrefabCatalogue::LoadText(text, "test")); }

    LogCapture log;
};

}  // namespace layer
