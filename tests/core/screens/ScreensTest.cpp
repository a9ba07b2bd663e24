/*
 * Checks how screens are made, found, shown and hidden, and how a press of the activate button
 * reaches the items whose zones the hero stands in. The screen tests build templates in the
 * prototype scene and hand them to a controller, which makes its own instances as children and
 * shows at most the default one. Hiding an animated screen takes two stages: Hide starts the out
 * clip, and the event at the clip's end calls doneOut, which switches the children off. The zone
 * tests call the trigger's enter and exit methods directly, so they need no physics; zones and
 * presses meet in the shared InputControl.
 */
#include <gtest/gtest.h>

#include "core/GameTest.h"
#include "core/input/InputControl.h"
#include "core/screens/ActivatedItem.h"
#include "core/screens/ActivatedItemTrigger.h"
#include "core/screens/ScreenCtrl.h"
#include "core/screens/UIScreenAdapter.h"
#include "platform/animation/AnimationSubsystem.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/ui/RectTransform.h"

using Brimvault::ActivatedItem;
using Brimvault::UI::UIScreenAdapter;

namespace {
// The end event of the out clip is what completes a hide, after 0.2 s. No transition uses the in
// trigger, so out is the only one that changes the state.
constexpr const char* kScreenAnimator = R"({
  "parameters": [{"name": "in", "type": "trigger"}, {"name": "out", "type": "trigger"}],
  "clips": {"out": {"length": 0.2, "events": [{"time": "end", "function": "doneOut"}]}},
  "states": [{"name": "Shown"}, {"name": "Out", "clip": "out"}],
  "transitions": [{"from": "AnyState", "to": "Out", "conditions": [{"parameter": "out", "mode": "If"}]}]
})";

class ScreensTest : public GameTest {
 protected:
  // Without this subsystem no animator advances, and the out clip would never reach its end event.
  ScreensTest() { runtime->AddSubsystem<AnimationSubsystem>(); }

  /// A screen template with two children.
  template <class T = UiScreen> T* Template(const std::string& name, ScreenType type) {
    GameObject* go = runtime->NewObject(name, std::make_unique<RectTransform>(), &runtime->prototypeScene());
    // ChildrenOn reads children 0 and 1, so every screen used with it needs at least these two.
    for (const char* child : {"Panel", "Title"}) {
      runtime->NewObject(child, std::make_unique<RectTransform>(), &runtime->prototypeScene())
          ->transform()
          .SetParent(&go->transform(), false);
    }
    T* screen = go->AddComponent<T>();
    screen->type = type;
    return screen;
  }

  ScreenCtrl* Controller(std::vector<UiScreen*> templates, int byDefault) {
    ScreenCtrl* ctrl = nullptr;
    // The templates and the default index are filled in within the same batch that adds the
    // controller, so it starts with both in place.
    runtime->Batch([&] {
      ctrl = GameObject::CreateWith<RectTransform>("Canvas")->AddComponent<ScreenCtrl>();
      for (UiScreen* t : templates) ctrl->screensInsts.emplace_back(t);
      ctrl->screenToOpenByDefault = byDefault;
    });
    Step(1);
    return ctrl;
  }

  // Looks at the children's own switches, since a plain screen is shown and hidden through them.
  // False means that at least one of the two is off.
  static bool ChildrenOn(const UiScreen& s) {
    return s.transform().GetChild(0)->gameObject().activeSelf() && s.transform().GetChild(1)->gameObject().activeSelf();
  }
};
}  // namespace

