// The walks that deliver enabling, disabling and destruction: a component
// that answers only one of the three still hears it beside components that
// answer none, and a walk inside another walk's callback (a show, a destroy)
// leaves the outer walk's order and its skipping of destroyed objects intact.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "host/Tavu/GameObject.h"
#include "support/HostFixture.h"

namespace layer {
namespace {

std::vector<std::string>& Heard() {
    static std::vector<std::string> heard;
    return heard;
}

// Answers none of the host's calls.
class Quiet : public Tavu::Component {};

// Answers destruction only.
class DestroyOnly : public Tavu::Component {
public:
    void OnHostDestroy() override { Heard().push_back("destroy " + gameObject()->name()); }
};

// Answers all three, and runs its hook on enabling.
class Loud : public Tavu::Component {
public:
    std::function<void()> onEnable;
    void OnHostEnable() override {
        Heard().push_back("enable " + gameObject()->name());
        if (onEnable) std::exchange(onEnable, nullptr)();
    }
    void OnHostDisable() override { Heard().push_back("disable " + gameObject()->name()); }
    void OnHostDestroy() override { Heard().push_back("destroy " + gameObject()->name()); }
};

class ObjectWalkTest : public HostFixture {
protected:
    void SetUp() override {
        HostFixture::SetUp();
        Heard().clear();
    }
};

TEST_F(ObjectWalkTest, AComponentAnsweringOneCallHearsItBesideQuietOnes) {
    auto root = Tavu::GameObject::Create("root");
    auto child = Tavu::GameObject::Create("child", root.get());
    child->AddComponent<Quiet>();
    child->AddComponent<DestroyOnly>();
    child->AddComponent<Quiet>();
    root->SetActive(false);
    root->SetActive(true);
    EXPECT_TRUE(Heard().empty());
    root->Destroy();
    EXPECT_EQ(Heard(), std::vector<std::string>{"destroy child"});
}

TEST_F(ObjectWalkTest, AWalkInsideACallbackKeepsTheOuterWalksOrderAndSkipsWhatItDestroyed) {
    auto root = Tavu::GameObject::Create("root");
    std::vector<std::shared_ptr<Tavu::GameObject>> kids;
    for (const char* name : {"a", "b", "c", "d"}) {
        kids.push_back(Tavu::GameObject::Create(name, root.get()));
        kids.back()->AddComponent<Quiet>();
        kids.back()->AddComponent<Loud>();
    }
    // A subtree elsewhere, hidden; "a" shows it and destroys "c" while the
    // root's walk is on its way to "c" (active by then, so it hears its
    // disabling first, as any destroy of an active object does).
    auto other = Tavu::GameObject::Create("other");
    auto inner = Tavu::GameObject::Create("inner", other.get());
    inner->AddComponent<Loud>();
    other->SetActive(false);
    kids[0]->GetComponent<Loud>()->onEnable = [&] {
        other->SetActive(true);
        kids[2]->Destroy();
    };
    root->SetActive(false);
    Heard().clear();
    root->SetActive(true);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"enable a", "enable inner", "disable c", "destroy c", "enable b", "enable d"}));
}

}  // namespace
}  // namespace layer
