/*
 * Takes a snapshot of each enemy in a hand-made room, then reports whatever differs from it frame
 * by frame. Start fills the room's enemy lists, enters the room and records lives, life state and
 * animators; Update compares, logs and stores the new values. Without a room Start stops early, so
 * no enemy is watched and only the hero's lives are reported.
 */
#include "enemies/arena/EnemyArena.h"

#include <algorithm>

#include "core/bullets/Bullet.h"
#include "core/hero/Control.h"
#include "dungeon/Room.h"
#include "dungeon/RoomObj.h"
#include "enemies/Enemy.h"
#include "platform/content/TypeRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

REGISTER_COMPONENT(EnemyArena, "EnemyArena");

void EnemyArena::Start() {
  if (!room) {
    Log::Error("The enemy arena has no room");
    return;
  }
  // The enemies placed under the room are its enemies, as if the room had spawned them.
  room->enemies.clear();
  room->allEnemies.clear();
  for (Enemy* enemy : room->gameObject().GetComponentsInChildren<Enemy>(true)) {
    room->enemies.emplace_back(enemy);
    room->allEnemies.emplace_back(enemy);
  }
  // Both enemy lists are complete before the room is lit and entered, so these calls already find
  // them filled.
  room->lightUp();
  room->enterRoom();
  // The room's own check, once a second, beside the referee's every-frame one.
  room->roomClearEvent.Add(this, [] { Log::Info("Arena: the room is cleared"); });
  for (RoomObj* placed : room->gameObject().GetComponentsInChildren<RoomObj>(true)) placed->activate();
  for (Enemy* enemy : room->gameObject().GetComponentsInChildren<Enemy>(true)) {
    Watched w{enemy, enemy->isAlive(), enemy->curLifes, {}};
    // The empty name matches no state, so the first state an animator shows is logged as a change.
    for (Animator* a : enemy->gameObject().GetComponentsInChildren<Animator>(true)) w.states.emplace_back(a, "");
    watched_.push_back(std::move(w));
  }
  Brimvault::Bullet::OnEnemyHitted.Add(this, [](Brimvault::Bullet*, Enemy* enemy) {
    if (enemy) Log::Info("Arena: a bullet hit {}", enemy->gameObject().name);
  });
  // An enemy that starts out dead is watched but not counted in this number.
  const auto fighters = std::count_if(watched_.begin(), watched_.end(), [](const Watched& w) { return w.alive; });
  Log::Info("Arena: {} enemies", fighters);
}

void EnemyArena::Update() {
  for (Watched& w : watched_) {
    Enemy* enemy = w.enemy.Get();
    if (!enemy) continue;
    const std::string& name = enemy->gameObject().name;
    if (enemy->curLifes < w.lives) Log::Info("Arena: {} lost {} lives, {} left", name, w.lives - enemy->curLifes, enemy->curLifes);
    // Stored on a gain too, so later losses are measured from the refilled value: 5 to 2 logs a
    // loss of 3, and going back to 5 logs no loss.
    w.lives = enemy->curLifes;
    if (w.alive != enemy->isAlive()) {
      w.alive = enemy->isAlive();
      Log::Info("Arena: {} {}", name, w.alive ? "revived" : "died");
      if (w.alive) cleared_ = false;
    }
    if (!traceStates) continue;
    for (auto& [animator, last] : w.states) {
      // A skipped animator keeps its last state, so coming back in the same one logs nothing.
      if (!animator || !animator->isActiveAndEnabled()) continue;
      const std::string state = animator->GetCurrentAnimatorStateInfo().name;
      if (state.empty() || state == last) continue;
      last = state;
      Log::Info("Arena: {} {} {}", name, animator->gameObject().name, state);
    }
  }
  if (Control::lifes != heroLives_) {
    // The starting value of -1 means no reading yet; the first one is stored without a log line.
    if (heroLives_ >= 0) Log::Info("Arena: hero lives {}", Control::lifes);
    heroLives_ = Control::lifes;
  }
  // A destroyed enemy counts as down whatever its last life state was, while an empty watch list
  // never counts as cleared.
  const bool allDown = !watched_.empty() && std::none_of(watched_.begin(), watched_.end(), [](const Watched& w) {
    return w.enemy && w.alive;
  });
  if (allDown && !cleared_) Log::Info("Arena: every enemy is down");
  cleared_ = allDown;
}