TEST_F(ScreensTest, TheDefaultScreenAloneIsShownAtStart) {
  // -1 and 3 lie just outside the three screens on either side; for both, no screen may be shown
  // and nothing may fail.
  for (int byDefault : {-1, 1, 3}) {
    SCOPED_TRACE(byDefault);
    ScreenCtrl* ctrl = Controller({Template("A", ScreenType::PopupWin), Template("B", ScreenType::PopupShop),
                                   Template("C", ScreenType::PopupPause)},
                                  byDefault);
    ASSERT_EQ(ctrl->screens.size(), 3u);
    for (int i = 0; i < 3; ++i) {
      const UiScreen& s = *ctrl->screens[static_cast<std::size_t>(i)];
      // The controller holds instances under its own object, not the templates.
      EXPECT_EQ(&s.transform().parent()->gameObject(), &ctrl->gameObject());
      EXPECT_EQ(s.isShown, i == byDefault) << i;
      EXPECT_EQ(ChildrenOn(s), i == byDefault) << i;
    }
  }
}

TEST_F(ScreensTest, FindingByTypeTakesTheFirstAndNamesAMissingType) {
  // Two screens share a type, so the result shows that list order decides.
  ScreenCtrl* ctrl = Controller({Template("Pause 1", ScreenType::PopupPause), Template("Pause 2", ScreenType::PopupPause)}, -1);
  EXPECT_EQ(&ctrl->FindScreenOfType(ScreenType::PopupPause), ctrl->screens[0].Get());
  try {
    ctrl->FindScreenOfType(ScreenType::PopupShop);
    FAIL() << "no exception";
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "There is no screen of type (PopupShop) in the list");
  }
  // A screen of this type exists but is a plain UiScreen, so a wrong class throws just as a
  // missing type does, instead of returning null.
  EXPECT_THROW(ctrl->FindScreen<UIScreenAdapter>(ScreenType::PopupPause), std::exception);
}

// An adapter switches its whole object on and off instead of its children, and isShown stays false
// throughout. Code that asks whether such a popup is open has to look at activeSelf.
TEST_F(ScreensTest, AnAdapterShownTwiceStaysOnTopAndKeepsItsShownFlag) {
  ScreenCtrl* ctrl = Controller({Template<UIScreenAdapter>("Popup", ScreenType::PopupGDPR),
                                 Template("Screen", ScreenType::ScreenGamePlay)},
                                1);
  UiScreen& popup = *ctrl->screens[0];
  EXPECT_FALSE(popup.gameObject().activeSelf());
  // The offset shows that Show also centres the popup. It is set once, so the second pass covers a
  // popup that is already centred and on top.
  popup.transform().SetLocalPosition({40, 30, 0});
  for (int i = 0; i < 2; ++i) {
    popup.Show();
    EXPECT_TRUE(popup.gameObject().activeSelf());
    // The popup was made first, at index 0. Of two siblings, index 1 is the last and is drawn on
    // top.
    EXPECT_EQ(popup.transform().GetSiblingIndex(), 1);
    EXPECT_EQ(popup.transform().localPosition(), Vector3(0, 0, 0));
    EXPECT_FALSE(popup.isShown);
  }
  popup.closePopUpBtnClick();
  EXPECT_FALSE(popup.gameObject().activeSelf());
}

TEST_F(ScreensTest, AnAnimatedScreenHidesWhenItsOutClipEndsEvenWhilePaused) {
  UiScreen* screen = nullptr;
  runtime->Batch([&] {
    GameObject* go = GameObject::CreateWith<RectTransform>("Menu");
    GameObject::CreateWith<RectTransform>("Panel", &go->transform());
    GameObject::CreateWith<RectTransform>("Title", &go->transform());
    screen = go->AddComponent<UiScreen>();
    Animator* anim = go->AddComponent<Animator>();
    anim->SetController(AnimatorController::FromJson(std::string_view(kScreenAnimator), "screen.json"));
    screen->anim = anim;
  });
  // Called directly, the end handler switches the children off at once, so the Show that follows
  // has something to turn on.
  screen->doneOut();
  screen->Show();
  EXPECT_TRUE(screen->isShown);
  EXPECT_TRUE(ChildrenOn(*screen));

  // With time stopped the clip must still play out, so the animator may not depend on scaled time;
  // otherwise a pause menu could never close.
  Time::SetTimeScale(0);
  screen->Hide();
  // Two frames are shorter than the 0.2 s clip; the fifteen after them carry it past its end.
  Step(2);
  EXPECT_TRUE(ChildrenOn(*screen)) << "still playing out";
  Step(15);
  EXPECT_FALSE(ChildrenOn(*screen));
  EXPECT_FALSE(screen->isShown);

  screen->anim = nullptr;
  screen->Show();  // a screen without an animator can be shown...
  EXPECT_TRUE(screen->isShown);
  EXPECT_THROW(screen->Hide(), MissingReferenceError);  // ...but not hidden
}

