/*
 * Describes chapters that content can fill in, each a title with a list of difficulties, and
 * separately a player level reached through static calls, so it needs no instance.
 */
#pragma once
// Older level records that nothing reads: chapters of difficulties, and a stored player level.
#include <string>
#include <vector>

#include "platform/content/Fields.h"
#include "platform/core/Component.h"

namespace Brimvault {

// Has no fields to read, so only the number of entries in a chapter's list carries information.
struct GameDifficulty {
  static void Describe(Fields<GameDifficulty>&) {}
};

struct GameChapter {
  std::string title;
  std::vector<GameDifficulty> gameDifficultyProperties;

  static void Describe(Fields<GameChapter>& f) {
    f("title", &GameChapter::title);
    f("gameDifficultyProperties", &GameChapter::gameDifficultyProperties);
  }
};

class LevelManager : public Component {
 public:
  std::vector<GameChapter> chapters;

  static void Describe(Fields<LevelManager>& f) { f("chapters", &LevelManager::chapters); }
};

}  // namespace Brimvault

class PlayerLevel : public Component {
 public:
  static constexpr const char* PREF_KEY = "player_level";

  static int Level();
  static void IncLevel();
  // True while the stored level is 0; one IncLevel from there ends it.
  static bool IsTutorialLevel() { return Level() == 0; }

  static void Describe(Fields<PlayerLevel>&) {}
};
