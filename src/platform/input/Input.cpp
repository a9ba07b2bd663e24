/*
 * Keeps the process-wide input state and turns device events into a per-frame view. InputFeed
 * records key, button, axis and touch changes as they arrive; CommitFrame then latches them into
 * the values that Input's queries return. Edges are collected between commits, so a press shorter
 * than a frame is not lost. The state has no locking, so feeding, committing and reading belong on
 * one thread.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <stdexcept>
#include <string>

#include "platform/core/Log.h"
#include "platform/input/VirtualAxes.h"

namespace {

/// A key or button held by any number of sources, with the edges seen since the last frame.
struct Level {
  // One bit per holder; the level counts as held while any bit is set.
  std::uint8_t holders = 0;
  bool rose = false, fell = false;
  bool deferredUp = false;  // pressed and released inside one frame: report the release next frame
  bool held = false, down = false, up = false;

  // Only the first holder's press and the last holder's release make an edge. If Device holds (1)
  // and Script presses (3), Device letting go leaves 2 and fell stays false. Repeated presses from
  // the same source change nothing.
  void Set(std::uint8_t bit, bool on) {
    const bool before = holders != 0;
    holders = on ? static_cast<std::uint8_t>(holders | bit) : static_cast<std::uint8_t>(holders & ~bit);
    const bool after = holders != 0;
    if (!before && after) rose = true;
    if (before && !after) fell = true;
  }
  // For a tap within one frame, rose and fell are both set with holders at 0: this commit gives
  // down and held, and the next gives up with held false. A held key released and pressed again
  // between commits reports up and down together and stays held.
  void Commit() {
    const bool wasHeld = held;
    // Requires wasHeld so that a tap's release is not reported in the same frame as its press.
    up = deferredUp || (fell && wasHeld);
    down = rose;
    held = holders != 0;
    deferredUp = false;
    if (rose && !held) {
      held = true;
      deferredUp = true;
    }
    rose = fell = false;
  }
  bool active() const { return held || down || up; }
};

// One contact as fed, kept until its end has been reported. Two entries may share an id when a
// finger ends and lands again before a commit; at most one of them is not ending.
struct RawTouch {
  int id = 0;
  Vector2 position, lastPosition;
  bool beganPending = true;
  bool ending = false;
  TouchPhase endPhase = TouchPhase::Ended;
};

struct State {
  std::array<Level, kKeyCodeCount> keys;
  std::array<Level, kPadButtonCount> padButtons;
  // Index 0 is Device and 1 is Script. Each source keeps its own reading, so one returning to
  // centre does not erase the other's.
  std::array<std::array<float, kPadAxisCount>, 2> padRaw{};  // by source
  std::array<float, kPadAxisCount> axes{};
  std::array<Level, 3> mouseButtons;
  Vector2 mousePosition;
  std::vector<RawTouch> rawTouches;
  std::vector<Touch> touches;
  bool anyPad = false;
  bool anyKey = false, anyKeyDown = false;
  float deadZone = kDefaultDeadZone;
  bool mouseIsTouch = true;
  std::set<std::string, std::less<>> reportedNames;
};

// Built on first use, so it is ready even for calls made during static initialisation.
State& S() {
  static State s;
  return s;
}

constexpr int kMouseFinger = 0;

// Device is 1 and Script is 2; shifted by two for Space, they become 4 and 8, so the four holders
// of "A" never overlap.
std::uint8_t SourceBit(InputSource source) { return source == InputSource::Device ? 1 : 2; }
// Space reaches "A" through its own holder bits, so letting go of the key does not release the pad.
std::uint8_t KeyAsPadBit(InputSource source) { return static_cast<std::uint8_t>(SourceBit(source) << 2); }

// Key code 0 has no level and gives null, like codes beyond the table.
const Level* KeyLevel(KeyCode key) {
  const int i = static_cast<int>(key);
  return i > 0 && i < kKeyCodeCount ? &S().keys[i] : nullptr;
}
const Level* MouseLevel(int button) { return button >= 0 && button < 3 ? &S().mouseButtons[button] : nullptr; }
// Does no range check: the button must be a real one, not Count.
const Level& PadLevel(PadButton b) { return S().padButtons[static_cast<int>(b)]; }

// The kind is part of the key, so the same unknown name is logged once as a button and once as an
// axis. Spellings that differ in case count as different names.
void ReportUnknownOnce(std::string_view what, std::string_view name) {
  auto& reported = S().reportedNames;
  std::string key = std::string(what) + ':' + std::string(name);
  if (reported.contains(key)) return;
  reported.insert(std::move(key));
  Log::Error("Input {} '{}' is not set up", what, name);
}

const Level* NamedButton(std::string_view name) {
  if (auto b = PadButtonFromName(name)) return &PadLevel(*b);
  ReportUnknownOnce("button", name);
  return nullptr;
}

// Finds the contact that is still down, skipping ones that wait to report their end. The pointer
// holds only until rawTouches next grows or shrinks.
RawTouch* LiveTouch(int fingerId) {
  auto& raw = S().rawTouches;
  for (auto it = raw.rbegin(); it != raw.rend(); ++it) {
    if (it->id == fingerId && !it->ending) return &*it;
  }
  return nullptr;
}

float Held(KeyCode k) { return KeyLevel(k)->held ? 1.0f : 0.0f; }
float HeldPad(PadButton b) { return PadLevel(b).held ? 1.0f : 0.0f; }

// Compares by size and keeps the sign: {0.5, -1, 1} gives -1, because a tie leaves the earlier
// value in place. The order of the arguments is therefore the priority.
float Strongest(std::initializer_list<float> values) {
  float best = 0;
  for (float v : values) {
    if (std::fabs(v) > std::fabs(best)) best = v;
  }
  return best;
}

// Reports at most one phase per finger in each commit, so a quick tap spreads over two frames and
// readers do not miss its beginning.
void CommitTouches(State& s) {
  s.touches.clear();
  std::vector<int> reported;
  for (auto it = s.rawTouches.begin(); it != s.rawTouches.end();) {
    RawTouch& r = *it;
    // A finger that ends and begins again inside one frame: the new touch waits for the old one's end.
    if (std::find(reported.begin(), reported.end(), r.id) != reported.end()) {
      ++it;
      continue;
    }
    reported.push_back(r.id);
    Touch t{r.id, r.position, r.position - r.lastPosition, TouchPhase::Stationary};
    // Tested before ending: a touch that already ended still reports Began now, then its end at
    // the next commit.
    if (r.beganPending) {
      t.phase = TouchPhase::Began;
      // Movement before the first report is dropped from the delta: down at x = 10 and moved to 14
      // reads Began at 14 with delta 0, and the next delta counts from 14.
      t.deltaPosition = Vector2();
      r.beganPending = false;
    } else if (r.ending) {
      t.phase = r.endPhase;
    } else if (r.position != r.lastPosition) {
      t.phase = TouchPhase::Moved;
    }
    r.lastPosition = r.position;
    s.touches.push_back(t);
    // Erasing only after the end is reported lets a newer contact with the same id begin at the
    // next commit.
    if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
      it = s.rawTouches.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace

// ---------------------------------------------------------------------------------------------------------
// Reading

int Input::touchCount() { return static_cast<int>(S().touches.size()); }

// The reference points into the frame's list, which the next CommitFrame rebuilds; copy the Touch
// to keep it longer.
const Touch& Input::GetTouch(int index) {
  const auto& t = S().touches;
  if (index < 0 || index >= static_cast<int>(t.size())) {
    throw std::out_of_range("Touch index " + std::to_string(index) + " is out of bounds (" +
                            std::to_string(t.size()) + " touches)");
  }
  return t[static_cast<std::size_t>(index)];
}

const std::vector<Touch>& Input::touches() { return S().touches; }

Vector3 Input::mousePosition() { return Vector3(S().mousePosition); }
bool Input::GetMouseButton(int button) { const Level* l = MouseLevel(button); return l && l->held; }
bool Input::GetMouseButtonDown(int button) { const Level* l = MouseLevel(button); return l && l->down; }
bool Input::GetMouseButtonUp(int button) { const Level* l = MouseLevel(button); return l && l->up; }
bool Input::mouseIsTouch() { return S().mouseIsTouch; }
void Input::SetMouseIsTouch(bool on) { S().mouseIsTouch = on; }

bool Input::GetKey(KeyCode key) { const Level* l = KeyLevel(key); return l && l->held; }
bool Input::GetKeyDown(KeyCode key) { const Level* l = KeyLevel(key); return l && l->down; }
bool Input::GetKeyUp(KeyCode key) { const Level* l = KeyLevel(key); return l && l->up; }
bool Input::anyKey() { return S().anyKey; }
bool Input::anyKeyDown() { return S().anyKeyDown; }

float Input::GetAxis(std::string_view name) { return GetAxisRaw(name); }

float Input::GetAxisRaw(std::string_view name) {
  if (auto a = PadAxisFromName(name)) return S().axes[static_cast<int>(*a)];
  ReportUnknownOnce("axis", name);
  return 0.0f;
}

// Unlike GetAxisRaw, an unknown name is not logged, since it may belong to a virtual axis that is
// not registered at the moment.
float Input::GetCombinedAxis(std::string_view name) {
  if (VirtualAxes::IsRegistered(name)) {
    if (const float v = VirtualAxes::Get(name); v != 0.0f) return v;
  }
  if (auto a = PadAxisFromName(name)) return S().axes[static_cast<int>(*a)];
  return 0.0f;
}

bool Input::GetButton(std::string_view name) { const Level* l = NamedButton(name); return l && l->held; }
bool Input::GetButtonDown(std::string_view name) { const Level* l = NamedButton(name); return l && l->down; }
bool Input::GetButtonUp(std::string_view name) { const Level* l = NamedButton(name); return l && l->up; }
bool Input::GetButton(PadButton button) { return PadLevel(button).held; }
bool Input::GetButtonDown(PadButton button) { return PadLevel(button).down; }
bool Input::GetButtonUp(PadButton button) { return PadLevel(button).up; }
bool Input::anyGamepadInput() { return S().anyPad; }
float Input::deadZone() { return S().deadZone; }
// Uses the same limits as ApplyDeadZone. The axes are computed in CommitFrame, so a new value
// shows from the next commit.
void Input::SetDeadZone(float value) { S().deadZone = std::clamp(value, 0.0f, 0.99f); }

// ---------------------------------------------------------------------------------------------------------
// Writing

void InputFeed::SetKey(InputSource source, KeyCode key, bool down) {
  const int i = static_cast<int>(key);
  if (i <= 0 || i >= kKeyCodeCount) return;
  S().keys[i].Set(SourceBit(source), down);
  // With pad A and Space both down from Device, "A" has holders 1 | 4 = 5; releasing Space leaves
  // 1 and the button stays held.
  if (key == KeyCode::Space) S().padButtons[static_cast<int>(PadButton::A)].Set(KeyAsPadBit(source), down);
}

void InputFeed::SetPadButton(InputSource source, PadButton button, bool down) {
  const int i = static_cast<int>(button);
  if (i < 0 || i >= kPadButtonCount) return;
  S().padButtons[i].Set(SourceBit(source), down);
}

void InputFeed::SetPadAxis(InputSource source, PadAxis axis, float raw) {
  const int i = static_cast<int>(axis);
  if (i < 0 || i >= kPadAxisCount) return;
  // A NaN or infinite reading counts as centred, because clamp would let NaN through.
  S().padRaw[source == InputSource::Device ? 0 : 1][i] = std::isfinite(raw) ? std::clamp(raw, -1.0f, 1.0f) : 0.0f;
}

// The left button drives finger 0 from the last known pointer position, so feed the position
// before the press or the touch begins at the old place.
void InputFeed::SetMouseButton(InputSource source, int button, bool down) {
  if (button < 0 || button >= 3) return;
  Level& l = S().mouseButtons[button];
  const bool before = l.holders != 0;
  l.Set(SourceBit(source), down);
  const bool after = l.holders != 0;
  // Only a change of the combined level starts or ends the touch; a second source pressing the
  // same button does not restart it.
  if (button != 0 || !S().mouseIsTouch || before == after) return;
  if (after) {
    TouchDown(kMouseFinger, S().mousePosition);
  } else {
    TouchUp(kMouseFinger, S().mousePosition);
  }
}

void InputFeed::SetMousePosition(Vector2 pixels) {
  S().mousePosition = pixels;
  // Moves the finger only while the left button is down, so hovering creates no touch.
  if (S().mouseIsTouch && S().mouseButtons[0].holders != 0) TouchMove(kMouseFinger, pixels);
}

// The old contact stays ahead of the new one in the list, so its cancel is reported first and the
// new Began follows a frame later.
void InputFeed::TouchDown(int fingerId, Vector2 pixels) {
  if (RawTouch* live = LiveTouch(fingerId)) {
    // A lost end: treat the old contact as cancelled and start afresh.
    live->ending = true;
    live->endPhase = TouchPhase::Canceled;
  }
  RawTouch r;
  r.id = fingerId;
  r.position = r.lastPosition = pixels;
  S().rawTouches.push_back(r);
}

void InputFeed::TouchMove(int fingerId, Vector2 pixels) {
  // A move for a finger that is not down is ignored.
  if (RawTouch* r = LiveTouch(fingerId)) r->position = pixels;
}

void InputFeed::TouchUp(int fingerId, Vector2 pixels) {
  if (RawTouch* r = LiveTouch(fingerId)) {
    r->position = pixels;
    r->ending = true;
    r->endPhase = TouchPhase::Ended;
  }
}

void InputFeed::TouchUp(int fingerId) {
  if (RawTouch* r = LiveTouch(fingerId)) TouchUp(fingerId, r->position);
}

void InputFeed::TouchCancel(int fingerId) {
  if (RawTouch* r = LiveTouch(fingerId)) {
    r->ending = true;
    r->endPhase = TouchPhase::Canceled;
  }
}

bool InputFeed::IsTouchDown(int fingerId) { return LiveTouch(fingerId) != nullptr; }

// Goes through the setters so that the releases leave normal up edges, Space lets go of "A", and
// the left button ends its touch. Touches fed directly carry no source and stay down.
void InputFeed::ReleaseAll(InputSource source) {
  State& s = S();
  for (int k = 1; k < kKeyCodeCount; ++k) SetKey(source, static_cast<KeyCode>(k), false);
  for (int b = 0; b < kPadButtonCount; ++b) SetPadButton(source, static_cast<PadButton>(b), false);
  for (int b = 0; b < 3; ++b) SetMouseButton(source, b, false);
  s.padRaw[source == InputSource::Device ? 0 : 1] = {};
}

// Keys and pad buttons are committed before the axes, which read their new held values; a D-pad
// tap shorter than a frame therefore still moves the axis for one frame.
void InputFeed::CommitFrame() {
  State& s = S();
  s.anyKey = s.anyKeyDown = false;
  for (Level& l : s.keys) {
    l.Commit();
    s.anyKey = s.anyKey || l.held;
    s.anyKeyDown = s.anyKeyDown || l.down;
  }
  s.anyPad = false;
  for (Level& l : s.padButtons) {
    l.Commit();
    s.anyPad = s.anyPad || l.active();
  }
  for (Level& l : s.mouseButtons) l.Commit();

  const float dz = s.deadZone;
  // Two keys for one direction count once, and opposite directions cancel: D with A gives 1 - 1 =
  // 0.
  const float keyX = Held(KeyCode::D) + Held(KeyCode::RightArrow) > 0 ? 1.0f : 0.0f;
  const float keyXNeg = Held(KeyCode::A) + Held(KeyCode::LeftArrow) > 0 ? 1.0f : 0.0f;
  const float keyY = Held(KeyCode::W) + Held(KeyCode::UpArrow) > 0 ? 1.0f : 0.0f;
  const float keyYNeg = Held(KeyCode::S) + Held(KeyCode::DownArrow) > 0 ? 1.0f : 0.0f;
  const int h = static_cast<int>(PadAxis::Horizontal), v = static_cast<int>(PadAxis::Vertical);
  // Device stick, scripted stick, D-pad, then keys: a stick at 0.5 with D held reads 1.
  s.axes[h] = Strongest({ApplyDeadZone(s.padRaw[0][h], dz), ApplyDeadZone(s.padRaw[1][h], dz),
                         HeldPad(PadButton::DpadRight) - HeldPad(PadButton::DpadLeft), keyX - keyXNeg});
  s.axes[v] = Strongest({ApplyDeadZone(s.padRaw[0][v], dz), ApplyDeadZone(s.padRaw[1][v], dz),
                         HeldPad(PadButton::DpadUp) - HeldPad(PadButton::DpadDown), keyY - keyYNeg});
  // The axes include the keyboard, so holding D sets this too.
  s.anyPad = s.anyPad || s.axes[h] != 0.0f || s.axes[v] != 0.0f;

  CommitTouches(s);
}

// Drops held keys and touches without reporting a release, and forgets which names were logged, so
// they can be logged again.
void InputFeed::Reset() { S() = State(); }
