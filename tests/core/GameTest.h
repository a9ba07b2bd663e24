#pragma once
// A headless runtime for the game's own classes, with scenes built by functions of the test instead of
// content files. The game's static state starts fresh: the last test's runtime reset it as it ended.
#include <functional>
#include <map>
#include <string>

#include "support/Headless.h"

class GameTest : public HeadlessTest {
 protected:
  /// Scene names in build order, each built by its function when loaded.
  void Scenes(std::vector<std::pair<std::string, std::function<void()>>> scenes);
  /// Loads a scene and runs the frame that builds it.
  void Enter(const std::string& name);

  std::map<std::string, std::function<void()>> builders;
};

/// Counts how often its object was switched on and off.
class Toggles : public Component {
 public:
  int enabled = 0;
  int disabled = 0;
  void OnEnable() override { ++enabled; }
  void OnDisable() override { ++disabled; }
};
