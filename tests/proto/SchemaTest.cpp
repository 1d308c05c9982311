/*
 * Checks the generated message classes through their descriptors, then checks the descriptor files
 * on disk against those classes. CompiledOpcodeTypes pairs each opcode with the descriptor of its
 * class and feeds the first two tests; a table of WireField rows drives the check of field names
 * and widths. The last test builds the files into a pool of its own, group after group, because a
 * file can only be built once its imports are in the pool. It then compares each file with the
 * compiled one of the same name.
 */
#include <gtest/gtest.h>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/util/message_differencer.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "client/alchemy.pb.h"
#include "client/checkin.pb.h"
#include "client/culture.pb.h"
#include "client/decorate.pb.h"
#include "client/draw.pb.h"
#include "client/entrust.pb.h"
#include "client/gather.pb.h"
#include "client/gift.pb.h"
#include "client/handbook.pb.h"
#include "client/item.pb.h"
#include "client/login.pb.h"
#include "client/mail.pb.h"
#include "client/nursery.pb.h"
#include "client/server.pb.h"
#include "client/shop.pb.h"
#include "client/task.pb.h"
#include "client/town.pb.h"
#include "util/tavu/enum/Opcode.h"

namespace layer {
namespace {

namespace pb = google::protobuf;
using Enum::Opcode;

// The descriptor is borrowed: generated descriptors live as long as the program, so entries can be
// copied freely and compared by address.
struct OpcodeType {
    Opcode opcode;
    const pb::Descriptor* descriptor;
};

// Naming each generated class also links every message type into the program.
std::vector<OpcodeType> CompiledOpcodeTypes() {
    // Each entry of LAYER_OPCODES expands to a pair such as {Opcode::C2G_ShopBuy,
    // ::Veltara::C2G_ShopBuy::descriptor()}; the number is dropped. An opcode without a generated
    // class of the same name therefore stops the build before any test runs.
    return {
#define LAYER_OPCODE_TYPE(name, number) {Opcode::name, ::Veltara::name::descriptor()},
        LAYER_OPCODES(LAYER_OPCODE_TYPE)
#undef LAYER_OPCODE_TYPE
    };
}

TEST(ProtoSchema, EveryOpcodeHasItsMessageTypeInTheGeneratedPool) {
    auto types = CompiledOpcodeTypes();
    ASSERT_EQ(types.size(), Enum::kOpcodeCount);
    for (const auto& [opcode, descriptor] : types) {
        std::string full = Enum::MessageTypeName(opcode);
        SCOPED_TRACE(full);
        EXPECT_EQ(descriptor->full_name(), full);
        // Compares addresses: the pool has to return this very descriptor, not just one with an
        // equal name.
        EXPECT_EQ(pb::DescriptorPool::generated_pool()->FindMessageTypeByName(full), descriptor);
    }
}

TEST(ProtoSchema, EveryReplyOfTheRequestBlockCarriesTheErrorRecord) {
    // Kept as a pointer because the loop below recognises the error type by its address.
    const pb::Descriptor* error = Veltara::Error::descriptor();
    ASSERT_EQ(error->full_name(), "Veltara.Error");
    ASSERT_NE(error->FindFieldByName("code"), nullptr);
    EXPECT_EQ(error->FindFieldByName("code")->cpp_type(), pb::FieldDescriptor::CPPTYPE_INT32);
    ASSERT_NE(error->FindFieldByName("message"), nullptr);
    EXPECT_EQ(error->FindFieldByName("message")->cpp_type(), pb::FieldDescriptor::CPPTYPE_STRING);

    for (const auto& [opcode, descriptor] : CompiledOpcodeTypes()) {
        int number = Enum::OpcodeNumber(opcode);
        // Leaves out the server block from 20001 on, where odd and even carry no such meaning:
        // A2E_UserLogin is 20010 and its counterpart E2A_UserLogin is 20011.
        if (number > 10102) continue;
        SCOPED_TRACE(descriptor->full_name());
        const pb::FieldDescriptor* field = descriptor->FindFieldByName("error");
        // 10087, C2G_ShopBuy, must have no error field; 10088, G2C_ShopBuy, must have one.
        if (number % 2 == 1) {
            EXPECT_EQ(field, nullptr) << "a request carries no result";
            continue;
        }
        ASSERT_NE(field, nullptr);
        EXPECT_FALSE(field->is_repeated());
        // A different message with the same two fields would not do; it has to be Veltara.Error
        // itself.
        EXPECT_EQ(field->message_type(), error);
    }
}

// One expected field. The defaults at the end let a single, non-map field be written with three
// values.
struct WireField {
    const char* type;
    const char* field;
    pb::FieldDescriptor::CppType cppType;  // of the value for a map
    // Has to be true for a map as well, since protobuf stores a map as a repeated field of
    // entries.
    bool repeated = false;
    // The real CppType values start at 1, so 0 cannot be mistaken for a key type.
    pb::FieldDescriptor::CppType mapKey = pb::FieldDescriptor::CppType(0);  // 0: no map
};

// Spellings the server uses (cfgId beside cfgID, begainId, corps, addUpdata) and
// the widths that carry elf keys (unsigned 32 bits), uids and times (64 bits,
// signed where -1 occurs).
TEST(ProtoSchema, WireNamesAndWidths) {
    using F = pb::FieldDescriptor;
    // A row with five values is a map: elfsMap of ElfsData has unsigned 32-bit keys and message
    // values. Four values mean a plain repeated field, such as del.
    const WireField cases[] = {
        {"Veltara.A2C_Login", "playerUID", F::CPPTYPE_INT64},
        {"Veltara.A2C_Login", "token", F::CPPTYPE_STRING},
        {"Veltara.G2C_GetEnterData", "serverTimestamp", F::CPPTYPE_INT64},
        {"Veltara.G2C_GetEnterData", "elfs", F::CPPTYPE_MESSAGE},
        {"Veltara.ElfsData", "elfsMap", F::CPPTYPE_MESSAGE, true, F::CPPTYPE_UINT32},
        {"Veltara.ElfData", "cfgID", F::CPPTYPE_INT32},
        {"Veltara.OstrelanData", "isCheckin", F::CPPTYPE_BOOL},
        {"Veltara.OstrelanData", "workshopDecorates", F::CPPTYPE_INT32, true, F::CPPTYPE_INT32},
        {"Veltara.TaskData", "refreshTime", F::CPPTYPE_INT64},
        {"Veltara.TasksChangeData", "addUpdata", F::CPPTYPE_MESSAGE, true, F::CPPTYPE_INT32},
        {"Veltara.TasksChangeData", "del", F::CPPTYPE_INT32, true},
        {"Veltara.ElfsChangeData", "addUpdata", F::CPPTYPE_MESSAGE, true, F::CPPTYPE_UINT32},
        {"Veltara.ElfsChangeData", "del", F::CPPTYPE_UINT32, true},
        {"Veltara.FormulasChangeData", "addUpdata", F::CPPTYPE_MESSAGE, true, F::CPPTYPE_INT32},
        {"Veltara.ChangeData", "serverTimestamp", F::CPPTYPE_INT64},
        {"Veltara.ChangeData", "handbooksChange", F::CPPTYPE_MESSAGE},
        {"Veltara.CultureGrooveData", "cfgId", F::CPPTYPE_INT32},
        {"Veltara.CultureGrooveData", "pot", F::CPPTYPE_MESSAGE},
        {"Veltara.CulturePotData", "elfKey", F::CPPTYPE_UINT32},
        {"Veltara.CulturePotData", "corps", F::CPPTYPE_MESSAGE, true},
        {"Veltara.CultureCropData", "posIdxInPot", F::CPPTYPE_INT32},
        {"Veltara.CultureCropData", "overTime", F::CPPTYPE_INT64},
        {"Veltara.CulturePotPutData", "begainId", F::CPPTYPE_INT32},
        {"Veltara.CulturePlantlockData", "plantCfgId", F::CPPTYPE_INT32},
        {"Veltara.GatherAreaData", "elfsKey", F::CPPTYPE_UINT32, true},
        {"Veltara.GatherAreaData", "startTime", F::CPPTYPE_INT64},
        {"Veltara.FormulaData", "useRefiningUID", F::CPPTYPE_INT64},
        {"Veltara.FormulaData", "refinings", F::CPPTYPE_MESSAGE, true, F::CPPTYPE_INT64},
        {"Veltara.AlchemyData", "selectedElfKey", F::CPPTYPE_UINT32},
        {"Veltara.AlchemyData", "selectedFormulaID", F::CPPTYPE_INT32},
        {"Veltara.MailsData", "mails", F::CPPTYPE_MESSAGE, true, F::CPPTYPE_INT64},
        {"Veltara.MailsChangeData", "deletes", F::CPPTYPE_INT64, true},
        {"Veltara.EntrustData", "cfgId", F::CPPTYPE_INT32},
        {"Veltara.EntrustData", "deliveryItem", F::CPPTYPE_MESSAGE},
        {"Veltara.ShopGoodsData", "cfgID", F::CPPTYPE_INT32},
        {"Veltara.C2G_GatherStart", "elfsKey", F::CPPTYPE_UINT32, true},
        {"Veltara.C2G_AlchemySelectElf", "alchemyElfKey", F::CPPTYPE_UINT32},
        {"Veltara.G2C_AlchemyRefining", "refiningUID", F::CPPTYPE_INT64},
        {"Veltara.C2G_TaskAccept", "cfgID", F::CPPTYPE_INT32},
        {"Veltara.C2G_TaskAccomplish", "taskId", F::CPPTYPE_INT32},
        {"Veltara.C2G_CultureOver", "posIdx", F::CPPTYPE_INT32},
        {"Veltara.C2G_MailRead", "mails", F::CPPTYPE_INT64, true},
        {"Veltara.G2C_ShopBuy", "shop", F::CPPTYPE_MESSAGE},
        {"Veltara.G2C_GetTownData", "town", F::CPPTYPE_MESSAGE},
    };
    for (const WireField& c : cases) {
        SCOPED_TRACE(std::string(c.type) + "." + c.field);
        const pb::Descriptor* type = pb::DescriptorPool::generated_pool()->FindMessageTypeByName(c.type);
        // Ends the whole test, so the rows after a missing type or field stay unchecked until it
        // is found.
        ASSERT_NE(type, nullptr);
        // The lookup is exact in case: asking CultureGrooveData for cfgID instead of cfgId would
        // give null.
        const pb::FieldDescriptor* field = type->FindFieldByName(c.field);
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->is_repeated(), c.repeated);
        EXPECT_EQ(field->is_map(), c.mapKey != 0);
        if (field->is_map()) {
            // The type of a map field is a generated entry message with a key and a value. The
            // field's own cpp_type is therefore CPPTYPE_MESSAGE for every map, even for
            // workshopDecorates with its int32 values, and the widths have to be read from the
            // entry.
            EXPECT_EQ(field->message_type()->map_key()->cpp_type(), c.mapKey);
            EXPECT_EQ(field->message_type()->map_value()->cpp_type(), c.cppType);
        } else {
            EXPECT_EQ(field->cpp_type(), c.cppType);
        }
    }
}

// ---------------------------------------------------------------------------
// The descriptor sets that start-up registers.

std::filesystem::path DescriptorSetPath(const std::string& group) {
    // The group common gives Doc/excel/common.dd below the data root.
    return std::filesystem::path(VELTARA_DATA_ROOT) / "Doc" / "excel" / (group + ".dd");
}

// False means that the file could not be opened or did not parse. An empty file parses as a set
// without files and gives true, so callers that need content must check the size.
bool ReadSet(const std::string& group, pb::FileDescriptorSet& set) {
    // Binary mode keeps platforms that translate line ends from altering the bytes.
    std::ifstream in(DescriptorSetPath(group), std::ios::binary);
    if (!in) return false;
    // The extra parentheses around the first iterator keep this from being read as a function
    // declaration.
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return set.ParseFromString(bytes);
}

TEST(DescriptorSets, LoadInRegistrationOrderIntoAFreshPoolAndMatchTheCompiledCode) {
    // Starts empty and does not look into the generated pool, so an import that no earlier file
    // supplied makes BuildFile return null.
    pb::DescriptorPool pool;
    // The configuration schema comes first when it is part of the build.
    if (std::filesystem::exists(DescriptorSetPath("cfg_msg"))) {
        // A missing cfg_msg file is allowed, but one that exists has to parse and build in full.
        pb::FileDescriptorSet cfg;
        ASSERT_TRUE(ReadSet("cfg_msg", cfg));
        for (const auto& file : cfg.file()) ASSERT_NE(pool.BuildFile(file), nullptr) << file.name();
    }
    // The order is part of the test: a group may import from the groups before it, and moving one
    // forward can leave its imports unresolved.
    for (const std::string group : {"common", "client_common", "client"}) {
        SCOPED_TRACE(group);
        pb::FileDescriptorSet set;
        ASSERT_TRUE(ReadSet(group, set)) << DescriptorSetPath(group);
        // Without this an empty set would skip the inner loop and pass unchecked.
        ASSERT_GT(set.file_size(), 0);
        for (const auto& file : set.file()) {
            SCOPED_TRACE(file.name());
            // Each set holds its own group's files only; imports come from earlier sets.
            EXPECT_EQ(file.name().rfind(group + "/", 0), 0u);
            // Files are built in the order of the set, so within a group too an imported file must
            // stand before the one that imports it.
            ASSERT_NE(pool.BuildFile(file), nullptr);

            const pb::FileDescriptor* compiled = pb::DescriptorPool::generated_pool()->FindFileByName(file.name());
            ASSERT_NE(compiled, nullptr);
            pb::FileDescriptorProto expected;
            compiled->CopyTo(&expected);
            // CopyTo leaves the JSON names out, while sets written by protoc hold them; without
            // this call the fields would differ. Source positions are not copied either, so a set
            // that included them would not compare equal.
            compiled->CopyJsonNameTo(&expected);
            EXPECT_TRUE(pb::util::MessageDifferencer::Equals(expected, file));
        }
    }
    for (const auto& entry : Enum::OpcodeTable())
        EXPECT_NE(pool.FindMessageTypeByName(Enum::MessageTypeName(entry.opcode)), nullptr) << entry.name;
    // The package shares its C++ namespace with the host's classes of that name.
    for (const char* hostClass : {"SoundManager", "InputManager", "RayCastTool", "CusUIToggle"}) {
        std::string name = std::string("Veltara.") + hostClass;
        EXPECT_EQ(pool.FindMessageTypeByName(name), nullptr) << hostClass;
        // Messages and enums are separate lookups, and either kind under this name would generate
        // a C++ type that collides with the host's class.
        EXPECT_EQ(pool.FindEnumTypeByName(name), nullptr) << hostClass;
    }
}

}  // namespace
}  // namespace layer
