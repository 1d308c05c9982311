// A press held across frames on a button: the long touch comes by itself
// once the press has lasted long enough in frame time, the release later;
// the handlers' answer decides whether the release also clicks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/Tavu/UIEventListener.h"
#include "support/HostFixture.h"

namespace layer {
namespace {

class UIEventListenerTest : public HostFixture {
protected:
    void SetUp() override {
        HostFixture::SetUp();
        obj = Tavu::GameObject::Create("btn");
        l = obj->AddComponent<Tavu::UIEventListener>();
        l->OnClick([this](Tavu::UIEventListener*) { seen.push_back("click"); });
        l->OnPress([this](Tavu::UIEventListener*) { seen.push_back("down"); });
        l->OnRelease([this](Tavu::UIEventListener*) { seen.push_back("up"); });
        l->OnMouseExit([this](Tavu::UIEventListener*) { seen.push_back("exit"); });
        l->OnLongTouch([this](Tavu::UIEventListener*) {
            seen.push_back("long");
            return answer;
        });
    }
    std::shared_ptr<Tavu::GameObject> obj;
    Tavu::UIEventListener* l = nullptr;
    std::vector<std::string> seen;
    bool answer = true;
};

using Seen = std::vector<std::string>;

TEST_F(UIEventListenerTest, LongTouchFiresByItselfOnceThePressHasLastedItsFrameTime) {
    ASSERT_TRUE(l->TouchDown());
    EXPECT_EQ(seen, Seen{"down"});
    EXPECT_FALSE(l->LongTouchAnswer().has_value());
    // 0.5 s at 60 frames a second: not on the 29th frame, on the 30th.
    Tavu::Engine::Frames(29);
    EXPECT_EQ(seen, Seen{"down"});
    Tavu::Engine::Frames(1);
    EXPECT_EQ(seen, (Seen{"down", "long"}));
    EXPECT_EQ(l->LongTouchAnswer(), true);
    // Once only, however long it is held; the release comes when it is let go.
    Tavu::Engine::Frames(60);
    EXPECT_EQ(seen, (Seen{"down", "long"}));
    EXPECT_TRUE(l->Held());
    ASSERT_TRUE(l->TouchUp());
    EXPECT_EQ(seen, (Seen{"down", "long", "up"}));  // the long touch acted: no click
    EXPECT_FALSE(l->Held());
    EXPECT_EQ(l->LongTouchAnswer(), true) << "the answer stays readable after the release";
}

TEST_F(UIEventListenerTest, FrameTimeNotFrameCountDecides) {
    l->longTouchSeconds = 0.5;
    l->TouchDown();
    Tavu::Engine::Frame(0.3);
    EXPECT_EQ(seen, Seen{"down"});
    Tavu::Engine::Frame(0.3);
    EXPECT_EQ(seen, (Seen{"down", "long"}));
}

TEST_F(UIEventListenerTest, WhatAReleaseDoesAfterEachKindOfPress) {
    struct Case {
        const char* name;
        int frames;   // held this long before the release (or the exit)
        bool answer;  // of the long-touch handler
        bool exit;    // the pointer leaves first
        Seen want;
        std::optional<bool> recorded;
    };
    const std::vector<Case> cases = {
        {"short press", 5, true, false, {"down", "up", "click"}, std::nullopt},
        {"long touch that acted", 30, true, false, {"down", "long", "up"}, true},
        {"long touch that did nothing", 30, false, false, {"down", "long", "up", "click"}, false},
        {"pointer left before the long touch", 10, true, true, {"down", "exit", "up"}, std::nullopt},
        {"pointer left after the long touch", 40, false, true, {"down", "long", "exit", "up"}, false},
    };
    for (const Case& c : cases) {
        seen.clear();
        answer = c.answer;
        ASSERT_TRUE(l->TouchDown()) << c.name;
        Tavu::Engine::Frames(c.frames);
        if (c.exit) {
            EXPECT_TRUE(l->TouchExit()) << c.name;
            Tavu::Engine::Frames(60);  // an exit cancels the waiting long touch for good
        }
        l->TouchUp();
        EXPECT_EQ(seen, c.want) << c.name;
        EXPECT_EQ(l->LongTouchAnswer(), c.recorded) << c.name;
    }
}

TEST_F(UIEventListenerTest, AButtonThatCannotBeTouchedWhileHeldGetsNoLongTouchButItsRelease) {
    l->TouchDown();
    l->touchEnabled = false;  // a selector that reached its bound
    Tavu::Engine::Frames(40);
    EXPECT_EQ(seen, Seen{"down"});
    l->TouchUp();
    EXPECT_EQ(seen, (Seen{"down", "up"}));

    seen.clear();
    l->touchEnabled = true;
    l->TouchDown();
    obj->SetActive(false);
    Tavu::Engine::Frames(40);
    obj->SetActive(true);
    Tavu::Engine::Frames(40);
    EXPECT_EQ(seen, Seen{"down"}) << "hidden while held: the press waits for no long touch any more";
    l->TouchUp();
    EXPECT_EQ(seen, (Seen{"down", "up"})) << "nor clicks";

    // Nothing reaches a button that cannot be touched; no exit without a press.
    seen.clear();
    l->touchEnabled = false;
    EXPECT_FALSE(l->TouchDown());
    EXPECT_FALSE(l->TouchExit());
    EXPECT_EQ(seen, Seen{});
}

// The button's handlers destroy it (a close button): the listener is
// released once the input has run, and its count of the press goes with it.
TEST_F(UIEventListenerTest, AButtonDestroyedByItsOwnHandlersIsReleasedAfterTheInput) {
    l->OnPress([this](Tavu::UIEventListener*) { obj->Destroy(); });
    l->OnPress([this](Tavu::UIEventListener*) { seen.push_back("not after the destroy"); });
    ASSERT_TRUE(l->TouchDown());
    EXPECT_EQ(obj->GetComponent<Tavu::UIEventListener>(), nullptr);
    Tavu::Engine::Frames(40);
    EXPECT_EQ(seen, Seen{"down"});

    auto other = Tavu::GameObject::Create("close");
    auto* close = other->AddComponent<Tavu::UIEventListener>();
    close->OnRelease([&](Tavu::UIEventListener*) { other->Destroy(); });
    close->OnClick([&](Tavu::UIEventListener*) { seen.push_back("click"); });
    close->TouchDown();
    EXPECT_TRUE(close->TouchUp());
    EXPECT_EQ(seen, Seen{"down"}) << "a destroyed button does not click";

    // Destroyed by its long touch, which the frame's own count fired.
    auto held = Tavu::GameObject::Create("held");
    auto* h = held->AddComponent<Tavu::UIEventListener>();
    h->OnLongTouch([&](Tavu::UIEventListener*) {
        held->Destroy();
        return true;
    });
    h->TouchDown();
    Tavu::Engine::Frames(40);
    EXPECT_EQ(held->GetComponent<Tavu::UIEventListener>(), nullptr);
}

TEST_F(UIEventListenerTest, AWholePressOfGivenSeconds) {
    EXPECT_TRUE(l->Press(0.1));
    EXPECT_TRUE(l->Press(0.5));
    answer = false;
    EXPECT_TRUE(l->Press(2));
    EXPECT_EQ(seen, (Seen{"down", "up", "click", "down", "long", "up", "down", "long", "up", "click"}));
}

}  // namespace
}  // namespace layer
