#pragma once
// The run is lost for good: the final defeat shows the floor, the money and the ammunition of the run,
// lets the figures fall from what the player had to what the death left, keeps what is left and goes home.
#include "interface/popups/PopupWin.h"
#include "platform/core/Routine.h"

namespace Brimvault::UI {

/// A number text that runs from one value to another over a time.
class PopupDefeat_DecreaseValueRoutine : public Component {
 public:
  struct AnimationArgs {
    int startValue = 0;
    int endValue = 0;
    float duration = 1;
  };

  Ref<Text> textValue;
  AnimationArgs args;

  /// Shows `start`, then each frame the value between the two at the time passed (rounded, halves to
  /// even), and `end` once `duration` seconds of scaled time have passed.
  void PlayDecreaseAnimation(int start, int end, float duration);
  /// Ends the animation at its end value.
  void Stop();
  /// 2 -> 1 over 1 s.
  void Test() { PlayDecreaseAnimation(2, 1, 1); }

  static void Describe(Fields<PopupDefeat_DecreaseValueRoutine>& f) {
    f("textValue", &PopupDefeat_DecreaseValueRoutine::textValue);
    f.Bind("Test", &PopupDefeat_DecreaseValueRoutine::Test);
  }

 private:
  Routine AnimationRoutine();
  void ShowValue(int value);
};

class PopupDefeat : public PopupWin {
 public:
  static constexpr float kDecreaseDelay = 1.0f;
  static constexpr float kDecreaseDuration = 1.0f;
  static constexpr float kItemDelay = 0.3f;

  /// On the money text.
  Ref<PopupDefeat_DecreaseValueRoutine> moneyRoutine;

  void Hide() override;
  void Show() override;
  /// Keeps what the death left and goes home; the floor does not count as passed.
  void OnGoHomeBtnClick() override;
  /// The loss animation (bound in the template to the popup's appearance).
  void StartDecreasingBenefits();

  static void Describe(Fields<PopupDefeat>& f) {
    f.Inherit<PopupWin>();
    f("moneyRoutine", &PopupDefeat::moneyRoutine);
    f.Bind("StartDecreasingBenefits", &PopupDefeat::StartDecreasingBenefits);
  }

 private:
  Routine DecreasingBenefitsRoutine();
};

}  // namespace Brimvault::UI
