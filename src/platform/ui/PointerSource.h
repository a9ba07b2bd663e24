#pragma once
// Where the UI reads pointers from, once per frame. The input layer feeds it touches (the mouse as
// pointer 0); tests feed it by script.
#include <vector>

#include "platform/math/Vector2.h"

enum class PointerPhase {
  Began,       // pressed this frame
  Moved,       // held and moved
  Stationary,  // held, not moved
  Ended,       // released this frame
  Canceled,    // taken away by the system: released without a click
  Hover,       // present but not pressed (a mouse with no button down)
};

struct PointerSample {
  int id = 0;
  Vector2 position;  // screen pixels, origin bottom-left
  PointerPhase phase = PointerPhase::Began;
};

class PointerSource {
 public:
  virtual ~PointerSource() = default;
  /// Appends this frame's pointer samples, in the order they happened. One pointer may appear more than
  /// once (pressed and released between two frames).
  virtual void ReadPointers(std::vector<PointerSample>& out) = 0;
};

/// A pointer source driven by calls: presses, moves and releases queue up and are reported by the next
/// read; held pointers are reported as stationary on later frames.
class ScriptedPointerSource : public PointerSource {
 public:
  void Press(int id, Vector2 position);
  void Move(int id, Vector2 position);
  void Release(int id, Vector2 position);
  void Release(int id);
  void Cancel(int id);
  void Hover(int id, Vector2 position);
  bool IsHeld(int id) const;

  void ReadPointers(std::vector<PointerSample>& out) override;

 private:
  struct Held {
    int id;
    Vector2 position;
  };
  Held* Find(int id);
  const Held* Find(int id) const;
  std::vector<PointerSample> queued_;
  std::vector<Held> held_;
};
