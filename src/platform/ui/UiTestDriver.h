#pragma once
// Drives the UI the way a player would, for tests and scripted runs: finds elements by path
// ("Canvas/Popup/Close": a root object's name, then child names), presses, releases, clicks and drags at
// their centres, and reads back texts, fills, slider values, active states and the draw order. Pointer
// actions are routed at once, against the UI as it is at that moment (layout resolved first).
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/ui/UiSubsystem.h"

class UiTestDriver {
 public:
  explicit UiTestDriver(UiSubsystem& ui) : ui_(ui) {}

  /// The object at a path (inactive ones included); throws std::runtime_error when there is none.
  GameObject& Find(std::string_view path) const;
  GameObject* TryFind(std::string_view path) const;
  template <class T> T& Get(std::string_view path) const {
    T* c = Find(path).GetComponent<T>();
    if (!c) throw std::runtime_error("no such component on '" + std::string(path) + "'");
    return *c;
  }
  static std::string PathOf(const GameObject& go);

  /// The centre of an element's screen rectangle.
  Vector2 CenterOf(std::string_view path) const;

  void Press(std::string_view path, int pointer = 0) { PressAt(CenterOf(path), pointer); }
  void PressAt(Vector2 screen, int pointer = 0);
  void MoveTo(Vector2 screen, int pointer = 0);
  void Release(int pointer = 0);
  void ReleaseAt(Vector2 screen, int pointer = 0);
  void Click(std::string_view path, int pointer = 0) { ClickAt(CenterOf(path), pointer); }
  void ClickAt(Vector2 screen, int pointer = 0);
  /// Press at `from`, move to `to` in `steps` moves, release there.
  void Drag(Vector2 from, Vector2 to, int steps = 5, int pointer = 0);
  void Hover(Vector2 screen, int pointer = 0);

  std::string TextOf(std::string_view path) const;
  float FillAmountOf(std::string_view path) const;
  float SliderValueOf(std::string_view path) const;
  /// Active in the hierarchy.
  bool IsActive(std::string_view path) const;
  bool IsPointerOverUI(int pointer = 0) const { return ui_.eventSystem().IsPointerOverUIObject(pointer); }
  /// Paths of the graphics that draw, in draw order (later ones on top).
  std::vector<std::string> DrawOrder() const;
  /// The path of the topmost element that takes pointers at a point, or "" for none.
  std::string HitAt(Vector2 screen) const;

 private:
  void Send(int pointer, Vector2 at, PointerPhase phase);
  UiSubsystem& ui_;
  std::map<int, Vector2> held_;
};
