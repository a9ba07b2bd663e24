/*
 * Registers a build function under each scene name; entering a scene requests its load and steps
 * one frame, which runs that function.
 */
#include "core/GameTest.h"

#include "platform/core/Scene.h"

void GameTest::Scenes(std::vector<std::pair<std::string, std::function<void()>>> scenes) {
  std::vector<std::string> names;
  for (auto& [name, build] : scenes) {
    names.push_back(name);
    builders[name] = std::move(build);
  }
  SceneManager::SetBuildList(names);
  runtime->SetSceneBuilder([this](const std::string& name) {
    // An unknown name or an empty function builds nothing.
    if (auto it = builders.find(name); it != builders.end() && it->second) it->second();
  });
}

void GameTest::Enter(const std::string& name) {
  runtime->RequestSceneLoad(name);
  Step(1);
}
