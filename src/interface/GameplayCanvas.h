#pragma once
// The level scene's screen controller: the least the bullets need of it.
#include "platform/content/Fields.h"
#include "platform/core/Component.h"

class GameplayCanvas : public Component {
 public:
  static inline Ref<GameplayCanvas> instance;
  /// How often the final defeat popup was opened.
  int defeatCompletelyShown = 0;

  void Awake() override { instance = this; }
  void ShowPopupDefeatCompletely();

  static void Describe(Fields<GameplayCanvas>&) {}
};
