/*
 * Turns SDL events into writes to the shared InputFeed state, with small tables mapping SDL's key,
 * button and finger codes to the game's own. BeforeFrame drains the event queue through
 * HandleEvent, lets the script write its part and then commits, so device and script input land in
 * the same frame. Pad events take one more step: they update a per-pad record in Pads, and Publish
 * merges those records into a single pad. The feed and the virtual axes are global, so
 * construction and destruction both reset them.
 */
#include "platform/input/InputSubsystem.h"

#include <SDL.h>

#include <array>
#include <map>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/input/VirtualAxes.h"

namespace {

// Letters, 1 to 9 and F1 to F12 are mapped by offset, which needs both enums to list them in the
// same unbroken order: SDL_SCANCODE_3 is 2 past SDL_SCANCODE_1, so it becomes Alpha1 + 2 = Alpha3.
// A key with no counterpart gives nullopt, and HandleEvent drops it.
std::optional<KeyCode> KeyFromScancode(SDL_Scancode code) {
  if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z) {
    return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (code - SDL_SCANCODE_A));
  }
  if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9) {
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha1) + (code - SDL_SCANCODE_1));
  }
  if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12) {
    return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (code - SDL_SCANCODE_F1));
  }
  switch (code) {
    // SDL puts 0 after 9 while KeyCode puts Alpha0 before Alpha1, so 0 cannot share the offset
    // rule above.
    case SDL_SCANCODE_0: return KeyCode::Alpha0;
    case SDL_SCANCODE_ESCAPE:
    case SDL_SCANCODE_AC_BACK: return KeyCode::Escape;
    case SDL_SCANCODE_SPACE: return KeyCode::Space;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER: return KeyCode::Return;
    case SDL_SCANCODE_BACKSPACE: return KeyCode::Backspace;
    case SDL_SCANCODE_TAB: return KeyCode::Tab;
    case SDL_SCANCODE_LSHIFT: return KeyCode::LeftShift;
    case SDL_SCANCODE_RSHIFT: return KeyCode::RightShift;
    case SDL_SCANCODE_UP: return KeyCode::UpArrow;
    case SDL_SCANCODE_DOWN: return KeyCode::DownArrow;
    case SDL_SCANCODE_LEFT: return KeyCode::LeftArrow;
    case SDL_SCANCODE_RIGHT: return KeyCode::RightArrow;
    default: return std::nullopt;
  }
}

std::optional<PadButton> PadButtonFromSdl(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return PadButton::A;
    case SDL_CONTROLLER_BUTTON_B: return PadButton::B;
    case SDL_CONTROLLER_BUTTON_X: return PadButton::X;
    case SDL_CONTROLLER_BUTTON_Y: return PadButton::Y;
    case SDL_CONTROLLER_BUTTON_BACK: return PadButton::Back;
    case SDL_CONTROLLER_BUTTON_START: return PadButton::Start;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return PadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return PadButton::RightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return PadButton::DpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return PadButton::DpadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return PadButton::DpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return PadButton::DpadRight;
    default: return std::nullopt;
  }
}

// SDL numbers the middle button before the right one, so subtracting 1 would swap them. Other
// buttons give -1, which HandleEvent ignores.
int MouseButtonFromSdl(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
  }
}

/// Window coordinates (top-left origin, window units) to screen pixels from the lower-left corner.
Vector2 WindowToScreen(Uint32 windowId, int x, int y) {
  // The scale stays 1 when the window is unknown or has no size, which also avoids dividing by
  // zero. With an 800x600 window and a 1600x1200 screen both scales are 2, so (100, 50) becomes
  // (200, 1200 - 100) = (200, 1100).
  float sx = 1, sy = 1;
  if (SDL_Window* w = SDL_GetWindowFromID(windowId)) {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(w, &ww, &wh);
    if (ww > 0 && wh > 0) {
      sx = static_cast<float>(Screen::width()) / static_cast<float>(ww);
      sy = static_cast<float>(Screen::height()) / static_cast<float>(wh);
    }
  }
  return {static_cast<float>(x) * sx, static_cast<float>(Screen::height()) - static_cast<float>(y) * sy};
}

