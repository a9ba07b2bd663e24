// The tutorial on the shipped scene: the guide's lines, the exit that shows once the targets are down
// and its one use, which stores the tutorial as done and returns home; and an empty target list on a
// hand-made guide.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/GameTest.h"
#include "core/exits/ExitRoomTutorial.h"
#include "core/exits/Sucker.h"
#include "core/exits/TutorialLore.h"
#include "core/flow/GameManager.h"
#include "enemies/Enemy.h"
#include "interface/home/RoboTraderSpeaker.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/services/Prefs.h"
#include "platform/ui/Text.h"
#include "progression/Bank.h"
#include "services/localization/LocalizationDictionary.h"
#include "support/FullGame.h"

namespace {
// Plays the tutorial scene through its two singletons, the guide that owns the speech lines and
// the exit, and the speaker that shows the words. Time or NextSpeech moves the speech on, while
// the loss of all targets brings up the exit, whose use stores progress and loads the home scene.
// A second fixture builds only a guide and an exit, to time the case without targets.
class TutorialTest : public FullGameTest {
 protected:
  TutorialTest() {
    Enter(GameManager::TUTORIAL_SCENE_NAME);
    // The singletons are fetched after one step, once the scene's objects have started.
    Step(1);
    lore = TutorialLore::instance.Get();
    speaker = RoboTraderSpeaker::instance.Get();
  }
  std::string Bubble() const { return speaker->bubleCloudTextField->text; }
  bool BubbleShown() const { return speaker->bubleCloud->activeSelf(); }
  Enemy* Target(const char* name) const { return runtime->Find(name)->GetComponent<Enemy>(); }
  ExitRoom& Exit() const { return *lore->exitRoom; }

  TutorialLore* lore = nullptr;
  RoboTraderSpeaker* speaker = nullptr;
};
}  // namespace

TEST_F(TutorialTest, TheGuideSaysItsLinesThenOneMorePerStepAndHidesPastTheLast) {
  ASSERT_TRUE(lore && speaker);
  ASSERT_TRUE(LocalizationDictionary::isInitialized());
  const auto& lines = lore->roboSpeechStep;
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_TRUE(BubbleShown());
  EXPECT_EQ(Bubble(), LocalizationDictionary::GetWords(lines[0]));
  EXPECT_NE(Bubble(), lines[0]) << "the words, not the id";
  // The first line stays for about two seconds: index 0 still holds at 1.9 s, and the second line
  // shows by 2.1 s.
  StepSeconds(1.9f);
  EXPECT_EQ(lore->speechIndex(), 0);
  StepSeconds(0.2f);
  EXPECT_EQ(Bubble(), LocalizationDictionary::GetWords(lines[1]));
  for (std::size_t i = 2; i < lines.size(); ++i) {
    lore->NextSpeech();
    EXPECT_EQ(Bubble(), LocalizationDictionary::GetWords(lines[i]));
  }
  // The index was 4, the last of five lines. This call makes it 5 and hides the bubble; the next
  // makes it 6 with nothing to show.
  lore->NextSpeech();
  EXPECT_FALSE(BubbleShown());
  lore->NextSpeech();
  EXPECT_EQ(lore->speechIndex(), 6) << "keeps counting";
  // The message calls front() only on failure, when the list has an entry, since the streamed part
  // is not evaluated on success.
  EXPECT_TRUE(log.errors().empty()) << log.errors().front();
}

TEST_F(TutorialTest, TheExitShowsOnceTheTargetsAreDownAndItsOneUseStoresTheTutorialAndGoesHome) {
  EXPECT_FALSE(Exit().gameObject().activeSelf());
  Destroy(&Target("Target north")->gameObject());  // a missing target counts as down
  // One target still stands, so even a full second must not bring up the exit.
  StepSeconds(1);
  EXPECT_FALSE(Exit().gameObject().activeSelf());
  Target("Target south")->Hit(1000, BulletType::Base);
  StepSeconds(0.45f);
  ASSERT_TRUE(Exit().gameObject().activeSelf());

  TarrowickGD::Bank::AddMainCurrencySession(30);
  // Read after the session deposit, so the later rise of 30 shows that going home moves session
  // money into the main currency.
  const int before = TarrowickGD::Bank::mainCurrency;
  Exit().Activate();
  // A repeated use must be ignored; a second listener on the tube would end the floor twice.
  Exit().Activate();
  EXPECT_TRUE(Exit().outSucker->gameObject().activeSelf());
  EXPECT_EQ(Exit().outSucker->goneInEvent.count(), 1u) << "one tube";
  StepSeconds(1);
  Step(3);
  // From here the checks use static or fixture state, since lore and speaker were taken from the
  // scene just left.
  EXPECT_EQ(SceneManager::activeSceneName(), GameManager::HOME_SCENE_NAME);
  EXPECT_EQ(std::count(scenesLoaded.begin(), scenesLoaded.end(), GameManager::HOME_SCENE_NAME), 1);
  EXPECT_EQ(Prefs::GetInt("TUTOR_COMPLETE"), 1);
  EXPECT_EQ(TarrowickGD::Bank::mainCurrency, before + 30);
  const auto names = analytics->names();
  EXPECT_EQ(std::count(names.begin(), names.end(), "Training complete"), 1);
  EXPECT_TRUE(log.Contains("Floor is over;"));
}

namespace {
class TutorialGuideTest : public GameTest {};
}  // namespace

TEST_F(TutorialGuideTest, WithNoTargetsTheExitShowsAFifthOfASecondAfterTheStart) {
  GameObject* exitObject = GameObject::Create("Exit");
  auto* exit = exitObject->AddComponent<ExitRoomTutorial>();
  GameObject* guideObject = GameObject::Create("Guide");
  guideObject->SetActive(false);  // authored with its exit and an empty target list
  auto* guide = guideObject->AddComponent<TutorialLore>();
  guide->exitRoom = exit;
  guideObject->SetActive(true);
  // The guide hides its exit on being enabled, before any step has run.
  EXPECT_FALSE(exitObject->activeSelf());
  StepSeconds(0.15f);
  EXPECT_FALSE(exitObject->activeSelf());
  // Now 0.25 s after the start. With the check at 0.15 s, this brackets the delay of 0.2 s.
  StepSeconds(0.1f);
  EXPECT_TRUE(exitObject->activeSelf());
}
