// Registration of the descriptor sets by their build-time copies: a set that
// is this build's own registers the compiled types; any other set is built
// and checked in full, beside or after compiled ones.
#include <gtest/gtest.h>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/descriptor.pb.h>

#include <algorithm>
#include <string>

#include "host/Tavu/FileLoader.h"
#include "prepare_require/embedded_descriptor_sets.h"
#include "prepare_require/protobuf.h"
#include "support/LogCapture.h"

namespace layer {
namespace {

namespace pb = google::protobuf;

// Registration order, and also the order of EmbeddedDescriptorSets, which is compared index by
// index. A set must come after those it imports, so client is last.
constexpr const char* kSets[] = {"cfg_msg", "common", "client_common", "client"};

// Takes the set's name without its extension. The root is set on each call because it is static
// state that another test may have pointed elsewhere. A file that cannot be read fails the test by
// name and yields an empty string.
std::string SetBytes(const std::string& name) {
    Tavu::FileLoader::SetRoot(VELTARA_DATA_ROOT);
    auto bytes = Tavu::FileLoader::LoadFileByRelativePath("Doc/excel/" + name + ".dd");
    EXPECT_TRUE(bytes.has_value()) << name;
    return bytes.value_or("");
}

int FilesIn(const std::string& bytes) {
    pb::FileDescriptorSet set;
    // EXPECT and not ASSERT, because a fatal gtest assertion cannot be used in a function that
    // returns a value.
    EXPECT_TRUE(set.ParseFromString(bytes));
    return set.file_size();
}

class DescriptorSetRegistration : public ::testing::Test {
protected:
    // Registered sets live in static state, so without the reset the next test would start with
    // this one's types and file counts.
    void TearDown() override { Protobuf::Reset(); }
    LogCapture log;
};

TEST_F(DescriptorSetRegistration, TheBuiltInCopiesAreTheSetsOnDisk) {
    const auto& embedded = EmbeddedDescriptorSets();
    ASSERT_EQ(embedded.size(), std::size(kSets));
    for (std::size_t i = 0; i < embedded.size(); ++i) {
        EXPECT_EQ(embedded[i].name, kSets[i]);
        const std::string bytes = SetBytes(kSets[i]);
        // Compared inside EXPECT_TRUE so that a mismatch prints the set's name and not two long
        // binary strings.
        EXPECT_TRUE(embedded[i].bytes == bytes) << kSets[i];
        pb::FileDescriptorSet set;
        ASSERT_TRUE(set.ParseFromString(bytes));
        // Fatal on purpose: the loop below indexes files by the parsed set's count.
        ASSERT_EQ(embedded[i].files.size(), static_cast<std::size_t>(set.file_size()));
        for (int f = 0; f < set.file_size(); ++f) EXPECT_EQ(embedded[i].files[f], set.file(f).name());
        // The imports list holds only files from outside the set, so none of them may also be
        // among its own files.
        for (std::string_view import : embedded[i].imports)
            EXPECT_EQ(std::count(embedded[i].files.begin(), embedded[i].files.end(), import), 0) << import;
    }
}

TEST_F(DescriptorSetRegistration, TheBuildsOwnSetsRegisterTheCompiledTypes) {
    int files = 0;
    for (const char* name : kSets) {
        const std::string bytes = SetBytes(name);
        files += FilesIn(bytes);
        EXPECT_TRUE(Protobuf::Register(bytes, name)) << name;
    }
    EXPECT_TRUE(log.records.empty());
    // Both counts equal the sum over the four sets, which shows that each file was registered and
    // that each took the compiled path.
    EXPECT_EQ(Protobuf::RegisteredFileCount(), files);
    EXPECT_EQ(Protobuf::CompiledFileCount(), files);
    for (const char* type : {"Veltara.G2C_ShopBuy", "cfg_gen.item_list", "cfg_gen.text_list.DatasEntry"}) {
        const pb::Descriptor* d = Protobuf::FindMessageType(type);
        ASSERT_NE(d, nullptr) << type;
        // The same pointer, not just an equal type: the lookup hands out the generated pool's own
        // descriptor.
        EXPECT_EQ(d, pb::DescriptorPool::generated_pool()->FindMessageTypeByName(type)) << type;
    }
    // Registering a set again changes nothing.
    EXPECT_TRUE(Protobuf::Register(SetBytes("client"), "client"));
    EXPECT_EQ(Protobuf::RegisteredFileCount(), files);
    EXPECT_EQ(Protobuf::FindMessageType("Veltara.NoSuchType"), nullptr);
}

TEST_F(DescriptorSetRegistration, ASetThatDiffersIsBuiltAndCheckedAgainstCompiledImports) {
    for (const char* name : {"cfg_msg", "common", "client_common"}) ASSERT_TRUE(Protobuf::Register(SetBytes(name), name));
    // Baseline before the client set: the compiled count must stay here while the registered count
    // grows by the client's files.
    const int compiled = Protobuf::CompiledFileCount();

    // The same schema in other bytes (its files in reverse order) builds
    // against the compiled sets it imports and is accepted without a record.
    pb::FileDescriptorSet client;
    ASSERT_TRUE(client.ParseFromString(SetBytes("client")));
    pb::FileDescriptorSet reversed;
    for (int i = client.file_size() - 1; i >= 0; --i) *reversed.add_file() = client.file(i);
    // Guards the premise: were the bytes the same, the set would take the compiled path and the
    // checks below would test nothing.
    ASSERT_NE(reversed.SerializeAsString(), SetBytes("client"));
    EXPECT_TRUE(Protobuf::Register(reversed.SerializeAsString(), "Doc/excel/client.dd"));
    EXPECT_TRUE(log.records.empty());
    EXPECT_EQ(Protobuf::CompiledFileCount(), compiled);
    EXPECT_EQ(Protobuf::RegisteredFileCount(), compiled + client.file_size());
    const pb::Descriptor* built = Protobuf::FindMessageType("Veltara.G2C_ShopBuy");
    ASSERT_NE(built, nullptr);
    EXPECT_NE(built->file()->pool(), pb::DescriptorPool::generated_pool());
    auto reply = Protobuf::New("Veltara.G2C_ShopBuy");
    ASSERT_NE(reply, nullptr);
    // The descriptor found by name belongs to the runtime pool, yet New still makes a message of
    // the generated type. Code must therefore not expect FindMessageType and a message's
    // GetDescriptor to give the same pointer here.
    EXPECT_EQ(reply->GetDescriptor(), pb::DescriptorPool::generated_pool()->FindMessageTypeByName("Veltara.G2C_ShopBuy"));
}

TEST_F(DescriptorSetRegistration, ASetThatDisagreesIsNamedAfterCompiledOnes) {
    for (const char* name : {"cfg_msg", "common", "client_common"}) ASSERT_TRUE(Protobuf::Register(SetBytes(name), name));
    pb::FileDescriptorSet client;
    ASSERT_TRUE(client.ParseFromString(SetBytes("client")));
    auto* message = client.mutable_file(0)->mutable_message_type(0);
    // One changed field number in the first message is enough to have the set refused. The record
    // names the place as package, message and field.
    message->mutable_field(0)->set_number(99);
    EXPECT_FALSE(Protobuf::Register(client.SerializeAsString(), "Doc/excel/client.dd"));
    // The whole list is compared, so the refusal must give exactly one error.
    EXPECT_EQ(log.Messages(Tavu::LogLevel::Error),
              std::vector<std::string>{"protobuf register error : descriptor set disagrees with the client Doc/excel/client.dd " +
                                       client.file(0).package() + "." + message->name() + "." +
                                       message->field(0).name() + " differs"});
    // The compiled sets before it stand.
    EXPECT_NE(Protobuf::FindMessageType("cfg_gen.item_list"), nullptr);
}

TEST_F(DescriptorSetRegistration, TheBuildsOwnSetAfterOneThatDifferedTakesTheFullRoad) {
    // A common set in other bytes goes into the runtime pool; the compiled
    // client set that imports it is then built against it too, while
    // client_common, which imports nothing, is taken as compiled.
    pb::FileDescriptorSet common;
    ASSERT_TRUE(common.ParseFromString(SetBytes("common")));
    // This option changes the bytes but no message or field, so the set is still accepted, only no
    // longer as the build's own copy.
    common.mutable_file(0)->mutable_options()->set_java_package("other");
    ASSERT_TRUE(Protobuf::Register(common.SerializeAsString(), "Doc/excel/common.dd"));
    EXPECT_TRUE(Protobuf::Register(SetBytes("client_common"), "Doc/excel/client_common.dd"));
    EXPECT_TRUE(Protobuf::Register(SetBytes("client"), "Doc/excel/client.dd"));
    EXPECT_TRUE(log.records.empty());
    // Only client_common counts as compiled. The registered count covers all three sets, since
    // common and client were built at run time.
    EXPECT_EQ(Protobuf::CompiledFileCount(), FilesIn(SetBytes("client_common")));
    EXPECT_EQ(Protobuf::RegisteredFileCount(),
              common.file_size() + FilesIn(SetBytes("client_common")) + FilesIn(SetBytes("client")));
    const pb::Descriptor* reply = Protobuf::FindMessageType("Veltara.G2C_GatherStart");
    ASSERT_NE(reply, nullptr);
    // The client's bytes are the build's own, but its generated descriptors refer to the generated
    // common types and not to the common set registered above. That is why its types must come
    // from the runtime pool.
    EXPECT_NE(reply->file()->pool(), pb::DescriptorPool::generated_pool());
}

}  // namespace
}  // namespace layer
