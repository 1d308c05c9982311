// Boots the layer with the login scene open, as the host starts a session,
// and plays the server's side: replies are delivered through the host's
// dispatcher, requests are read back from the host's login component.
#pragma once

#include <gtest/gtest.h>

#include <google/protobuf/message.h>

#include <string>
#include <string_view>
#include <vector>

#include "client/login.pb.h"
#include "host/Engine.h"
#include "host/Pyrell/LoginHelper.h"
#include "host/Pyrell/ScriptMessageDispatcher.h"
#include "host/Tavu/GameObject.h"
#include "host/Tavu/SceneUtil.h"
#include "host/Tavu/UIEventListener.h"
#include "host/Tavu/UI/UIInputField.h"
#include "support/LayerFixture.h"
#include "util/tavu/enum/Opcode.h"

namespace layer {

class SessionFixture : public ::testing::Test {
protected:
    static constexpr std::string_view kLoginWindow = "Canvas/LayoutView/UILogin";
    static constexpr const char* kAccount = "13800138000";

    void SetUp() override { Launch(SampleLaunchOptions(true)); }
    void TearDown() override { Shutdown(); }
    static void Frames(int n, double dt = 1.0 / 60.0) { Tavu::Engine::Frames(n, dt); }

    // Delivers a server message as the host does; false when its opcode has no registration.
    static bool Deliver(const google::protobuf::Message& msg) {
        auto opcode = Enum::OpcodeFromName(msg.GetDescriptor()->name());
        EXPECT_TRUE(opcode.has_value()) << msg.GetDescriptor()->name();
        if (!opcode) return false;
        return Pyrell::ScriptMessageDispatcher::Deliver(Enum::OpcodeNumber(*opcode), msg.SerializeAsString());
    }
    // Opcodes of the requests sent since the last call.
    std::vector<std::uint16_t> NewRequests() {
        const auto& sent = Pyrell::LoginHelper::SentMessages();
        std::vector<std::uint16_t> out;
        for (; seen_ < sent.size(); ++seen_) out.push_back(sent[seen_].opcode);
        return out;
    }
    // The last request sent, decoded as T.
    template <typename T>
    static T LastRequest() {
        T msg;
        const auto& sent = Pyrell::LoginHelper::SentMessages();
        if (!sent.empty()) {
            EXPECT_TRUE(msg.ParseFromString(sent.back().bytes));
        }
        return msg;
    }
    static Tavu::GameObject* Find(std::string_view path) { return Tavu::GameObject::FindByPath(path); }
    static bool Type(std::string_view path, std::string text) {
        Tavu::GameObject* g = Find(path);
        auto* field = g ? g->GetComponent<Tavu::UI::UIInputField>() : nullptr;
        return field && field->Type(std::move(text));
    }
    static bool Click(std::string_view path) {
        Tavu::GameObject* g = Find(path);
        auto* button = g ? g->GetComponent<Tavu::UIEventListener>() : nullptr;
        return button && button->Click();
    }
    // The account typed, start pressed, the host's two replies given, the
    // login window fully open first.
    void Login(std::string account = kAccount, const Veltara::A2C_Login& reply = {}) {
        Frames(30);
        ASSERT_TRUE(Type(std::string(kLoginWindow) + "/field_account", account));
        ASSERT_TRUE(Click(std::string(kLoginWindow) + "/btn_startgame"));
        ASSERT_TRUE(Deliver(reply));
        ASSERT_TRUE(Deliver(Veltara::L2C_Enter()));
    }
    // Login, the enter data, and the frame that loads the lobby.
    void Enter(const Veltara::G2C_GetEnterData& enter = {}) {
        Login();
        ASSERT_TRUE(Deliver(enter));
        Frames(1);
        ASSERT_EQ(Tavu::SceneUtil::GetCurrentSceneName(), "LobbyController");
        NewRequests();
    }

    LogCapture log;

private:
    std::size_t seen_ = 0;
};

}  // namespace layer
