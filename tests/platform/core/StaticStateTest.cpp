// Game-wide static state ends with its runtime, and the single-instance policies.
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/SingleInstance.h"
#include "platform/core/StaticResets.h"
#include "support/Headless.h"

namespace {
// Kept out of Tally's reset so that it can still be read after the runtime has ended. A test that
// uses it must zero it first.
int g_destroyed = 0;

class Tally : public Component {
 public:
  static inline int total = 0;
  static inline Event<> changed;
  void OnDestroy() override { ++g_destroyed; }
};
}  // namespace

// Gives the code to run when a runtime ends. A static left out of it would carry its value into
// the next runtime in the same process; added handlers are such state too, so changed is cleared
// as well.
RESET_STATICS(Tally) {
  Tally::total = 0;
  Tally::changed.Clear();
}

TEST(StaticResets, EndingARuntimeResetsStaticsAndSendsOnDestroyToWhatLives) {
  g_destroyed = 0;
  {
    // A runtime of its own instead of a fixture's, so that the closing brace ends it while the
    // checks below can still look at the statics.
    Runtime runtime;
    SceneManager::SetBuildList({"a", "b"});
    SceneManager::sceneLoaded.Add([](Scene&) {});
    Tally::total = 7;
    Tally::changed.Add([] {});
    GameObject::Create("in scene")->AddComponent<Tally>();
    GameObject* kept = GameObject::Create("kept");
    kept->AddComponent<Tally>();
    DontDestroyOnLoad(kept);
    GameObject* off = GameObject::Create("never woken");
    off->SetActive(false);
    // The child is made under an inactive object and never wakes, so it is owed no OnDestroy.
    // Three Tally components exist, but the count must be 2.
    runtime.Batch([&] { GameObject::Create("child", &off->transform())->AddComponent<Tally>(); });
    runtime.Frame(0.02f);
  }
  EXPECT_EQ(g_destroyed, 2) << "the live ones in the scene and the kept scene, not the one never awoken";
  EXPECT_EQ(Tally::total, 0);
  EXPECT_TRUE(Tally::changed.empty());
  EXPECT_TRUE(SceneManager::sceneLoaded.empty());
  EXPECT_TRUE(SceneManager::buildList().empty());
}

namespace {
// Each policy makes a distinct class with its own static instance, so a claim under one policy
// does not touch the others.
template <InstancePolicy P>
class Single : public Component {
 public:
  static inline SingleInstance<Single, P> instance;
  bool claimed = false;
  void Awake() override { claimed = instance.Claim(*this); }
};
using KeepFirstAndPersist = Single<InstancePolicy::KeepFirstAndPersist>;
using KeepFirst = Single<InstancePolicy::KeepFirst>;
using NewestWins = Single<InstancePolicy::NewestWins>;

class SingleInstanceTest : public HeadlessTest {
 protected:
  /// Two objects, each with a marker and a T, made in one frame; the frame's destroys are carried out.
  template <class T> std::pair<GameObject*, GameObject*> MakeTwo() {
    GameObject* a = GameObject::Create("first");
    a->AddComponent<T>();
    GameObject* b = GameObject::Create("second");
    b->AddComponent<T>();
    b->AddComponent<Tally>();
    // Under KeepFirstAndPersist the second object is gone after Step and the returned raw pointer
    // is stale, so tests ask these Refs whether an object survived.
    firstRef = a;
    secondRef = b;
    Step();
    return {a, b};
  }
  Ref<GameObject> firstRef, secondRef;
};
}  // namespace

TEST_F(SingleInstanceTest, KeepFirstAndPersistKeepsTheFirstAcrossScenesAndDropsTheLaterObject) {
  auto [first, second] = MakeTwo<KeepFirstAndPersist>();
  EXPECT_EQ(KeepFirstAndPersist::instance.Get(), first->GetComponent<KeepFirstAndPersist>());
  EXPECT_FALSE(secondRef) << "a later copy takes its whole object";
  EXPECT_EQ(first->scene(), &runtime->keptScene());
  runtime->RequestSceneLoad("next");
  Step(2);
  EXPECT_TRUE(KeepFirstAndPersist::instance) << "survives the scene change";
}

TEST_F(SingleInstanceTest, KeepFirstDropsOnlyTheLaterComponent) {
  auto [first, second] = MakeTwo<KeepFirst>();
  EXPECT_EQ(KeepFirst::instance.Get(), first->GetComponent<KeepFirst>());
  ASSERT_TRUE(secondRef);
  EXPECT_EQ(second->GetComponent<KeepFirst>(), nullptr);
  EXPECT_NE(second->GetComponent<Tally>(), nullptr) << "the rest of the object stays";
  EXPECT_EQ(first->scene(), &runtime->activeScene());

  runtime->RequestSceneLoad("next");
  Step(2);
  EXPECT_FALSE(KeepFirst::instance) << "an instance destroyed with its scene counts as absent";
  GameObject* third = GameObject::Create("third");
  EXPECT_TRUE(third->AddComponent<KeepFirst>()->claimed);
}

TEST_F(SingleInstanceTest, NewestWinsReplacesTheInstanceAndLeavesTheOlderOne) {
  auto [first, second] = MakeTwo<NewestWins>();
  EXPECT_EQ(NewestWins::instance.Get(), second->GetComponent<NewestWins>());
  EXPECT_NE(first->GetComponent<NewestWins>(), nullptr);
  // claimed holds what Claim returned in Awake and is not updated afterwards, so the older copy
  // still reads true after losing its place.
  EXPECT_TRUE(first->GetComponent<NewestWins>()->claimed);
}

TEST_F(SingleInstanceTest, ClaimingAgainAndReleasing) {
  auto* one = GameObject::Create("one")->AddComponent<KeepFirst>();
  // Awake has already claimed for this component, so this is its second claim.
  EXPECT_TRUE(KeepFirst::instance.Claim(*one)) << "the instance may claim again";
  KeepFirst::instance.Release(*one);
  EXPECT_FALSE(KeepFirst::instance);
  EXPECT_TRUE(GameObject::Create("two")->AddComponent<KeepFirst>()->claimed);
}
