#pragma once
// The boss floor's exit. It stays invisible until the boss scene's animation calls Show, which fades it
// in. Using it opens the floor-complete popup at once; when the popup closes, the tube swallows the
// hero, the level is stored as completed and the game returns home. It can be used once.
#include "core/screens/ActivatedItem.h"
#include "interface/popups/RunEndPopups.h"
#include "platform/math/Color.h"

class SpriteRenderer;
class Sucker;

class WinGameExit : public Brimvault::ActivatedItem {
 public:
  /// Seconds of the fade-in.
  float fadeDuration = 1;
  Ref<Sucker> outSucker;

  void Awake() override;
  /// The popup's and the tube's handlers go with the exit.
  void OnDisable() override;

  /// Fades the exit in (from the boss scene's animation).
  void Show();
  /// Opens the floor-complete popup; no floor test, no sound. Before Show the exit is not there yet (the
  /// boss is still fighting), so it cannot be used.
  void Activate() override;
  bool isUsed() const { return used; }

  static void Describe(Fields<WinGameExit>& f);

 private:
  Routine FadeIn();
  void OnPopupClosed(Brimvault::UI::PopupWin::ClosePopupWinType type);
  void OnGoneIn();

  Ref<SpriteRenderer> sprite;
  Color originalColor, transparent;
  bool used = false;
  bool shown = false;
};
