// The layer's one list of secrets: the login token at any depth and in any
// case, and the gift code, show as their length only in the dump and in the
// message layer's records; an error code named "code" stays a number.
#include <gtest/gtest.h>

#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/dynamic_message.h>

#include "client/gift.pb.h"
#include "host/Pyrell/LoginHelper.h"
#include "host/Pyrell/ScriptMessageDispatcher.h"
#include "prepare_require/Secrets.h"
#include "prepare_require/vardump.h"
#include "support/LayerFixture.h"
#include "util/tavu/MessageMgr.h"

namespace layer {
namespace {

using google::protobuf::FieldDescriptorProto;

// Outer { Inner inner = 1; repeated Inner list = 2; } Inner { string Token = 1; string code = 2; }
class NestedSecrets : public ::testing::Test {
protected:
    // The schema is assembled at run time, so the tests can choose field names and nesting freely
    // without a generated message class. The fields are therefore reached below through
    // descriptors and reflection.
    void SetUp() override {
        google::protobuf::FileDescriptorProto file;
        file.set_name("secrets_test.proto");
        file.set_package("test");
        file.set_syntax("proto3");
        auto* inner = file.add_message_type();
        inner->set_name("Inner");
        // Only message fields pass typeName. Its leading dot, as in ".test.Inner", makes the name
        // fully qualified, so the pool resolves it from the root and not relative to the enclosing
        // scope.
        auto field = [](google::protobuf::DescriptorProto* m, const char* name, int number,
                        FieldDescriptorProto::Type type, const char* typeName = nullptr,
                        bool repeated = false) {
            auto* f = m->add_field();
            f->set_name(name);
            f->set_number(number);
            f->set_type(type);
            f->set_label(repeated ? FieldDescriptorProto::LABEL_REPEATED : FieldDescriptorProto::LABEL_OPTIONAL);
            if (typeName) f->set_type_name(typeName);
        };
        field(inner, "Token", 1, FieldDescriptorProto::TYPE_STRING);
        field(inner, "code", 2, FieldDescriptorProto::TYPE_STRING);
        auto* outer = file.add_message_type();
        outer->set_name("Outer");
        field(outer, "inner", 1, FieldDescriptorProto::TYPE_MESSAGE, ".test.Inner");
        field(outer, "list", 2, FieldDescriptorProto::TYPE_MESSAGE, ".test.Inner", true);
        // BuildFile returns null when the description is not valid. Stopping here keeps the next
        // line from looking up a type that was never built and calling through a null descriptor.
        ASSERT_NE(pool_.BuildFile(file), nullptr);
        // The factory keeps ownership of the prototype, while New() hands a fresh message to the
        // caller, which is why the result goes into a unique_ptr.
        message_.reset(factory_.GetPrototype(pool_.FindMessageTypeByName("test.Outer"))->New());
    }

    // The order of these three members matters. Members are destroyed in reverse, so the message
    // goes first, then the factory that made its type, then the pool that holds the descriptors
    // both rely on.
    google::protobuf::DescriptorPool pool_;
    google::protobuf::DynamicMessageFactory factory_{&pool_};
    std::unique_ptr<google::protobuf::Message> message_;
};

TEST_F(NestedSecrets, TheTokenShowsItsLengthAtAnyDepthAndInAnyCase) {
    const auto* d = message_->GetDescriptor();
    const auto* r = message_->GetReflection();
    // MutableMessage creates the submessage inside message_ and returns a pointer that message_
    // still owns. The same pointer is used again after the masking to read what the field holds by
    // then.
    auto* inner = r->MutableMessage(message_.get(), d->FindFieldByName("inner"));
    inner->GetReflection()->SetString(inner, inner->GetDescriptor()->FindFieldByName("Token"), "SECRET-1");
    // Inner.code shares its name with the gift code's field but has to stay readable, so the name
    // "code" alone does not make a string secret.
    inner->GetReflection()->SetString(inner, inner->GetDescriptor()->FindFieldByName("code"), "not-a-gift");
    auto* element = r->AddMessage(message_.get(), d->FindFieldByName("list"));
    // The two tokens differ in length, 8 and 9 characters, so the dump shows that each length
    // comes from its own field. The code of this element is never set and prints as empty text.
    element->GetReflection()->SetString(element, element->GetDescriptor()->FindFieldByName("Token"), "SECRET-22");

    EXPECT_EQ(tableToStr(*message_),
              "table#1 {\n"
              "    inner : table#2 {\n"
              "        Token : *** (8 bytes)\n"
              "        code : not-a-gift\n"
              "    }\n"
              "    list : table#3 {\n"
              "        1 : table#4 {\n"
              "            Token : *** (9 bytes)\n"
              "            code : \n"
              "        }\n"
              "    }\n"
              "}\n");

    // Masking in place, as the runner's echo does, reaches the same fields.
    EXPECT_EQ(Secrets::MaskIn(*message_), 2);
    // The 2 returned above stands for the two Token fields, one in inner and one in the list
    // element. The field's stored value has itself been replaced by the masked text, while code
    // keeps its value.
    EXPECT_EQ(inner->GetReflection()->GetString(*inner, inner->GetDescriptor()->FindFieldByName("Token")),
              "*** (8 bytes)");
    EXPECT_EQ(inner->GetReflection()->GetString(*inner, inner->GetDescriptor()->FindFieldByName("code")),
              "not-a-gift");
}

class SecretRecords : public LayerFixture {};

void GiftCB(const Veltara::G2C_Gift&) {}

TEST_F(SecretRecords, TheGiftCodeIsLoggedAsItsLengthWhenSentAndAnErrorCodeAsItIs) {
    Veltara::C2G_Gift gift;
    gift.set_code("GIFT-CODE-42");
    // Clearing drops the records made before this point, so the comparison below can demand
    // exactly one Info message.
    log.Clear();
    MessageMgr::Send(Enum::Opcode::C2G_Gift, gift);
    EXPECT_EQ(log.Messages(Tavu::LogLevel::Info),
              (std::vector<std::string>{"Send opcode[10101] msg:table#1 {\n    code : *** (12 bytes)\n}\n"}));
    ASSERT_FALSE(Pyrell::LoginHelper::SentMessages().empty());
    // The server still gets the code itself.
    Veltara::C2G_Gift sent;
    // The bytes handed to the login helper are parsed back, which shows that the masking touched
    // the logged text and not the message that was sent. The 12 bytes in the log are the 12
    // characters of GIFT-CODE-42.
    ASSERT_TRUE(sent.ParseFromString(Pyrell::LoginHelper::SentMessages().back().bytes));
    EXPECT_EQ(sent.code(), "GIFT-CODE-42");

    // The callback is a template argument, so the same Handler expression at the end of the test
    // names the same handler again and can remove it.
    ASSERT_TRUE(MessageMgr::Register(Enum::Opcode::G2C_Gift, MessageMgr::Handler<&GiftCB>()));
    Veltara::G2C_Gift reply;
    reply.mutable_error()->set_code(1);
    log.Clear();
    Pyrell::ScriptMessageDispatcher::Deliver(10102, reply.SerializeAsString());
    const auto infos = log.Messages(Tavu::LogLevel::Info);
    // The count is asserted, not just expected, because the next line reads infos[0], which must
    // not happen on an empty list.
    ASSERT_EQ(infos.size(), 1u);
    EXPECT_NE(infos[0].find("code : 1\n"), std::string::npos) << infos[0];
    MessageMgr::Unregister(Enum::Opcode::G2C_Gift, MessageMgr::Handler<&GiftCB>());
}

}  // namespace
}  // namespace layer
