#pragma once
// What the player did, as the game reads it during one frame. Every device (keyboard, mouse, touch
// screen, pads) and the scripted source write through InputFeed; the input subsystem turns that into a
// stable view at the start of each frame, so every reader in a frame sees the same values, and a
// press or release edge (…Down, …Up, TouchPhase::Began/Ended) is seen in exactly one frame.
//
// Axes. `GetAxis("Horizontal" | "Vertical")` is the pad-style device value: the pads' left sticks past
// the dead zone, their D-pads, the keyboard (WASD and the arrows) and scripted pad axes; the strongest
// source wins. Vertical is positive for up. The on-screen stick feeds the separate VirtualAxes registry.
// `GetCombinedAxis` reads the virtual axis while it is registered and non-zero, else the device value.
// The pad watcher must use GetAxis, not the combined value, or touching the on-screen stick would count
// as pad use. There is no smoothing: GetAxis and GetAxisRaw read the same.
//
// Buttons. Pad buttons by name ("A", "B", "X", "Y", "Back", "Start", ...); Space on the keyboard acts as
// "A". `anyGamepadInput` is true in a frame in which a pad-style axis is not 0 or a pad button (Space
// included) is held or went down or up.
//
// Touches. Positions in pixels from the lower-left corner. With `mouseIsTouch` (the default) the left
// mouse button is finger 0, as on a phone. A touch that begins and ends between two frames is reported
// as Began in one frame and Ended in the next; a tap on a key or button likewise reads down (and held)
// in one frame and up in the next.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/input/Gamepad.h"
#include "platform/input/KeyCode.h"
#include "platform/input/Touch.h"
#include "platform/math/Vector3.h"

class Input {
 public:
  // ---- touches ----
  static int touchCount();
  /// Throws std::out_of_range for an index outside 0..touchCount()-1.
  static const Touch& GetTouch(int index);
  static const std::vector<Touch>& touches();

  // ---- mouse (0 left, 1 right, 2 middle) ----
  /// Pixels from the lower-left corner; z is 0.
  static Vector3 mousePosition();
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static bool mouseIsTouch();
  static void SetMouseIsTouch(bool on);

  // ---- keyboard ----
  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  static bool anyKey();
  static bool anyKeyDown();

  // ---- pad-style axes and buttons ----
  /// "Horizontal" or "Vertical" (any other name logs one error and reads 0).
  static float GetAxis(std::string_view name);
  static float GetAxisRaw(std::string_view name);
  /// The virtual axis of that name while it is registered and not 0, else GetAxis (0 for names that
  /// are only virtual).
  static float GetCombinedAxis(std::string_view name);
  static bool GetButton(std::string_view name);
  static bool GetButtonDown(std::string_view name);
  static bool GetButtonUp(std::string_view name);
  static bool GetButton(PadButton button);
  static bool GetButtonDown(PadButton button);
  static bool GetButtonUp(PadButton button);
  static bool anyGamepadInput();
  static float deadZone();
  static void SetDeadZone(float value);
};

/// Who holds a key or button: levels from different sources combine, so a script cannot release what
/// the player holds and the other way round.
enum class InputSource : std::uint8_t { Device, Script };

/// The writing side: device translators, the scripted source and tests.
class InputFeed {
 public:
  static void SetKey(InputSource source, KeyCode key, bool down);
  static void SetPadButton(InputSource source, PadButton button, bool down);
  /// A stick reading in -1..1 before the dead zone (up positive).
  static void SetPadAxis(InputSource source, PadAxis axis, float raw);
  static void SetMouseButton(InputSource source, int button, bool down);
  static void SetMousePosition(Vector2 pixels);
  static void TouchDown(int fingerId, Vector2 pixels);
  static void TouchMove(int fingerId, Vector2 pixels);
  static void TouchUp(int fingerId, Vector2 pixels);
  /// Lifts the finger where it last was.
  static void TouchUp(int fingerId);
  static void TouchCancel(int fingerId);
  /// Whether that finger is down (a move or an end for it means something).
  static bool IsTouchDown(int fingerId);
  /// Lets go of everything a source holds (the window lost focus, a script was replaced).
  static void ReleaseAll(InputSource source);

  /// Builds the view of the frame that starts now. Called once per frame by the input subsystem.
  static void CommitFrame();
  /// Back to nothing held, no touches, default settings.
  static void Reset();
};
