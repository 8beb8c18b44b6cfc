/*
 * Checks the order in which components get their lifecycle calls, and when objects and scenes
 * really go away. Probe components append a tagged line to g_calls for each call, and the tests
 * compare that list with the expected sequence, clearing it between steps to look at one step
 * alone. Waking, enabling and disabling answer a change at once, whereas Start and the updates
 * need a frame. Destruction, and a scene load asked for inside a frame, wait until that frame
 * ends.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"

namespace gridlark::platform {
namespace {

// Shared by all probes, so the order between components shows as well as the order within one.
std::vector<std::string> g_calls;

class Probe : public Component {
  public:
    std::string tag;
    // The tag comes in through the constructor because Awake can run before AddComponent returns,
    // too early for a field set afterwards.
    explicit Probe(std::string t = "") : tag(std::move(t)) {}
    void Awake() override { g_calls.push_back(tag + ".Awake"); }
    void OnEnable() override { g_calls.push_back(tag + ".OnEnable"); }
    void Start() override { g_calls.push_back(tag + ".Start"); }
    void Update() override { g_calls.push_back(tag + ".Update"); }
    void LateUpdate() override { g_calls.push_back(tag + ".LateUpdate"); }
    void OnDisable() override { g_calls.push_back(tag + ".OnDisable"); }
    void OnDestroy() override { g_calls.push_back(tag + ".OnDestroy"); }
    void OnApplicationPause(bool paused) override {
        g_calls.push_back(tag + (paused ? ".Pause" : ".Resume"));
    }
};

class LifecycleTest : public ::testing::Test {
  protected:
    // The list is global and outlives each test's engine, so lines left by an earlier test must be
    // dropped here.
    LifecycleTest() : engine(std::make_unique<ManualClock>()) { g_calls.clear(); }
    Engine engine;
};

TEST_F(LifecycleTest, SceneLoadWakesEverythingBeforeAnyStart) {
    engine.scenes().RegisterScene("S", [] {
        auto* a = GameObject::Create("A");
        a->AddComponent<Probe>("a");
        auto* b = GameObject::Create("B", a);
        b->AddComponent<Probe>("b");
        auto* hidden = GameObject::Create("Hidden");
        hidden->SetActive(false);
        hidden->AddComponent<Probe>("h");
        EXPECT_TRUE(g_calls.empty()) << "nothing wakes while the builder runs";
    });
    engine.scenes().LoadScene("S");
    // Each component is woken and enabled before the next one wakes, parent before child. The
    // hidden object's probe gets neither call.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
    g_calls.clear();
    engine.Frame();
    // Here the phases go across components: all Starts, then all Updates, then all LateUpdates.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Start", "b.Start", "a.Update", "b.Update", "a.LateUpdate",
                                                 "b.LateUpdate"}));
    g_calls.clear();
    // Find also returns inactive objects. Activation wakes the probe on the spot, with no frame in
    // between.
    engine.scenes().Find("Hidden")->SetActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"h.Awake", "h.OnEnable"}));
}

TEST_F(LifecycleTest, StartRunsInTheFirstActiveFrameAndDisabledGetsNoUpdate) {
    auto* o = GameObject::Create("O");
    o->SetActive(false);
    auto* p = o->AddComponent<Probe>("p");
    engine.Frame();
    EXPECT_TRUE(g_calls.empty());
    o->SetActive(true);
    engine.Frame();
    // The frame that ran while the object was inactive did not use up Start; it comes in the first
    // frame after activation, before Update.
    EXPECT_EQ(g_calls,
              (std::vector<std::string>{"p.Awake", "p.OnEnable", "p.Start", "p.Update", "p.LateUpdate"}));
    g_calls.clear();
    p->SetEnabled(false);
    engine.Frame();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"p.OnDisable"}));
    g_calls.clear();
    p->SetEnabled(true);
    engine.Frame();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"p.OnEnable", "p.Update", "p.LateUpdate"}))
        << "Start runs once";
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrame) {
    auto* parent = GameObject::Create("P");
    parent->AddComponent<Probe>("p");
    auto* child = GameObject::Create("C", parent);
    child->AddComponent<Probe>("c");
    engine.Frame();
    g_calls.clear();

    // Uses the target after asking for its destruction: GetChild and name work only because
    // nothing is freed before the frame ends.
    class Killer : public Component {
      public:
        GameObject* target = nullptr;
        void Update() override {
            Destroy(target);
            Destroy(target->GetChild(0));  // also asked for: must not be freed twice
            g_calls.push_back(target->name() + " still here");
        }
    };
    auto* killer = GameObject::Create("K")->AddComponent<Killer>();
    killer->target = parent;
    engine.Frame();
    EXPECT_EQ(engine.scenes().Find("P"), nullptr);
    // Only the last four calls matter, since the frame's ordinary updates come before them. The
    // whole subtree is disabled before any of it is destroyed, and each call appears once although
    // the child was asked for twice.
    const std::vector<std::string> tail(g_calls.end() - 4, g_calls.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"p.OnDisable", "c.OnDisable", "p.OnDestroy", "c.OnDestroy"}));
    EXPECT_NE(std::find(g_calls.begin(), g_calls.end(), "P still here"), g_calls.end());
}

TEST_F(LifecycleTest, SceneLoadKeepsDontDestroyOnLoadObjects) {
    engine.scenes().RegisterScene("One", [] {
        GameObject::Create("Scenery")->AddComponent<Probe>("s");
        auto* keeper = GameObject::Create("Keeper");
        keeper->AddComponent<Probe>("k");
        DontDestroyOnLoad(keeper);
    });
    engine.scenes().RegisterScene("Two", [] { GameObject::Create("New"); });
    engine.scenes().LoadScene("One");
    engine.Frame();
    g_calls.clear();
    engine.scenes().LoadScene("Two");  // outside a frame: at once
    EXPECT_EQ(engine.scenes().ActiveSceneName(), "Two");
    EXPECT_NE(engine.scenes().Find("Keeper"), nullptr);
    EXPECT_EQ(engine.scenes().Find("Scenery"), nullptr);
    EXPECT_NE(engine.scenes().Find("New"), nullptr);
    // The keeper's probe logs nothing: it is carried over as it is, neither disabled nor woken
    // again.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"s.OnDisable", "s.OnDestroy"}));
}

TEST_F(LifecycleTest, LoadSceneInsideAFrameWaitsForItsEnd) {
    engine.scenes().RegisterScene("Next", [] { GameObject::Create("N"); });
    class Loader : public Component {
      public:
        // Asked for from within the update of an object that the load will remove, so switching at
        // once would free the component while its method runs.
        void Update() override { SceneManager::Current().LoadScene("Next"); }
    };
    GameObject::Create("L")->AddComponent<Loader>();
    engine.Frame();
    EXPECT_EQ(engine.scenes().ActiveSceneName(), "Next");
    EXPECT_EQ(engine.scenes().Find("L"), nullptr);
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesTheSubtreeOnce) {
    auto* a = GameObject::Create("A");
    auto* b = GameObject::Create("B", a);
    b->AddComponent<Probe>("b");
    auto* c = GameObject::Create("C", b);
    c->SetActive(false);
    c->AddComponent<Probe>("c");
    g_calls.clear();
    a->SetActive(false);
    EXPECT_FALSE(b->activeInHierarchy());
    EXPECT_TRUE(b->activeSelf());
    // The probe on C never woke, because C was inactive when it was added, so it gets no OnDisable
    // either.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"b.OnDisable"}));
    g_calls.clear();
    a->SetActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"b.OnEnable"})) << "C stays inactive by its own flag";
    // B leaves A first, so A has no children when C arrives and C takes index 0.
    b->SetParent(nullptr);
    c->SetParent(a);
    EXPECT_EQ(a->GetChild(0), c);
    EXPECT_EQ(c->GetSiblingIndex(), 0);
}

TEST_F(LifecycleTest, PauseReachesAwakeActiveComponents) {
    GameObject::Create("A")->AddComponent<Probe>("a");
    auto* off = GameObject::Create("Off");
    off->SetActive(false);
    off->AddComponent<Probe>("off");
    g_calls.clear();
    engine.SetApplicationPaused(true);
    engine.SetApplicationPaused(true);
    engine.SetApplicationPaused(false);
    // The repeated pause is no change and is not reported again. The probe on the inactive object
    // never woke and hears nothing.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Pause", "a.Resume"}));
}

TEST_F(LifecycleTest, InstanceIdsAreStableAndLifetimeExpires) {
    auto* o = GameObject::Create("O");
    const int id = o->GetInstanceID();
    LifeToken life = o->Lifetime();
    EXPECT_EQ(o->GetInstanceID(), id);
    EXPECT_NE(GameObject::Create("Other")->GetInstanceID(), id);
    Destroy(o);
    // The token follows the object without keeping it alive: still valid after Destroy, expired
    // once the frame has freed the object. From then on only the token may be asked, not the
    // pointer.
    EXPECT_TRUE(IsAlive(life));
    engine.Frame();
    EXPECT_FALSE(IsAlive(life));
}

}  // namespace
}  // namespace gridlark::platform
