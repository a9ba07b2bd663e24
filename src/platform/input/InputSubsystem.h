#pragma once
// Feeds Input once per frame (frame step 2): polls SDL's event queue when SDL's video or game-controller
// part is running, plays the scripted source, then builds the frame's view. Add it before the UI
// subsystem so that pointer routing sees this frame's touches.
//
// Headless runs construct it with Devices::None and touch no SDL at all; input then comes only from a
// script (or from tests writing InputFeed directly).
#include <memory>
#include <string>

#include "platform/core/Event.h"
#include "platform/core/Subsystem.h"

union SDL_Event;
class ScriptedInput;

class InputSubsystem : public Subsystem {
 public:
  enum class Devices { None, Sdl };

  /// Devices::Sdl starts SDL's game-controller support (pads plugged in now or later are opened);
  /// failing that logs one info line and carries on with keyboard, mouse and touch.
  explicit InputSubsystem(Devices devices = Devices::None);
  ~InputSubsystem() override;

  /// Replaces the scripted source (what the old one held is let go).
  void SetScript(ScriptedInput script);
  /// ScriptedInput::Load: throws InputScriptError naming the file and line.
  void LoadScript(const std::string& path);
  const ScriptedInput* script() const { return script_.get(); }

  void BeforeFrame() override;

  /// Handles one SDL event as the poll would (public so tools can inject events).
  void HandleEvent(const SDL_Event& event);
  /// Pads currently open.
  int gamepadCount() const;

  /// Every polled SDL event, after input has taken what it needs (window resizes, focus, ...).
  /// SDL_QUIT has already asked the runtime to quit when this is raised.
  Event<const SDL_Event&> sdlEvent;

 private:
  struct Pads;
  std::unique_ptr<Pads> pads_;
  std::unique_ptr<ScriptedInput> script_;
  bool startedControllers_ = false;
};
