/*
 * Covers the protobuf layer from the bytes of a descriptor set to decoded messages, and the error
 * records for sets it refuses. Tests either hand bytes to Protobuf::Register themselves or point
 * FileLoader at a prepared directory and load the proto_regist module, which registers the four
 * sets from there. Registered types and the loader root are static state, so the fixture resets
 * the former after each test and SetBytes sets the latter on each call.
 */
#include <gtest/gtest.h>

#include <google/protobuf/descriptor.pb.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "host/Tavu/FileLoader.h"
#include "prepare_require/ModuleLoader.h"
#include "prepare_require/protobuf.h"
#include "support/LogCapture.h"

namespace layer {
namespace {

// Here the name includes the extension. An unreadable file fails the test by name and gives an
// empty string, so the caller goes on to its own checks.
std::string SetBytes(const char* name) {
    Tavu::FileLoader::SetRoot(VELTARA_DATA_ROOT);
    auto bytes = Tavu::FileLoader::LoadFileByRelativePath(std::string("Doc/excel/") + name);
    EXPECT_TRUE(bytes.has_value()) << name;
    return bytes.value_or("");
}

class ProtobufRuntime : public ::testing::Test {
protected:
    void TearDown() override { Protobuf::Reset(); }
    // Captures from the start of each test, so an empty record list means that nothing at all was
    // logged so far.
    LogCapture log;
};

TEST_F(ProtobufRuntime, RegisteredSetsDecodeByFullName) {
    for (const char* set : {"cfg_msg.dd", "common.dd", "client_common.dd", "client.dd"})
        EXPECT_TRUE(Protobuf::Register(SetBytes(set), set)) << set;
    EXPECT_TRUE(log.records.empty());
    auto m = Protobuf::New("Veltara.G2C_ShopBuy");
    ASSERT_NE(m, nullptr);
    EXPECT_NE(Protobuf::Decode("Veltara.G2C_ShopBuy", Protobuf::Encode(*m)), nullptr);
    EXPECT_EQ(Protobuf::Decode("Veltara.NoSuchType", ""), nullptr);
    // Each 0xff byte says that another byte of the number follows, so the input ends inside its
    // first tag and cannot be parsed.
    EXPECT_EQ(Protobuf::Decode("Veltara.G2C_ShopBuy", std::string("\xff\xff\xff", 3)), nullptr);
}

TEST_F(ProtobufRuntime, ATypeIsUnknownUntilItsSetIsRegistered) {
    // Sets register in order: the protocol needs the common records first.
    EXPECT_EQ(Protobuf::New("Veltara.G2C_ShopBuy"), nullptr);
    // The set itself is intact; it fails because the sets it imports are not registered yet.
    EXPECT_FALSE(Protobuf::Register(SetBytes("client.dd"), "client.dd"));
    ASSERT_FALSE(log.Messages(Tavu::LogLevel::Error).empty());
    // rfind with position 0 tests for a prefix, which leaves open whatever detail follows the
    // set's name.
    EXPECT_EQ(log.Messages(Tavu::LogLevel::Error)[0].rfind("protobuf register error : descriptor set does not build client.dd", 0), 0u);
}

TEST_F(ProtobufRuntime, BadSetsGiveErrorRecordsNamingThem) {
    EXPECT_FALSE(Protobuf::Register("not a descriptor set at all", "Doc/excel/broken.dd"));
    EXPECT_TRUE(log.Has(Tavu::LogLevel::Error, "protobuf register error : descriptor set does not parse Doc/excel/broken.dd"));

    // A set whose field numbers differ from the compiled schema is refused.
    google::protobuf::FileDescriptorSet set;
    ASSERT_TRUE(set.ParseFromString(SetBytes("common.dd")));
    auto* message = set.mutable_file(0)->mutable_message_type(0);
    message->mutable_field(0)->set_number(99);
    // Drops the parse error from above, so that the count of one below belongs to the second
    // refusal alone.
    log.Clear();
    EXPECT_FALSE(Protobuf::Register(set.SerializeAsString(), "Doc/excel/common.dd"));
    auto errors = log.Messages(Tavu::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "protobuf register error : descriptor set disagrees with the client Doc/excel/common.dd Veltara." +
                             message->name() + "." + message->field(0).name() + " differs");
}

TEST_F(ProtobufRuntime, MissingSetsAreNamedAtStartUp) {
    auto empty = std::filesystem::temp_directory_path() / "veltara-empty-root";
    std::filesystem::create_directories(empty);
    Tavu::FileLoader::SetRoot(empty.string());
    // Require succeeds even though no set is found: the trouble shows only as error records, one
    // for each set in registration order, so a missing set does not stop the search for the next.
    ASSERT_TRUE(ModuleLoader::Require("prepare_require/proto_regist"));
    EXPECT_EQ(log.Messages(Tavu::LogLevel::Error),
              (std::vector<std::string>{"protobuf register error : descriptor set missing Doc/excel/cfg_msg.dd",
                                        "protobuf register error : descriptor set missing Doc/excel/common.dd",
                                        "protobuf register error : descriptor set missing Doc/excel/client_common.dd",
                                        "protobuf register error : descriptor set missing Doc/excel/client.dd"}));
    ModuleLoader::UnloadAll();
}

// A file that holds another set (common.dd copied over client.dd) matches
// this build's sets, yet declares none of the types its place stands for: it
// is refused with a record naming the file, in the build's own bytes or in
// others, as is one that lacks a file of its own set.
TEST_F(ProtobufRuntime, AFileHoldingAnotherSetIsRefusedByName) {
    const char* sets[] = {"cfg_msg.dd", "common.dd", "client_common.dd", "client.dd"};
    // All four sets are read before the root moves to the temporary directory, because SetBytes
    // points it back to the real data.
    std::map<std::string, std::string> bundled;
    for (const char* set : sets) bundled[set] = SetBytes(set);
    google::protobuf::FileDescriptorSet common, client;
    ASSERT_TRUE(common.ParseFromString(bundled["common.dd"]));
    ASSERT_TRUE(client.ParseFromString(bundled["client.dd"]));
    google::protobuf::FileDescriptorSet otherBytes = common;
    otherBytes.mutable_file(0)->mutable_options()->set_java_package("other");
    google::protobuf::FileDescriptorSet short_ = client;
    // Copied by value, since the file that owns the name is removed on the next line.
    const std::string dropped = short_.file(short_.file_size() - 1).name();
    short_.mutable_file()->RemoveLast();
    struct Case {
        std::string clientBytes;
        std::string difference;
    };
    const auto root = std::filesystem::temp_directory_path() / "veltara-swapped-root";
    std::filesystem::create_directories(root / "Doc/excel");
    // In order: the common set in the build's own bytes, the same set with one option changed, and
    // the client set without its last file. The first two are reported by a file they should not
    // declare, the third by the file it lacks.
    for (const Case& c : {Case{bundled["common.dd"], "declares " + common.file(0).name()},
                          Case{otherBytes.SerializeAsString(), "declares " + common.file(0).name()},
                          Case{short_.SerializeAsString(), "lacks " + dropped}}) {
        for (const char* set : sets) {
            // Truncating removes what the previous case wrote, and the stream closes at the end of
            // each round, so the files are complete before the module reads them.
            std::ofstream out(root / "Doc/excel" / set, std::ios::binary | std::ios::trunc);
            out << (std::string(set) == "client.dd" ? c.clientBytes : bundled[set]);
        }
        Tavu::FileLoader::SetRoot(root.string());
        log.Clear();
        ASSERT_TRUE(ModuleLoader::Require("prepare_require/proto_regist"));
        EXPECT_EQ(log.Messages(Tavu::LogLevel::Error),
                  (std::vector<std::string>{"protobuf register error : descriptor set holds other files than its own "
                                            "Doc/excel/client.dd " + c.difference}));
        // The refusal leaves the client's types unknown, while types from the sets before it can
        // still be found.
        EXPECT_EQ(Protobuf::FindMessageType("Veltara.A2C_Login"), nullptr) << c.difference;
        EXPECT_NE(Protobuf::FindMessageType("cfg_gen.item_list"), nullptr);
        // A loaded module is not run again, so without unloading the next case's files would never
        // be read.
        ModuleLoader::UnloadAll();
    }
    std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace layer
