#pragma once
// The robot's speech bubble. `Say` shows a line until something hides it; `SayDuration` shows one for
// `duration` seconds (scaled) and replaces a line that is still showing. The tutorial's guide and the
// home hints speak through it.
#include <string_view>

#include "platform/content/Fields.h"
#include "platform/core/Component.h"
#include "platform/core/SingleInstance.h"

class Text;

class RoboTraderSpeaker : public Component {
 public:
  static inline SingleInstance<RoboTraderSpeaker, InstancePolicy::NewestWins> instance;

  Ref<GameObject> bubleCloud;
  Ref<Text> bubleCloudTextField;
  /// Seconds a timed line stays.
  float duration = 5;

  void Awake() override { instance.Claim(*this); }

  bool isSpeaking() const { return speaking; }
  /// Shows the localised words of the id; the bubble stays.
  void Say(std::string_view textId);
  /// Shows the line for `duration` seconds, replacing a timed line still showing.
  void SayDuration(std::string_view textId);
  void ActivateCloud();
  void DeactivateCloud();
  void StartCooldown();
  void StopCooldown();

  static void Describe(Fields<RoboTraderSpeaker>& f);

 private:
  Routine SpeechCooldown();
  bool speaking = false;
};
