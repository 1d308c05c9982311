/*
 * Feeds presses, moves and releases through the input manager and checks which of them InputHelper
 * reports as taps. The ray cast hit is set before each event, because it decides which object the
 * press or release lands on. Listeners write to one shared list, so its content shows who was
 * called, for which object and in what order.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "host/Tavu/GameObject.h"
#include "host/Veltara/InputManager.h"
#include "host/Veltara/RayCastTool.h"
#include "support/LayerFixture.h"
#include "system/ComController/InputHelper.h"

namespace layer {
namespace {

// Shared by the free function and the Listener objects, and static, so SetUp has to empty it for
// each test.
std::vector<std::string>& Taps() {
    static std::vector<std::string> t;
    return t;
}
void FreeListener(Tavu::GameObject* obj) { Taps().push_back("free:" + obj->name()); }

// The tag tells two instances apart when both are bound to the same method.
struct Listener {
    std::string tag;
    void OnTap(Tavu::GameObject* obj) { Taps().push_back(tag + ":" + obj->name()); }
};

class InputHelperTest : public LayerFixture {
protected:
    void SetUp() override {
        LayerFixture::SetUp();
        Taps().clear();
        a_ = Tavu::GameObject::Create("a");
        b_ = Tavu::GameObject::Create("b");
    }
    static void Down(Tavu::GameObject* hit) {
        Veltara::RayCastTool::SetPointerHit(hit);
        Veltara::InputManager::Instance().PointerDown();
    }
    static void Up(Tavu::GameObject* hit) {
        Veltara::RayCastTool::SetPointerHit(hit);
        Veltara::InputManager::Instance().PointerUp();
    }
    // The fixture holds shared ownership, so the pointers passed to Down and Up stay valid even
    // after Destroy in the tap test.
    std::shared_ptr<Tavu::GameObject> a_, b_;
};

TEST_F(InputHelperTest, OnlyAPressAndReleaseOnOneObjectWithoutMovementIsATap) {
    InputHelper::Register(InputHelper::Callback::Bind<&FreeListener>());
    Down(a_.get());
    Up(a_.get());
    EXPECT_EQ(Taps(), (std::vector<std::string>{"free:a"}));

    Taps().clear();
    Down(nullptr);  // empty space
    Up(a_.get());
    Down(a_.get());  // onto another object
    Up(b_.get());
    Down(a_.get());  // one small move between
    // Even a move of 0.1 cancels the tap; there is no tolerance at this size.
    Veltara::InputManager::Instance().PointerMove(0.1, 0);
    Up(a_.get());
    Down(a_.get());  // the object went away before the release
    a_->Destroy();
    Up(a_.get());
    EXPECT_TRUE(Taps().empty());
}

TEST_F(InputHelperTest, ListenersWithTargetsAreRemovedOnlyByTheirOwnPair) {
    Listener one{"one"}, two{"two"};
    InputHelper::Register(InputHelper::Callback::Bind<&Listener::OnTap>(&one));
    InputHelper::Register(InputHelper::Callback::Bind<&Listener::OnTap>(&two));
    // The same pair is registered twice on purpose: it is called twice, in registration order, and
    // one Unregister below removes both entries.
    InputHelper::Register(InputHelper::Callback::Bind<&Listener::OnTap>(&one));
    InputHelper::Register(InputHelper::Callback::Bind<&FreeListener>());
    InputHelper::OnClick(b_.get());
    EXPECT_EQ(Taps(), (std::vector<std::string>{"one:b", "two:b", "one:b", "free:b"}));

    Taps().clear();
    // A newly built callback finds the old entries, so matching goes by method and target
    // together; the entry for two stays.
    InputHelper::Unregister(InputHelper::Callback::Bind<&Listener::OnTap>(&one));
    InputHelper::OnClick(b_.get());
    EXPECT_EQ(Taps(), (std::vector<std::string>{"two:b", "free:b"}));
}

TEST_F(InputHelperTest, ATapWithoutListenersDoesNothingAndTheObjectStaysPicked) {
    Down(a_.get());
    Up(a_.get());
    EXPECT_EQ(InputHelper::PickedObject(), a_.get());
    // The picked object survives the release and is given up at the next move.
    Veltara::InputManager::Instance().PointerMove(1, 1);
    EXPECT_EQ(InputHelper::PickedObject(), nullptr);
}

}  // namespace
}  // namespace layer
