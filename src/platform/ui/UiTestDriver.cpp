/*
 * Finds UI objects by path and feeds made-up pointer samples straight into the event system,
 * without a pointer source or a frame. Presses and moves record the pointer's last position in
 * held_, and Release ends the press there, so it does nothing for a pointer that is not held.
 * Queries of position, draw order and hits refresh the tree first, because it may be empty or out
 * of date between frames.
 */
#include "platform/ui/UiTestDriver.h"

#include <algorithm>

#include "platform/core/Runtime.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

GameObject* UiTestDriver::TryFind(std::string_view path) const {
  // "Canvas/Popup/Close" splits into the root name "Canvas" and the rest "Popup/Close", which is
  // looked up below that root.
  const std::size_t slash = path.find('/');
  const std::string_view rootName = path.substr(0, slash);
  const std::string_view rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  Runtime& rt = Runtime::Current();
  for (Scene* scene : {&rt.activeScene(), &rt.keptScene()}) {
    for (Transform* root : scene->roots()) {
      if (root->gameObject().name != rootName) continue;
      // Roots may share a name, so a miss here goes on to the next root instead of ending the
      // search.
      if (Transform* t = root->Find(rest)) return &t->gameObject();
    }
  }
  return nullptr;
}

GameObject& UiTestDriver::Find(std::string_view path) const {
  GameObject* go = TryFind(path);
  if (!go) throw std::runtime_error("no UI element at '" + std::string(path) + "'");
  return *go;
}

std::string UiTestDriver::PathOf(const GameObject& go) {
  std::string path = go.name;
  for (const Transform* t = go.transform().parent(); t; t = t->parent()) path = t->gameObject().name + "/" + path;
  return path;
}

Vector2 UiTestDriver::CenterOf(std::string_view path) const {
  auto* rt = dynamic_cast<RectTransform*>(&Find(path).transform());
  if (!rt) throw std::runtime_error("'" + std::string(path) + "' is not a UI element");
  ui_.tree().Refresh();
  return rt->screenRect().center();
}

void UiTestDriver::Send(int pointer, Vector2 at, PointerPhase phase) {
  ui_.eventSystem().Process({pointer, at, phase});
}

void UiTestDriver::PressAt(Vector2 screen, int pointer) {
  held_[pointer] = screen;
  Send(pointer, screen, PointerPhase::Began);
}

void UiTestDriver::MoveTo(Vector2 screen, int pointer) {
  held_[pointer] = screen;
  Send(pointer, screen, PointerPhase::Moved);
}

void UiTestDriver::Release(int pointer) {
  auto it = held_.find(pointer);
  if (it == held_.end()) return;
  const Vector2 at = it->second;
  // The entry goes before the event is sent, so a handler that calls Release again for this
  // pointer finds nothing held.
  held_.erase(it);
  Send(pointer, at, PointerPhase::Ended);
}

void UiTestDriver::ReleaseAt(Vector2 screen, int pointer) {
  // Without this check MoveTo would record an unpressed pointer as held, and Release would send an
  // end for it.
  if (!held_.count(pointer)) return;
  MoveTo(screen, pointer);
  Release(pointer);
}

void UiTestDriver::ClickAt(Vector2 screen, int pointer) {
  PressAt(screen, pointer);
  Release(pointer);
}

void UiTestDriver::Drag(Vector2 from, Vector2 to, int steps, int pointer) {
  PressAt(from, pointer);
  steps = std::max(1, steps);
  // Counting from 1 leaves out the start, where the press already happened: 0 to 100 in 5 steps
  // gives 20, 40, 60, 80, 100.
  for (int i = 1; i <= steps; ++i) MoveTo(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)), pointer);
  Release(pointer);
}

void UiTestDriver::Hover(Vector2 screen, int pointer) { Send(pointer, screen, PointerPhase::Hover); }

std::string UiTestDriver::TextOf(std::string_view path) const { return Get<Text>(path).text; }
float UiTestDriver::FillAmountOf(std::string_view path) const { return Get<UiImage>(path).fillAmount(); }
float UiTestDriver::SliderValueOf(std::string_view path) const { return Get<Slider>(path).value(); }
bool UiTestDriver::IsActive(std::string_view path) const { return Find(path).activeInHierarchy(); }

std::vector<std::string> UiTestDriver::DrawOrder() const {
  ui_.tree().Refresh();
  std::vector<std::string> out;
  for (const UiEntry& e : ui_.tree().entries()) {
    // Entries already stand in draw order; a mask with its graphic hidden has an entry but draws
    // nothing.
    if (e.draw) out.push_back(PathOf(e.graphic->gameObject()));
  }
  return out;
}

std::string UiTestDriver::HitAt(Vector2 screen) const {
  ui_.tree().Refresh();
  Graphic* g = ui_.tree().Raycast(screen);
  return g ? PathOf(g->gameObject()) : std::string();
}
