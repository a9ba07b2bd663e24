// The shipped main menu: the start button asks for the consent once, then goes to the tutorial until it is
// complete and home afterwards, whether the mouse, the keyboard or the pad presses it; the settings popup's
// sliders show and store the two volumes.
#include <gtest/gtest.h>

#include <string>

#include "core/flow/GameManager.h"
#include "platform/core/Scene.h"
#include "platform/services/Prefs.h"
#include "services/SoundManager.h"
#include "support/FullGame.h"

namespace {
constexpr const char* kStart = "Menu canvas/Main menu(Clone)/Start";
constexpr const char* kConsent = "Menu canvas/Consent popup(Clone)";

class MenuTest : public FullGameTest {
 protected:
  void EnterMenu() {
    Enter(GameManager::MENU_SCENE_NAME);
    Step(2);
  }
  /// Runs frames until the scene is `name` (at most a few).
  bool Reaches(const std::string& name) {
    for (int i = 0; i < 6 && SceneManager::activeSceneName() != name; ++i) Step(1);
    return SceneManager::activeSceneName() == name;
  }
};
}  // namespace

TEST_F(MenuTest, TheFirstStartAsksForTheConsentOnceAndEachDeviceCanPress) {
  struct Case {
    const char* drive;
    const char* press;  // an input step that presses the button under nothing else; "" clicks by mouse
  };
  for (const Case& c : {Case{"mouse", ""}, Case{"keyboard", "key Return"}, Case{"pad", "press A"}}) {
    SCOPED_TRACE(c.drive);
    Prefs::DeleteAll();
    EnterMenu();
    ASSERT_TRUE(ui->IsActive(kStart));
    ASSERT_FALSE(ui->IsActive(kConsent));
    auto press = [&](const char* path) {
      if (*c.press == 0) {
        Click(path);
      } else {
        Script(std::string("frame 1 ") + c.press);
        Step(2);
      }
    };
    press(kStart);
    EXPECT_TRUE(ui->IsActive(kConsent)) << "the consent comes before the first start";
    EXPECT_EQ(SceneManager::activeSceneName(), GameManager::MENU_SCENE_NAME);
    press(std::string(kConsent).append("/Panel/OK").c_str());
    EXPECT_EQ(Prefs::GetInt("GDPR_AGREE"), 1);
    EXPECT_TRUE(Reaches(GameManager::TUTORIAL_SCENE_NAME));

    // The consent is kept, and the completed tutorial sends the start button home.
    Prefs::SetInt("TUTOR_COMPLETE", 1);
    EnterMenu();
    press(kStart);
    EXPECT_TRUE(Reaches(GameManager::HOME_SCENE_NAME));
  }
  EXPECT_TRUE(log.errors().empty()) << log.errors().front();
}

TEST_F(MenuTest, TheSettingsSlidersShowAndStoreTheVolumes) {
  Prefs::SetFloat("MUSIC_VOLUME", 0.25f);
  EnterMenu();
  Click("Menu canvas/Main menu(Clone)/Settings");
  const std::string panel = "Menu canvas/Settings popup(Clone)/Panel";
  ASSERT_TRUE(ui->IsActive(panel));
  EXPECT_FLOAT_EQ(ui->SliderValueOf(panel + "/Music/Bar"), 0.25f);
  EXPECT_FLOAT_EQ(ui->SliderValueOf(panel + "/Effects/Bar"), 0.5f);

  // Dragged past the bar's left end, the music is at its lowest: stored, and the source silenced at once.
  const Vector2 centre = ui->CenterOf(panel + "/Music/Bar");
  ui->Drag(centre, {centre.x - 400, centre.y});
  EXPECT_FLOAT_EQ(ui->SliderValueOf(panel + "/Music/Bar"), 0.0f);
  EXPECT_FLOAT_EQ(Prefs::GetFloat("MUSIC_VOLUME"), 0.0f);
  ASSERT_TRUE(SoundManager::instance && SoundManager::instance->sourceMusic);
  EXPECT_FLOAT_EQ(SoundManager::instance->sourceMusic->volume, 0.0f);

  ui->ClickAt(ui->CenterOf(panel + "/Effects/Bar"));
  EXPECT_NEAR(Prefs::GetFloat("SFX_VOLUME"), 0.5f, 0.01f);
  Click(panel + "/Close");
  EXPECT_FALSE(ui->IsActive(panel));
  EXPECT_TRUE(log.errors().empty()) << log.errors().front();
}
