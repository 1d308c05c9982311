// The host file loader: whole files by relative path, nothing for what is not
// a readable file inside the root.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "host/Tavu/FileLoader.h"

namespace Tavu {
namespace {

class FileLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // One folder per process: ctest runs each case in a process of its
        // own, in parallel, and other build trees run the same cases.
        root = std::filesystem::path(::testing::TempDir()) / ("veltara_file_loader_" + std::to_string(::getpid()));
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "Doc" / "excel");
        previous = FileLoader::Root();
        FileLoader::SetRoot(root.string());
    }
    void TearDown() override {
        FileLoader::SetRoot(previous);
        std::filesystem::remove_all(root);
    }
    void Write(const std::string& relative, const std::string& bytes) const {
        std::ofstream(root / relative, std::ios::binary) << bytes;
    }

    std::filesystem::path root;
    std::string previous;
};

TEST_F(FileLoaderTest, ReadsWholeFilesByteForByte) {
    std::string big(3 * 1024 * 1024 + 17, '\0');
    for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 131 % 251);
    const std::vector<std::pair<std::string, std::string>> files = {
        {"Doc/excel/empty.data", ""},
        {"Doc/excel/zeros.data", std::string("\0\0\x01\0", 4)},
        {"Doc/excel/big.data", big},
    };
    for (const auto& [path, bytes] : files) {
        Write(path, bytes);
        const auto read = FileLoader::LoadFileByRelativePath(path);
        ASSERT_TRUE(read.has_value()) << path;
        EXPECT_EQ(*read, bytes) << path;
    }
}

TEST_F(FileLoaderTest, NothingForWhatIsNoReadableFileInsideTheRoot) {
    Write("Doc/excel/item.data", "rows");
    const std::string outAndBackIn = "../" + root.filename().string() + "/Doc/excel/item.data";
    for (const std::string& path : std::vector<std::string>{"Doc/excel/missing.data", "Doc/excel", "Doc", outAndBackIn,
                                                            "/etc/passwd", "Doc//excel/item.data", "Doc\\excel\\item.data"})
        EXPECT_FALSE(FileLoader::LoadFileByRelativePath(path).has_value()) << path;
    EXPECT_EQ(FileLoader::LoadFileByRelativePath("Doc/excel/item.data"), "rows");
}

}  // namespace
}  // namespace Tavu