/// Finger ids from the touch driver are arbitrary 64-bit values; the game sees small ones, the lowest
/// free, with 0 left to the mouse while the mouse is finger 0.
class FingerIds {
 public:
  int Acquire(SDL_FingerID finger) {
    if (auto it = ids_.find(finger); it != ids_.end()) return it->second;
    int id = Input::mouseIsTouch() ? 1 : 0;
    // The scan starts over after each bump because the map is ordered by driver id, not by small
    // id. With 0 and 2 in use, 0 is bumped to 1, the next pass finds no clash, and 1 is handed
    // out.
    for (bool taken = true; taken;) {
      taken = false;
      for (const auto& [f, used] : ids_) {
        if (used == id) {
          taken = true;
          ++id;
          break;
        }
      }
    }
    ids_[finger] = id;
    return id;
  }
  std::optional<int> Find(SDL_FingerID finger) const {
    auto it = ids_.find(finger);
    return it == ids_.end() ? std::nullopt : std::optional<int>(it->second);
  }
  void Release(SDL_FingerID finger) { ids_.erase(finger); }

 private:
  std::map<SDL_FingerID, int> ids_;
};

}  // namespace

struct InputSubsystem::Pads {
  struct Pad {
    SDL_GameController* controller = nullptr;  // null for a pad seen only through events
    std::array<float, kPadAxisCount> axes{};
    std::array<bool, kPadButtonCount> buttons{};
  };
  // Keyed by SDL's instance id, the one that axis, button and removal events carry.
  std::map<SDL_JoystickID, Pad> pads;
  FingerIds fingers;

  ~Pads() { CloseAll(); }

  // Emptying the map makes a second call harmless: ~InputSubsystem calls this first and ~Pads
  // calls it again.
  void CloseAll() {
    for (auto& [id, pad] : pads) {
      if (pad.controller) SDL_GameControllerClose(pad.controller);
    }
    pads.clear();
  }

  /// Several pads act as one: a button is held while any pad holds it; each axis follows the pad
  /// pushed furthest.
  void Publish() const {
    for (int b = 0; b < kPadButtonCount; ++b) {
      bool held = false;
      for (const auto& [id, pad] : pads) held = held || pad.buttons[b];
      InputFeed::SetPadButton(InputSource::Device, static_cast<PadButton>(b), held);
    }
    for (int a = 0; a < kPadAxisCount; ++a) {
      float strongest = 0;
      for (const auto& [id, pad] : pads) {
        // Compares magnitudes but keeps the sign: readings of 0.5 and -0.8 publish -0.8. With no
        // pads left, 0 is published, which recentres the axis.
        if (std::fabs(pad.axes[a]) > std::fabs(strongest)) strongest = pad.axes[a];
      }
      InputFeed::SetPadAxis(InputSource::Device, static_cast<PadAxis>(a), strongest);
    }
  }
};

InputSubsystem::InputSubsystem(Devices devices) : pads_(std::make_unique<Pads>()) {
  InputFeed::Reset();
  VirtualAxes::Clear();
  if (devices == Devices::Sdl) {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {
      // Remembered so that the destructor shuts down only what this object started.
      startedControllers_ = true;
    } else {
      Log::Info("Gamepads are not available: {}", SDL_GetError());
    }
  }
}

