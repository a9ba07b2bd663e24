#pragma once
// A headless runtime with the UI subsystem, a 1280x720 screen and helpers to build small element trees.
#include <string>
#include <vector>

#include "platform/core/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiSubsystem.h"
#include "platform/ui/UiTestDriver.h"
#include "support/Headless.h"

class UiTest : public HeadlessTest {
 protected:
  UiTest() : ui(runtime->AddSubsystem<UiSubsystem>()), driver(ui) { Screen::SetSize(1280, 720); }
  ~UiTest() override { Screen::SetSize(1280, 720); }

  /// A root canvas (no scaler: one unit is one pixel).
  GameObject* MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
    GameObject* go = GameObject::CreateWith<RectTransform>(name);
    go->AddComponent<Canvas>()->sortingOrder = sortingOrder;
    return go;
  }
  /// An element centred on its parent's centre, offset by `pos`.
  static GameObject* MakeElement(const std::string& name, GameObject* parent, Vector2 pos = {}, Vector2 size = {100, 100}) {
    GameObject* go = GameObject::CreateWith<RectTransform>(name, &parent->transform());
    RectTransform& rt = RT(go);
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(pos);
    return go;
  }
  static GameObject* MakeImage(const std::string& name, GameObject* parent, Vector2 pos = {}, Vector2 size = {100, 100}) {
    GameObject* go = MakeElement(name, parent, pos, size);
    go->AddComponent<UiImage>();
    return go;
  }
  static RectTransform& RT(GameObject* go) { return static_cast<RectTransform&>(go->transform()); }
  /// Screen point of a canvas-space offset from the screen centre (for a scale of 1).
  static Vector2 At(Vector2 fromCentre) { return Vector2(640, 360) + fromCentre; }

  UiSubsystem& ui;
  UiTestDriver driver;
};

/// Records the pointer notices an element receives, as an on-screen stick would.
class PointerRecorder : public Component,
                        public IPointerDownHandler,
                        public IPointerUpHandler,
                        public IPointerClickHandler,
                        public IBeginDragHandler,
                        public IDragHandler,
                        public IEndDragHandler {
 public:
  std::vector<std::string> log;
  std::vector<Vector2> positions;
  void OnPointerDown(PointerEventData& e) override { Note("down", e); }
  void OnPointerUp(PointerEventData& e) override { Note("up", e); }
  void OnPointerClick(PointerEventData& e) override { Note("click", e); }
  void OnBeginDrag(PointerEventData& e) override { Note("begin", e); }
  void OnDrag(PointerEventData& e) override { Note("drag", e); }
  void OnEndDrag(PointerEventData& e) override { Note("end", e); }

 private:
  void Note(const char* what, const PointerEventData& e) {
    log.push_back(std::string(what) + ":" + std::to_string(e.pointerId));
    positions.push_back(e.position);
  }
};
