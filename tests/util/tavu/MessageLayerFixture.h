// The message layer alone, on the protocol schema and the message table,
// without the rest of the layer; the host's dispatcher and connection are
// emptied after each test.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "host/Pyrell/LoginHelper.h"
#include "host/Pyrell/ScriptMessageDispatcher.h"
#include "host/Tavu/FileLoader.h"
#include "prepare_require/ModuleLoader.h"
#include "support/LogCapture.h"

namespace layer {

class MessageLayerFixture : public ::testing::Test {
protected:
    void SetUp() override {
        previous_root_ = Tavu::FileLoader::Root();
        Tavu::FileLoader::SetRoot(VELTARA_DATA_ROOT);
        for (const char* m : {"prepare_require/proto_regist", "config_tables/cfg_message", "util/tavu/MessageMgr"})
            ASSERT_TRUE(ModuleLoader::Require(m)) << m;
    }
    void TearDown() override {
        ModuleLoader::UnloadAll();
        Pyrell::ScriptMessageDispatcher::Reset();
        Pyrell::LoginHelper::Reset();
        Tavu::FileLoader::SetRoot(previous_root_);
    }

    LogCapture log;

private:
    std::string previous_root_;
};

}  // namespace layer
