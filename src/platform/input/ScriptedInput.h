#pragma once
// Timed input read from a text file, for tests and unattended runs (`--input FILE`). It writes through
// InputFeed as the Script source, so the game sees it exactly as it sees real devices.
//
// One step per line; `#` starts a comment. Each step is a time, an action and its arguments:
//
//   frame 10-60  axis Horizontal 1.0     pad axis held through frames 10..60, back to 0 at frame 61
//   frame 5      axis Vertical -0.5      without a range an axis keeps its value until changed
//   frame 10-60  virtual Horizontal 0.8  virtual axis (registered for the range, then unregistered)
//   frame 70     press A                 pad button: down at 70, up at 71 (a range holds it)
//   frame 72     press A down            ... `down` / `up` set the level and leave it there
//   frame 100    key Escape              keyboard key, same forms as press
//   frame 80     touch 0 began 100 200   finger 0 touches (x, y) pixels from the lower-left corner
//   frame 85     touch 0 moved 150 200
//   frame 90     touch 0 ended           (optionally `ended X Y`; also `canceled`)
//   frame 95     mouse 300 400           pointer position
//   frame 96     click left              mouse button tap (left, right, middle; down / up; ranges)
//   time 2.5     press A                 seconds of unscaled time instead of frames ("2.5s" also reads)
//   frame 300    quit                    asks the runtime to stop
//
// Frames count from 1 (the first frame run). A step happens in the first frame that reaches its time; a
// range lasts at least one frame. In a frame, releases of earlier steps come before new presses.
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

/// A fault in a script; the message starts with "FILE:LINE: ".
class InputScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class ScriptedInput {
 public:
  /// Throws InputScriptError naming the file (and the line for a bad step).
  static ScriptedInput Load(const std::string& path);
  static ScriptedInput FromString(std::string_view text, std::string sourceName = "<script>");

  ScriptedInput();
  ScriptedInput(ScriptedInput&&) noexcept;
  ScriptedInput& operator=(ScriptedInput&&) noexcept;
  ~ScriptedInput();

  /// Plays what is due in the frame `frame` that starts at `unscaledTime` seconds.
  void Apply(int frame, double unscaledTime);
  /// Every step has happened (and every hold has been let go).
  bool finished() const;
  std::size_t stepCount() const;
  const std::string& sourceName() const { return source_; }

  struct Step;

 private:
  std::vector<Step> steps_;
  std::string source_;
};