InputSubsystem::~InputSubsystem() {
  // Controllers must be closed while SDL's controller support is still running, so this comes
  // before SDL_QuitSubSystem rather than being left to ~Pads.
  pads_->CloseAll();
  if (startedControllers_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  InputFeed::Reset();
  VirtualAxes::Clear();
}

void InputSubsystem::SetScript(ScriptedInput script) {
  InputFeed::ReleaseAll(InputSource::Script);
  script_ = std::make_unique<ScriptedInput>(std::move(script));
}

// The file is parsed before SetScript runs, so a script that fails to load throws and leaves the
// current one playing.
void InputSubsystem::LoadScript(const std::string& path) { SetScript(ScriptedInput::Load(path)); }

int InputSubsystem::gamepadCount() const {
  int n = 0;
  // Records created by stray axis or button events have no controller and are not counted.
  for (const auto& [id, pad] : pads_->pads) n += pad.controller ? 1 : 0;
  return n;
}

void InputSubsystem::BeforeFrame() {
  // True when either part is running, since SDL_WasInit returns the subset of the asked flags that
  // is initialised. Without either there is no queue to poll.
  if (SDL_WasInit(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      HandleEvent(event);
      sdlEvent.RaiseGuarded("SDL event", nullptr, event);
    }
  }
  // Runs after the device events and before the commit: a scripted step due now is part of this
  // frame's view, and a scripted pointer position is written after any device motion.
  if (script_) script_->Apply(Time::frameCount(), Time::unscaledTime());
  InputFeed::CommitFrame();
}

void InputSubsystem::HandleEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      if (Runtime::Exists()) Runtime::Current().RequestQuit();
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // Auto-repeat sends further key-down events for a key that is already held; only real
      // changes reach the feed.
      if (e.key.repeat) break;
      if (auto key = KeyFromScancode(e.key.keysym.scancode)) {
        InputFeed::SetKey(InputSource::Device, *key, e.type == SDL_KEYDOWN);
      }
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;  // SDL's copy of a finger; the finger is reported itself
      InputFeed::SetMousePosition(WindowToScreen(e.motion.windowID, e.motion.x, e.motion.y));
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) break;
      const int button = MouseButtonFromSdl(e.button.button);
      if (button < 0) break;
      // The position goes in before the button, so a click is placed where it happened even if no
      // motion event came first.
      InputFeed::SetMousePosition(WindowToScreen(e.button.windowID, e.button.x, e.button.y));
      InputFeed::SetMouseButton(InputSource::Device, button, e.type == SDL_MOUSEBUTTONDOWN);
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // SDL gives finger positions as fractions of the window from the top left, so y is flipped:
      // 0.25 on a 1000 pixel high screen becomes 750.
      const Vector2 at(e.tfinger.x * static_cast<float>(Screen::width()),
                       (1.0f - e.tfinger.y) * static_cast<float>(Screen::height()));
      if (e.type == SDL_FINGERDOWN) {
        InputFeed::TouchDown(pads_->fingers.Acquire(e.tfinger.fingerId), at);
      } else if (auto id = pads_->fingers.Find(e.tfinger.fingerId)) {
        // Reached only for a finger whose press was seen; motion or release of an unknown finger
        // is dropped.
        if (e.type == SDL_FINGERMOTION) {
          InputFeed::TouchMove(*id, at);
        } else {
          InputFeed::TouchUp(*id, at);
          // Freed after TouchUp has used the id, so the next finger down may take it over.
          pads_->fingers.Release(e.tfinger.fingerId);
        }
      }
      break;
    }
    case SDL_CONTROLLERDEVICEADDED: {
      if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which)) {
        // The added event carries a device index, while later events carry the instance id, so the
        // id is looked up here for use as the key.
        const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
        Pads::Pad& pad = pads_->pads[id];
        if (pad.controller) {
          // SDL counts opens of the same controller, so this only gives back the extra one.
          SDL_GameControllerClose(c);  // already open
        } else {
          pad.controller = c;
          Log::Info("Gamepad connected: {}", SDL_GameControllerName(c) ? SDL_GameControllerName(c) : "unnamed");
        }
      }
      break;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
      auto it = pads_->pads.find(e.cdevice.which);
      if (it == pads_->pads.end()) break;
      if (it->second.controller) SDL_GameControllerClose(it->second.controller);
      pads_->pads.erase(it);
      // Publishing without the erased pad lets go of whatever it was holding.
      pads_->Publish();
      break;
    }
    case SDL_CONTROLLERAXISMOTION: {
      const int axis = e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX   ? static_cast<int>(PadAxis::Horizontal)
                       : e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY ? static_cast<int>(PadAxis::Vertical)
                                                                   : -1;
      // The right stick and the triggers have no PadAxis here and stop at this check.
      if (axis < 0) break;
      const float value = NormalisedStickValue(e.caxis.value);
      // The driver's y grows downwards; the game's Vertical is positive for up.
      pads_->pads[e.caxis.which].axes[axis] = axis == static_cast<int>(PadAxis::Vertical) ? -value : value;
      pads_->Publish();
      break;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (auto b = PadButtonFromSdl(e.cbutton.button)) {
        // The lookup creates a record if the pad is not known yet, so its input counts even before
        // it is opened.
        pads_->pads[e.cbutton.which].buttons[static_cast<int>(*b)] = e.type == SDL_CONTROLLERBUTTONDOWN;
        pads_->Publish();
      }
      break;
    case SDL_WINDOWEVENT:
      // Keys let go while another window has the focus would otherwise stay held.
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        InputFeed::ReleaseAll(InputSource::Device);
        // The records must be cleared along with the feed, or the next Publish would press the old
        // buttons again. The controller handle is carried over so the pad stays open.
        for (auto& [id, pad] : pads_->pads) pad = Pads::Pad{pad.controller, {}, {}};
      }
      break;
    default: break;
  }
}
