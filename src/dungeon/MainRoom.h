#pragma once
// The start room of a floor, where the hero appears when the floor is ready: entering it lets the hero
// out of the room's arrival tube. Every start room has one.
#include "platform/content/Fields.h"
#include "platform/core/Component.h"
#include "platform/core/SingleInstance.h"

class Room;
class Sucker;

class MainRoom : public Component {
 public:
  static inline SingleInstance<MainRoom, InstancePolicy::NewestWins> inst;

  /// The tube the hero comes out of.
  Ref<Sucker> inSucker;

  void Awake() override;

  /// The room on this object.
  Room* GetRoom() const;
  void lightUp();
  /// Enters the start room and plays the tube's "out".
  void enter();

  static void Describe(Fields<MainRoom>& f);

 private:
  void onGoneOut();
};
