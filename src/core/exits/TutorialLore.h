#pragma once
// The tutorial's guide: once the texts are ready it says its first line through the robot's bubble and
// the next one 2 s later, then one more at each step trigger the hero walks into; past the last line the
// bubble hides. The tutorial's exit shows once every listed enemy is down (a missing one counts as down).
#include <string>
#include <vector>

#include "platform/content/Fields.h"
#include "platform/core/Component.h"
#include "platform/core/SingleInstance.h"

class Enemy;
class ExitRoom;

class TutorialLore : public Component {
 public:
  static inline SingleInstance<TutorialLore, InstancePolicy::NewestWins> instance;

  /// The guide's lines in order (text ids).
  std::vector<std::string> roboSpeechStep;
  std::vector<Ref<Enemy>> enemies;
  /// The tutorial exit, hidden until the enemies are down.
  Ref<ExitRoom> exitRoom;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  /// Says the next line, or hides the bubble past the last one.
  void NextSpeech();
  bool SpeechesIsOver() const { return currentSpeechIndex >= static_cast<int>(roboSpeechStep.size()); }
  int speechIndex() const { return currentSpeechIndex; }

  static void Describe(Fields<TutorialLore>& f);

 private:
  void StartDelay();
  void SayCurrent();
  bool AllEnemiesDead() const;
  Routine WatchEnemies();

  int currentSpeechIndex = 0;
};
