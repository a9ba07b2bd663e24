/*
 * Checks the order and timing of component hooks, deferred destruction and the spread of
 * activation through a hierarchy by running frames on a headless runtime. Recorder components
 * append "label.Hook" strings to the running fixture's list through one global pointer; a test
 * changes objects, calls Step to run frames, then compares Take() with the expected list. Take()
 * empties the list, so a comparison covers what happened since the last one, and a forgotten
 * Take() leaves older calls in the next. Later tests add components that look around or act from
 * inside Awake.
 */
#include <gtest/gtest.h>
#include <functional>

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "support/Headless.h"

namespace {
std::vector<std::string>* g_calls = nullptr;

// Reports its hooks by name into the shared list. The label is read at the moment of the call, so
// a label set after AddComponent on an active object does not change the Awake and OnEnable
// entries, which are already noted as "R".
class Recorder : public Component {
 public:
  std::string label = "R";
  bool throwInUpdate = false;
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override {
    Note("Update");
    if (throwInUpdate) throw std::runtime_error("boom");
  }
  void LateUpdate() override { Note("LateUpdate"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void Note(const char* what) {
    if (g_calls) g_calls->push_back(label + "." + what);
  }
};

class Silent : public Component {};

class LifecycleTest : public HeadlessTest {
 protected:
  LifecycleTest() { g_calls = &calls; }
  // This body runs before calls and the base class are torn down, so a hook sent during that
  // teardown finds null and is dropped instead of writing to a dead vector.
  ~LifecycleTest() override { g_calls = nullptr; }
  std::vector<std::string> Take() { return std::exchange(calls, {}); }
  std::vector<std::string> calls;
};
using Calls = std::vector<std::string>;
}  // namespace

TEST_F(LifecycleTest, OrderAcrossCreateFramesDeactivateAndDestroy) {
  GameObject* go = GameObject::Create("A");
  go->AddComponent<Recorder>();
  EXPECT_EQ(Take(), (Calls{"R.Awake", "R.OnEnable"}));  // inside the call, no Start yet
  Step(1, 0.02f);
  EXPECT_EQ(Take(), (Calls{"R.Start", "R.FixedUpdate", "R.Update", "R.LateUpdate"}));
  Step(1, 0.01f);  // too short for a physics step
  EXPECT_EQ(Take(), (Calls{"R.Update", "R.LateUpdate"}));
  go->SetActive(false);
  EXPECT_EQ(Take(), (Calls{"R.OnDisable"}));
  Step(1);
  EXPECT_TRUE(Take().empty());
  go->SetActive(true);
  EXPECT_EQ(Take(), (Calls{"R.OnEnable"}));
  Destroy(go);
  EXPECT_TRUE(Take().empty());  // only at the end of the frame
  Step(1);
  EXPECT_EQ(Take(), (Calls{"R.OnDisable", "R.OnDestroy"}));  // pending destroy: no more frame hooks
}

TEST_F(LifecycleTest, InactiveObjectsAreNotAwakenedUntilActivated) {
  GameObject* parent = GameObject::Create("Parent");
  // The parent is off before the child exists, so the child starts inactive in the hierarchy and
  // AddComponent below does not wake the Recorder.
  parent->SetActive(false);
  GameObject* child = GameObject::Create("Child", &parent->transform());
  auto* r = child->AddComponent<Recorder>();
  Step(2);
  EXPECT_TRUE(Take().empty());
  r->SetEnabled(false);
  parent->SetActive(true);
  EXPECT_EQ(Take(), (Calls{"R.Awake"}));  // awoken, but a disabled component is not enabled
  r->SetEnabled(true);
  EXPECT_EQ(Take(), (Calls{"R.OnEnable"}));
}

TEST_F(LifecycleTest, PendingDestroyGetsNoMoreCallbacksAndRefDiesAtFrameEnd) {
  GameObject* go = GameObject::Create("A");
  auto* r = go->AddComponent<Recorder>();
  Ref<Recorder> ref(r);
  // Awake and OnEnable ran inside AddComponent, but no frame has passed, so Start is still owed
  // and must be dropped.
  Destroy(go);
  Destroy(go);  // twice is harmless
  EXPECT_TRUE(static_cast<bool>(ref));
  Take();
  Step(1);
  EXPECT_EQ(Take(), (Calls{"R.OnDisable", "R.OnDestroy"}));  // no Start, no Update
  // The Ref turns empty when the object is really destroyed, at the end of the frame, and compares
  // equal to nullptr from then on. The raw pointer r gives no such sign and must not be used after
  // this Step.
  EXPECT_FALSE(ref);
  EXPECT_TRUE(ref == nullptr);
  EXPECT_THROW(ref->label, MissingReferenceError);
  Ref<Recorder> empty;
  EXPECT_THROW(*empty, MissingReferenceError);
}

TEST_F(LifecycleTest, AnExceptionInAHookIsLoggedAndTheFrameGoesOn) {
  auto* bad = GameObject::Create("Bad")->AddComponent<Recorder>();
  bad->label = "Bad";
  bad->throwInUpdate = true;
  auto* good = GameObject::Create("Good")->AddComponent<Recorder>();
  good->label = "Good";
  Step(1);
  const Calls c = Take();
  EXPECT_NE(std::find(c.begin(), c.end(), "Good.Update"), c.end());
  EXPECT_NE(std::find(c.begin(), c.end(), "Bad.LateUpdate"), c.end());
  ASSERT_EQ(log.errors().size(), 1u);
  EXPECT_NE(log.errors()[0].find("boom"), std::string::npos);
  EXPECT_NE(log.errors()[0].find("Bad"), std::string::npos);
}

TEST_F(LifecycleTest, ChildrenFollowTheirParentAndHookListsSkipSilentComponents) {
  GameObject* parent = GameObject::Create("P");
  GameObject* child = GameObject::Create("C", &parent->transform());
  child->AddComponent<Recorder>()->label = "C";
  parent->AddComponent<Silent>();
  Step(1);
  Take();
  parent->SetActive(false);
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_TRUE(child->activeSelf());
  EXPECT_EQ(Take(), (Calls{"C.OnDisable"}));
  Destroy(parent);
  Step(1);
  EXPECT_EQ(Take(), (Calls{"C.OnDestroy"}));  // never re-enabled, so no second OnDisable
  EXPECT_EQ(runtime->objectCount(), 0u);
}

TEST_F(LifecycleTest, ComponentDestroyLeavesTheObject) {
  GameObject* go = GameObject::Create("A");
  auto* r = go->AddComponent<Recorder>();
  Step(1);
  Take();
  Destroy(r);
  EXPECT_TRUE(r->IsDestroyPending());
  Step(1);
  EXPECT_EQ(Take(), (Calls{"R.OnDisable", "R.OnDestroy"}));
  EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
  // One component remains although the Recorder was the only one added, so a new object already
  // carries one.
  EXPECT_EQ(go->components().size(), 1u);
}

TEST_F(LifecycleTest, DelayedDestroyWaitsScaledTime) {
  GameObject* go = GameObject::Create("A");
  Ref<GameObject> ref(go);
  // The delay counts scaled time. The first 0.9 s falls short of 1.0, a second at scale 0 adds
  // nothing, and the last 0.2 s brings the sum to 1.1. On unscaled time the object would already
  // be gone at the second check, after 1.9 s.
  Destroy(go, 1.0f);
  StepSeconds(0.9f);
  EXPECT_TRUE(static_cast<bool>(ref));
  Time::SetTimeScale(0);
  StepSeconds(1.0f);
  EXPECT_TRUE(static_cast<bool>(ref));
  Time::SetTimeScale(1);
  StepSeconds(0.2f);
  EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, TransformHierarchyKeepsWorldPose) {
  GameObject* parent = GameObject::Create("P");
  parent->transform().SetPosition({10, 0, 0});
  parent->transform().SetEulerAngles({0, 90, 0});
  GameObject* child = GameObject::Create("C");
  child->transform().SetPosition({10, 0, 1});
  // SetParent keeps the world pose and recomputes the local one. The child sits at (0, 0, 1) from
  // the parent, and undoing the 90 degree yaw turns that into local (-1, 0, 0).
  child->transform().SetParent(&parent->transform());
  EXPECT_NEAR(child->transform().position().z, 1.0f, 1e-5);
  EXPECT_NEAR(child->transform().localPosition().x, -1.0f, 1e-5);  // +z of the world is -x of a 90° yaw
  parent->transform().SetPosition({0, 0, 0});
  EXPECT_NEAR(child->transform().position().x, 0.0f, 1e-5);
  EXPECT_NEAR(child->transform().position().z, 1.0f, 1e-5);
  EXPECT_EQ(parent->transform().Find("C"), &child->transform());
  EXPECT_TRUE(child->transform().IsChildOf(parent->transform()));
  GameObject* second = GameObject::Create("D", &parent->transform());
  EXPECT_EQ(second->transform().GetSiblingIndex(), 1);
  second->transform().SetAsFirstSibling();
  EXPECT_EQ(parent->transform().GetChild(0), &second->transform());
}

// ---- activation spreading down a hierarchy ----

namespace {
class Marker : public Component {};

/// Counts the active markers below it when it wakes and when it is enabled.
class ChildProbe : public Component {
 public:
  // 99 is a count this test cannot produce, so a hook that never ran fails the comparison instead
  // of looking like a real 0.
  std::size_t seenInAwake = 99, seenInEnable = 99;
  bool foundInAwake = false;
  void Awake() override {
    seenInAwake = GetComponentsInChildren<Marker>().size();
    foundInAwake = GetComponentInChildren<Marker>() != nullptr;
  }
  void OnEnable() override { seenInEnable = GetComponentsInChildren<Marker>().size(); }
};

/// Runs a test's action from its Awake.
class AwakeAction : public Component {
 public:
  // Must be set before the component wakes. On an active object Awake runs inside AddComponent,
  // when this is still empty, and the action would be skipped.
  std::function<void()> action;
  void Awake() override {
    if (action) action();
  }
};
}  // namespace

TEST_F(LifecycleTest, AParentsAwakeAndOnEnableSeeItsActiveChildrenHoweverItComesOn) {
  enum class Way { SetActive, ActivateAnAncestor, Reparent, Batch };
  for (Way way : {Way::SetActive, Way::ActivateAnAncestor, Way::Reparent, Way::Batch}) {
    SCOPED_TRACE(static_cast<int>(way));
    GameObject* holder = GameObject::Create("Holder");
    holder->SetActive(false);
    GameObject* parent = nullptr;
    auto build = [&] {
      parent = GameObject::Create("Parent", &holder->transform());
      GameObject* child = GameObject::Create("Child", &parent->transform());
      child->AddComponent<Marker>();
      GameObject::Create("Grandchild", &child->transform())->AddComponent<Marker>();
      GameObject* off = GameObject::Create("Off", &parent->transform());
      off->SetActive(false);
      off->AddComponent<Marker>();
      parent->AddComponent<ChildProbe>();
    };
    if (way == Way::Batch) {
      // The holder is on in this case, so objects made under it are active from the start.
      // Building inside Batch lets the tree be complete before the parent's hooks look at it.
      holder->SetActive(true);
      runtime->Batch(build);
    } else {
      build();
    }
    if (way == Way::SetActive) {
      parent->SetActive(false);
      holder->SetActive(true);
      parent->SetActive(true);
    }
    if (way == Way::ActivateAnAncestor) holder->SetActive(true);
    // Moving to the root leaves the inactive holder behind, which makes the parent active in the
    // hierarchy without any SetActive call.
    if (way == Way::Reparent) parent->transform().SetParent(nullptr);
    auto* probe = parent->GetComponent<ChildProbe>();
    EXPECT_TRUE(probe->foundInAwake);
    EXPECT_EQ(probe->seenInAwake, 2u);  // the inactive child stays out
    EXPECT_EQ(probe->seenInEnable, 2u);
    Destroy(holder);
    Destroy(parent);
    Step(1);
  }
}

TEST_F(LifecycleTest, AwakeAndOnEnableGoObjectByObjectInHierarchyOrder) {
  GameObject* holder = GameObject::Create("Holder");
  holder->SetActive(false);
  GameObject* top = GameObject::Create("Top", &holder->transform());
  GameObject* a = GameObject::Create("A", &top->transform());
  GameObject* a1 = GameObject::Create("A1", &a->transform());
  GameObject* b = GameObject::Create("B", &top->transform());
  GameObject::Create("Off", &a->transform())->SetActive(false);
  // Top is listed twice and so gets two Recorders, which shows that components on one object wake
  // in the order they were added, each with its OnEnable before the next Awake.
  for (auto [go, label] : {std::pair{top, "T1"}, {top, "T2"}, {a, "A"}, {a1, "A1"}, {b, "B"}}) {
    go->AddComponent<Recorder>()->label = label;
  }
  a->transform().Find("Off")->gameObject().AddComponent<Recorder>()->label = "Off";
  holder->SetActive(true);
  EXPECT_EQ(Take(), (Calls{"T1.Awake", "T1.OnEnable", "T2.Awake", "T2.OnEnable", "A.Awake", "A.OnEnable",
                           "A1.Awake", "A1.OnEnable", "B.Awake", "B.OnEnable"}));
  Step(1, 0.01f);
  // Frame hooks are grouped the other way: one hook goes to each component before the next hook
  // begins. The 0.01 s frame is too short for a physics step, hence no FixedUpdate.
  EXPECT_EQ(Take(), (Calls{"T1.Start", "T2.Start", "A.Start", "A1.Start", "B.Start", "T1.Update", "T2.Update",
                           "A.Update", "A1.Update", "B.Update", "T1.LateUpdate", "T2.LateUpdate", "A.LateUpdate",
                           "A1.LateUpdate", "B.LateUpdate"}));
}

// What a parent's Awake may do to a child that is marked active but not yet called.
TEST_F(LifecycleTest, AParentsAwakeMayChangeAChildNotYetCalled) {
  // One row per thing the parent's Awake does to the child. childActive is what
  // activeInHierarchy() gives after the call, which is not the same as having been woken: the
  // destroyed child gets no hooks yet still reads as active until the frame ends.
  struct Case {
    const char* name;
    std::function<void(GameObject& child, GameObject& elsewhere)> act;
    Calls childCalls;  // the child's and the grandchild's, inside the activating call
    bool childActive;
  };
  const Calls woken{"C.Awake", "C.OnEnable", "G.Awake", "G.OnEnable"};
  const Case cases[] = {
      {"deactivate", [](GameObject& c, GameObject&) { c.SetActive(false); }, {}, false},
      {"destroy", [](GameObject& c, GameObject&) { Destroy(&c); }, {}, true},
      {"move under an inactive object", [](GameObject& c, GameObject& off) { c.transform().SetParent(&off.transform()); },
       {}, false},
      {"move to the root", [](GameObject& c, GameObject&) { c.transform().SetParent(nullptr); }, woken, true},
      {"add a component", [](GameObject& c, GameObject&) { c.AddComponent<Recorder>(); },  // runs inside the add
       {"R.Awake", "R.OnEnable", "C.Awake", "C.OnEnable", "G.Awake", "G.OnEnable"}, true},
      {"deactivate and reactivate",
       [](GameObject& c, GameObject&) {
         c.SetActive(false);
         c.SetActive(true);
       },
       woken, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    GameObject* elsewhere = GameObject::Create("Elsewhere");
    elsewhere->SetActive(false);
    GameObject* parent = GameObject::Create("Parent");
    parent->SetActive(false);
    GameObject* child = GameObject::Create("Child", &parent->transform());
    child->AddComponent<Recorder>()->label = "C";
    GameObject* grandchild = GameObject::Create("Grandchild", &child->transform());
    grandchild->AddComponent<Recorder>()->label = "G";
    Ref<GameObject> childRef(child), elsewhereRef(elsewhere);
    parent->AddComponent<AwakeAction>()->action = [&] { k.act(*childRef, *elsewhereRef); };
    parent->SetActive(true);
    EXPECT_EQ(Take(), k.childCalls);
    EXPECT_EQ(child->activeInHierarchy(), k.childActive);
    EXPECT_EQ(grandchild->activeInHierarchy(), k.childActive);
    Step(1, 0.01f);
    for (const std::string& c : Take()) {  // a child never called hears no OnDisable or OnDestroy either
      EXPECT_TRUE(c.find("Disable") == std::string::npos && c.find("Destroy") == std::string::npos) << c;
    }
    // In the destroy case the child died in the Step above, so the raw pointer is stale and the
    // Ref decides. After the move to the root the child no longer goes with its parent and needs
    // its own Destroy.
    if (childRef) Destroy(child);
    Destroy(parent);
    Destroy(elsewhere);
    Step(1);
    Take();
  }
  EXPECT_EQ(runtime->objectCount(), 0u);
  EXPECT_TRUE(log.errors().empty());
}
