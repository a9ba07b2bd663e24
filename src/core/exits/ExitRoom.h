#pragma once
// The floor exit in the exit room: once every room of the floor is cleared, using it plays the transit
// tube, and when the hero is gone in the floor-complete popup opens. It can be used once per floor;
// enabling the object makes it ready again. Its floor marker shows whether the floor is clear.
//
// The older exit button of scenes that bind one (`exitRoomBtn`) is not kept: no scene binds it.
#include "core/screens/ActivatedItem.h"
#include "platform/math/Color.h"

class SpriteRenderer;
class Sucker;

class ExitRoom : public Brimvault::ActivatedItem {
 public:
  Ref<SpriteRenderer> floorTileThing;
  Ref<Sucker> outSucker;
  /// The marker's colour once the floor is clear, and before.
  Color froorCleaned = Color::green();
  Color floorNotCleaned = Color::red();
  /// Used on this floor.
  bool isActivated = false;

  void OnEnable() override { isActivated = false; }
  void OnDisable() override;
  /// The activate press in the item's zone: on a clear floor, the first press starts the tube.
  void Activate() override;
  virtual void TryToTransitNextFloor();
  /// The marker follows the floor's state.
  void FixedUpdate() override;

  /// The run's money becomes the player's.
  static void SaveStuff();
  static void LoadHomeScene();

  static void Describe(Fields<ExitRoom>& f);

 protected:
  /// The end of the tube's "in".
  virtual void OnGoneIn();
  void SubscribeToTube();
  void UnsubscribeFromTube();
};
