// Helpers for the configuration tests: a temporary data root for fixture
// files, and loading the bundled sample set through the table modules.
#pragma once

#include <google/protobuf/message.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "config_tables/cfg.h"
#include "host/Tavu/FileLoader.h"
#include "prepare_require/ModuleLoader.h"

namespace layer::cfgtest {

// A fresh data root under the test's temporary directory; the host file loader
// reads from it while the object lives.
class TempDataRoot {
public:
    TempDataRoot() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root_ = std::filesystem::path(::testing::TempDir()) /
                ("cfg_" + std::string(info->test_suite_name()) + "_" + info->name());
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_ / "Doc" / "excel");
        previous_ = Tavu::FileLoader::Root();
        Tavu::FileLoader::SetRoot(root_.string());
    }
    ~TempDataRoot() {
        Tavu::FileLoader::SetRoot(previous_);
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    TempDataRoot(const TempDataRoot&) = delete;
    TempDataRoot& operator=(const TempDataRoot&) = delete;

    // Writes Doc/excel/<table>.data with the given bytes.
    void WriteBytes(const std::string& table, const std::string& bytes) const {
        std::ofstream out(root_ / "Doc" / "excel" / (table + ".data"), std::ios::binary);
        out << bytes;
    }
    void Write(const std::string& table, const google::protobuf::Message& list) const {
        WriteBytes(table, list.SerializeAsString());
    }

private:
    std::filesystem::path root_;
    std::string previous_;
};

// Module paths of every table, the text table first, as start-up loads them.
inline std::vector<std::string> TableModules() {
    std::vector<std::string> paths{"config_tables/cfg_text"};
#define LAYER_CFG_TEST_MODULE(name, ...) \
    if (std::string(#name) != "text") paths.push_back("config_tables/cfg_" #name);
    LAYER_CFG_TABLES(LAYER_CFG_TEST_MODULE, LAYER_CFG_TEST_MODULE)
#undef LAYER_CFG_TEST_MODULE
    return paths;
}

// Loads the sample set from the build tree; unloaded again by the destructor.
class SampleData {
public:
    SampleData() {
        previous_ = Tavu::FileLoader::Root();
        Tavu::FileLoader::SetRoot(VELTARA_DATA_ROOT);
        ModuleLoader::Require("util/tavu/text_util");
        for (const std::string& path : TableModules()) ModuleLoader::Require(path);
    }
    ~SampleData() {
        ModuleLoader::UnloadAll();
        Tavu::FileLoader::SetRoot(previous_);
    }
    SampleData(const SampleData&) = delete;
    SampleData& operator=(const SampleData&) = delete;

private:
    std::string previous_;
};

}  // namespace layer::cfgtest