namespace {
// Counts the call, then passes it to the base, which raises OnItemActivated. Without the base call
// the listeners would hear nothing.
class CountingItem : public ActivatedItem {
 public:
  int activations = 0;
  void Activate() override {
    ++activations;
    ActivatedItem::Activate();
  }
};

class ZonesTest : public GameTest {
 protected:
  ZonesTest() {
    input = GameObject::Create("Input")->AddComponent<InputControl>();
    hero = GameObject::Create("Hero");
    // Zones recognise the hero by this tag; a collider on an untagged object is ignored.
    hero->tag = "Player";
    heroBody = hero->AddComponent<BoxCollider>();
  }
  ActivatedItemTrigger* Zone(const std::string& name, CountingItem** item) {
    GameObject* go = GameObject::Create(name);
    *item = go->AddComponent<CountingItem>();
    // The trigger sits on a child of the item's object, so a test can switch the zone off and
    // leave the item on.
    return GameObject::Create("Zone", &go->transform())->AddComponent<ActivatedItemTrigger>();
  }
  InputControl* input = nullptr;
  GameObject* hero = nullptr;
  Collider* heroBody = nullptr;
};
}  // namespace

TEST_F(ZonesTest, OnePressInOverlappingZonesActivatesBothItems) {
  CountingItem *a = nullptr, *b = nullptr;
  ActivatedItemTrigger* zoneA = Zone("A", &a);
  ActivatedItemTrigger* zoneB = Zone("B", &b);
  int notices = 0;
  // A notice carrying the wrong item would add 100, so a total of 1 proves both one notice and the
  // right sender.
  a->OnItemActivated.Add(nullptr, [&](ActivatedItem* item) { notices += item == a ? 1 : 100; });

  zoneA->OnTriggerEnter(*heroBody);
  zoneA->OnTriggerEnter(*heroBody);  // a second enter never subscribes twice
  zoneB->OnTriggerEnter(*heroBody);
  input->ActivateClick();
  EXPECT_EQ(a->activations, 1);
  EXPECT_EQ(b->activations, 1);
  EXPECT_EQ(notices, 1);

  zoneB->OnTriggerExit(*heroBody);
  EXPECT_FALSE(input->isActivatingZone()) << "leaving the zone entered last clears the mark";
  // The hero never left A, so its subscription is still held and this enter only restores the
  // mark. The press then adds one to A, and none to B, which let go on exit.
  zoneA->OnTriggerEnter(*heroBody);
  input->ActivateClick();
  EXPECT_EQ(a->activations, 2);
  EXPECT_EQ(b->activations, 1);
}

TEST_F(ZonesTest, AZoneSwitchedOffWithTheHeroInsideLetsGo) {
  CountingItem* a = nullptr;
  ActivatedItemTrigger* zone = Zone("A", &a);
  zone->OnTriggerEnter(*GameObject::Create("Crate")->AddComponent<BoxCollider>());
  EXPECT_FALSE(zone->isListening()) << "only the hero counts";

  zone->OnTriggerEnter(*heroBody);
  EXPECT_TRUE(input->isActivatingZone());
  zone->gameObject().SetActive(false);  // no exit notice comes for a switched-off collider
  EXPECT_FALSE(input->isActivatingZone());
  EXPECT_FALSE(zone->isListening());
  // The mark is set by hand so that the zero count below can only come from the zone no longer
  // listening, not from a missing mark.
  input->SetIsActivatingZone(true);
  input->ActivateClick();
  EXPECT_EQ(a->activations, 0);
}
