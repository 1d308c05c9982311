// The encoded prefab catalogue the build writes beside the text one: the same
// prefabs, and bytes that do not decode (cut short, garbage, nested past the
// limit) refused with a record and nothing added. An overlay is found before
// what is loaded and leaves it as it was when dropped.
#include <gtest/gtest.h>
#include <google/protobuf/text_format.h>
#include <google/protobuf/util/message_differencer.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "host/Tavu/PrefabCacheUtil.h"
#include "host/prefabs.pb.h"
#include "support/LogCapture.h"

namespace layer {
namespace {

namespace fs = std::filesystem;
using Tavu::LogLevel;
using Tavu::PrefabCatalogue;

const std::string kTextDir = std::string(VELTARA_RES_ROOT) + "/prefabs";
const std::string kBinaryDir = std::string(VELTARA_DATA_ROOT) + "/res/prefabs";

std::set<std::string> Stems(const std::string& dir, const std::string& ext) {
    std::set<std::string> out;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().extension() == ext) out.insert(e.path().stem().string());
    return out;
}

// Every prefab of the folder's files by path (the first of a path listed
// twice), each as the catalogue keeps it after loading the folder.
std::map<std::string, hostres::Prefab> Loaded(const std::string& dir, LogCapture& log) {
    PrefabCatalogue::Clear();
    log.Clear();
    EXPECT_TRUE(PrefabCatalogue::LoadDirectory(dir)) << dir;
    EXPECT_EQ(log.Messages(LogLevel::Error), std::vector<std::string>{}) << dir;
    std::map<std::string, hostres::Prefab> out;
    for (const auto& e : fs::directory_iterator(dir)) {
        const auto ext = e.path().extension();
        if (ext != ".binpb" && ext != ".txtpb") continue;
        std::ifstream in(e.path(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        hostres::Catalogue file;
        EXPECT_TRUE(ext == ".binpb" ? file.ParseFromString(bytes)
                                    : google::protobuf::TextFormat::ParseFromString(bytes, &file))
            << e.path();
        for (const auto& p : file.prefabs()) {
            const hostres::Prefab* kept = PrefabCatalogue::Find(p.path());
            EXPECT_NE(kept, nullptr) << p.path();
            if (kept) out.emplace(p.path(), *kept);
        }
    }
    EXPECT_EQ(out.size(), PrefabCatalogue::Size()) << dir;
    return out;
}

// A catalogue of one prefab whose children nest `levels` deep, as bytes: the
// lengths are worked out innermost first, so no message of that depth is built.
std::string NestedBytes(int levels) {
    auto varint = [](std::size_t n) {
        std::string s;
        while (n >= 0x80) {
            s += static_cast<char>((n & 0x7f) | 0x80);
            n >>= 7;
        }
        return s + static_cast<char>(n);
    };
    std::vector<std::size_t> len(static_cast<std::size_t>(levels) + 1, 0);  // len[k]: a node holding k levels
    for (int k = 1; k <= levels; ++k) len[k] = 1 + varint(len[k - 1]).size() + len[k - 1];
    const std::string path = "\x0a\x11prefabs/life/deep";  // Prefab.path
    std::string nodes;
    nodes.reserve(len[static_cast<std::size_t>(levels)] + 8);
    for (int k = levels; k >= 1; --k) {
        // Prefab.children (field 4) holds the outermost node, Node.children (field 8) the rest.
        nodes += k == levels ? '\x22' : '\x42';
        nodes += varint(len[static_cast<std::size_t>(k - 1)]);
    }
    const std::string prefab = path + nodes;
    return "\x0a" + varint(prefab.size()) + prefab;  // Catalogue.prefabs
}

std::string NestedText(int levels) {
    std::string text = "prefabs { path: \"prefabs/life/deep\" ";
    for (int i = 0; i < levels; ++i) text += "children { ";
    return text + std::string(static_cast<std::size_t>(levels), '}') + " }";
}

class PrefabBinary : public ::testing::Test {
protected:
    void TearDown() override { PrefabCatalogue::Clear(); }
    LogCapture log;
};

TEST_F(PrefabBinary, TheEncodedSetHoldsTheSamePrefabsAsTheText) {
    // One encoded file per text file: none missing, none left from a removed text.
    EXPECT_EQ(Stems(kBinaryDir, ".binpb"), Stems(kTextDir, ".txtpb"));
    EXPECT_TRUE(Stems(kBinaryDir, ".txtpb").empty());

    const auto text = Loaded(kTextDir, log);
    const auto binary = Loaded(kBinaryDir, log);
    ASSERT_FALSE(text.empty());
    ASSERT_EQ(text.size(), binary.size());
    for (const auto& [path, prefab] : text) {
        SCOPED_TRACE(path);
        auto it = binary.find(path);
        ASSERT_NE(it, binary.end());
        std::string why;
        google::protobuf::util::MessageDifferencer diff;
        diff.ReportDifferencesToString(&why);
        EXPECT_TRUE(diff.Compare(prefab, it->second)) << why;
    }
}

TEST_F(PrefabBinary, BytesThatDoNotDecodeAddNothingAndNameTheFile) {
    hostres::Catalogue one;
    one.add_prefabs()->set_path("prefabs/bin/one");
    one.mutable_prefabs(0)->add_children()->set_name("child");
    const std::string valid = one.SerializeAsString();
    ASSERT_TRUE(PrefabCatalogue::LoadBinary(valid, "valid.binpb"));
    ASSERT_NE(PrefabCatalogue::Find("prefabs/bin/one"), nullptr);

    struct Case {
        std::string name;
        std::string bytes;
    };
    const std::vector<Case> cases = {
        {"cut short", valid.substr(0, valid.size() - 1)},
        {"garbage", "\xff\xff\xff\xff"},
        {"an end of group never opened", "\x0c"},
        {"a length past the end", "\x0a\x7f\x0a\x01x"},
        {"a text catalogue under the binary name", "prefabs { path: \"prefabs/bin/two\" }"},
        {"nested far past the limit", NestedBytes(100000)},
        {"unknown groups nested far past the limit", std::string(100000, '\x0b')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        EXPECT_FALSE(PrefabCatalogue::LoadBinary(c.bytes, c.name + ".binpb"));
        EXPECT_EQ(log.Messages(LogLevel::Error),
                  std::vector<std::string>{"prefab catalogue does not parse: " + c.name + ".binpb"});
        EXPECT_EQ(PrefabCatalogue::Size(), 1u);
    }

    // A file on disk goes the same way, by its extension.
    const fs::path dir = fs::temp_directory_path() / ("veltara_prefab_binary_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    {
        std::ofstream(dir / "a.binpb", std::ios::binary) << cases[0].bytes;
        hostres::Catalogue two;
        two.add_prefabs()->set_path("prefabs/bin/two");
        std::ofstream(dir / "b.binpb", std::ios::binary) << two.SerializeAsString();
    }
    log.Clear();
    EXPECT_FALSE(PrefabCatalogue::LoadDirectory(dir.string()));
    EXPECT_EQ(log.Messages(LogLevel::Error),
              std::vector<std::string>{"prefab catalogue does not parse: " + (dir / "a.binpb").string()});
    EXPECT_NE(PrefabCatalogue::Find("prefabs/bin/two"), nullptr);  // the folder's other file still loads
    fs::remove_all(dir);
}

TEST_F(PrefabBinary, NestingLimitIsTheTextLoadsOne) {
    // Around the limit, both forms of the same catalogue are taken or refused alike.
    int lastTaken = -1;
    for (int levels : {40, 61, 62, 63, 64, 65, 66}) {
        SCOPED_TRACE(levels);
        PrefabCatalogue::Clear();
        const bool text = PrefabCatalogue::LoadText(NestedText(levels), "deep.txtpb");
        PrefabCatalogue::Clear();
        const bool binary = PrefabCatalogue::LoadBinary(NestedBytes(levels), "deep.binpb");
        EXPECT_EQ(binary, text);
        EXPECT_EQ(binary, PrefabCatalogue::Find("prefabs/life/deep") != nullptr);
        if (binary) lastTaken = levels;
    }
    EXPECT_GE(lastTaken, 61);
    EXPECT_LT(lastTaken, 66);
}

TEST_F(PrefabBinary, AnOverlayIsFoundFirstAndDroppingItLeavesTheLoadedCatalogue) {
    ASSERT_TRUE(PrefabCatalogue::LoadText(R"(prefabs { path: "prefabs/a" children { name: "loaded" } }
                                             prefabs { path: "prefabs/b" }
                                             pictures { path: "p.png" width: 4 height: 5 })",
                                          "loaded.txtpb"));
    hostres::Catalogue over;
    over.add_prefabs()->set_path("prefabs/c");
    auto* a = over.add_prefabs();
    a->set_path("prefabs/a");
    a->add_children()->set_name("overlay");
    auto* pic = over.add_pictures();
    pic->set_path("p.png");
    pic->set_width(8);
    pic->set_height(9);
    log.Clear();
    ASSERT_TRUE(PrefabCatalogue::OverlayBinary(over.SerializeAsString(), "over.binpb"));
    // Within the overlay a path listed twice keeps its first entry, as in a load.
    ASSERT_TRUE(PrefabCatalogue::OverlayText(R"(prefabs { path: "prefabs/c" } prefabs { path: "../out" })",
                                             "over.txtpb"));
    EXPECT_EQ(log.Messages(LogLevel::Error),
              (std::vector<std::string>{"prefab listed twice: prefabs/c", "prefab path refused: ../out"}));
    EXPECT_FALSE(PrefabCatalogue::OverlayText("prefabs {", "bad.txtpb"));

    ASSERT_NE(PrefabCatalogue::Find("prefabs/a"), nullptr);
    EXPECT_EQ(PrefabCatalogue::Find("prefabs/a")->children(0).name(), "overlay");
    EXPECT_NE(PrefabCatalogue::Find("prefabs/b"), nullptr);
    EXPECT_NE(PrefabCatalogue::Find("prefabs/c"), nullptr);
    EXPECT_EQ(PrefabCatalogue::Size(), 3u);
    EXPECT_EQ(PrefabCatalogue::PictureSize("p.png")->x, 8);

    PrefabCatalogue::DropOverlay();
    ASSERT_NE(PrefabCatalogue::Find("prefabs/a"), nullptr);
    EXPECT_EQ(PrefabCatalogue::Find("prefabs/a")->children(0).name(), "loaded");
    EXPECT_EQ(PrefabCatalogue::Find("prefabs/c"), nullptr);
    EXPECT_EQ(PrefabCatalogue::Size(), 2u);
    EXPECT_EQ(PrefabCatalogue::PictureSize("p.png")->y, 5);

    // A clear drops both.
    ASSERT_TRUE(PrefabCatalogue::OverlayText(R"(prefabs { path: "prefabs/c" })", "over.txtpb"));
    PrefabCatalogue::Clear();
    EXPECT_EQ(PrefabCatalogue::Size(), 0u);
    EXPECT_EQ(PrefabCatalogue::Find("prefabs/c"), nullptr);
}

}  // namespace
}  // namespace layer
