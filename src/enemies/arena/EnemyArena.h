#pragma once
// The enemy arena's referee: lights its hand-made room and switches on what it holds, then writes to the
// log what happens in it, so a run can be checked by what it prints: each enemy's animation states as
// they change, lives lost, deaths and revivals, the hero's lives, the moment every enemy is down, and the
// room's own clearing.
#include <string>
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/content/Fields.h"
#include "platform/core/Component.h"

class Enemy;
class Room;

class EnemyArena : public Component {
 public:
  Ref<Room> room;
  /// Writes the animation states as well as deaths, revivals and lives.
  bool traceStates = true;

  void Start() override;
  void Update() override;

  static void Describe(Fields<EnemyArena>& f) {
    f("room", &EnemyArena::room);
    f("traceStates", &EnemyArena::traceStates);
  }

 private:
  struct Watched {
    Ref<Enemy> enemy;
    bool alive = false;
    int lives = 0;
    std::vector<std::pair<Ref<Animator>, std::string>> states;
  };
  std::vector<Watched> watched_;
  int heroLives_ = -1;
  bool cleared_ = false;
};
