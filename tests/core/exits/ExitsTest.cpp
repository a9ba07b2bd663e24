// The floor exits on the shipped exit templates: the normal exit's one use on a clear floor, the marker,
// the tube's end opening the floor-complete popup; the boss exit's fade, popup and tube.
#include <gtest/gtest.h>

#include "core/exits/ExitRoom.h"
#include "core/exits/Sucker.h"
#include "core/exits/WinGameExit.h"
#include "dungeon/LevelFloor.h"
#include "dungeon/Room.h"
#include "interface/GameplayCanvas.h"
#include "interface/popups/RunEndPopups.h"
#include "platform/animation/AnimationSubsystem.h"
#include "platform/animation/Animator.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/core/Scene.h"
#include "support/PlayField.h"

using Brimvault::UI::PopupWin;

namespace {
class ExitsTest : public PlayFieldTest {
 protected:
  ExitsTest() {
    runtime->AddSubsystem<AnimationSubsystem>();
    mixer = runtime->FindSubsystem<AudioSubsystem>();
    SFXManager::instance->interactSFX = std::make_shared<AudioClip>("interact", 8000, 1, std::vector<float>(400, 0.0f));
    floor = GameObject::Create("Floor")->AddComponent<LevelFloor>();
    Make("level-canvas", {});
    Steps(1);
    popup = &GameplayCanvas::instance->FindScreenOfType(ScreenType::PopupWin);
  }
  /// Clips started since the last call.
  std::vector<std::string> Sounds() {
    std::vector<std::string> out;
    for (const auto& v : mixer->activeVoices()) {
      if (v.oneShot && v.time == 0) out.push_back(v.clip->name());
    }
    return out;
  }
  bool PopupShown() const { return popup->gameObject().activeSelf(); }
  static std::string TubeState(const Sucker& tube) { return tube.anim->GetCurrentAnimatorStateInfo().name; }

  AudioSubsystem* mixer = nullptr;
  LevelFloor* floor = nullptr;
  UiScreen* popup = nullptr;
};
}  // namespace

TEST_F(ExitsTest, TheExitWorksOnceOnAClearFloorAndOpensThePopupWhenTheHeroIsGoneIn) {
  auto* exit = Make("floor-exit", {})->GetComponent<ExitRoom>();
  Steps(1);
  Sounds();
  EXPECT_EQ(exit->floorTileThing->color, exit->floorNotCleaned);

  exit->Activate();  // not clear yet: nothing, not even a sound
  EXPECT_TRUE(Sounds().empty());
  Steps(2);
  EXPECT_FALSE(exit->isActivated);
  EXPECT_EQ(TubeState(*exit->outSucker), "Idle");

  floor->cleared = true;
  EXPECT_EQ(exit->floorTileThing->color, exit->floorNotCleaned);
  Steps(1);  // the marker turns at the next physics step
  EXPECT_EQ(exit->floorTileThing->color, exit->froorCleaned);

  exit->Activate();
  EXPECT_EQ(Sounds(), (std::vector<std::string>{"interact", "tube-suck"}));
  Steps(1);
  EXPECT_EQ(TubeState(*exit->outSucker), "In");
  EXPECT_FALSE(PopupShown()) << "the popup waits for the end of the tube";
  exit->Activate();  // used: nothing
  EXPECT_TRUE(Sounds().empty());
  StepSeconds(0.7f);
  EXPECT_TRUE(PopupShown());
  EXPECT_EQ(exit->outSucker->goneInEvent.count(), 0u);

  popup->gameObject().SetActive(false);
  exit->gameObject().SetActive(false);
  exit->gameObject().SetActive(true);  // a new floor's exit is ready again
  EXPECT_FALSE(exit->isActivated);
  exit->Activate();
  EXPECT_TRUE(exit->isActivated);
}

TEST_F(ExitsTest, TheBossExitFadesInOpensThePopupAndPlaysTheTubeOnceWhenThePopupCloses) {
  auto* exit = Make("boss-exit", {})->GetComponent<WinGameExit>();
  auto* sprite = exit->GetComponentInChildren<SpriteRenderer>(true);
  const float alpha = 1;
  EXPECT_EQ(sprite->color.a, 0);
  exit->Activate();  // still fighting: the exit is not there yet
  EXPECT_FALSE(PopupShown());

  exit->Show();
  EXPECT_NEAR(sprite->color.a, 0, 0.03f);
  StepSeconds(0.5f);
  EXPECT_NEAR(sprite->color.a, alpha / 2, 0.05f);
  exit->Activate();  // mid-fade: the popup opens at once, no tube yet
  EXPECT_TRUE(PopupShown());
  EXPECT_EQ(TubeState(*exit->outSucker), "Idle");
  StepSeconds(0.6f);
  EXPECT_EQ(sprite->color.a, alpha);

  PopupWin::OnClosed.Raise(PopupWin::ClosePopupWinType::GoHome);
  PopupWin::OnClosed.Raise(PopupWin::ClosePopupWinType::None);
  EXPECT_EQ(PopupWin::OnClosed.count(), 0u);
  Steps(1);
  EXPECT_EQ(TubeState(*exit->outSucker), "In");
  EXPECT_EQ(exit->outSucker->goneInEvent.count(), 1u) << "one tube";
}

TEST_F(ExitsTest, ADisabledOrDestroyedBossExitNoLongerListensToThePopup) {
  auto* exit = Make("boss-exit", {})->GetComponent<WinGameExit>();
  exit->Show();
  exit->Activate();
  ASSERT_EQ(PopupWin::OnClosed.count(), 1u);
  exit->gameObject().SetActive(false);
  EXPECT_EQ(PopupWin::OnClosed.count(), 0u);

  auto* other = Make("boss-exit", {})->GetComponent<WinGameExit>();
  other->Show();
  other->Activate();
  Destroy(&other->gameObject());
  Steps(1);
  PopupWin::OnClosed.Raise(PopupWin::ClosePopupWinType::None);  // reaches nothing
  EXPECT_EQ(PopupWin::OnClosed.count(), 0u);
  EXPECT_TRUE(log.errors().empty());
}
