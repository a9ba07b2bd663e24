/*
 * Parses a text script into a list of steps and plays them against the frame counter and clock.
 * FromString cuts the text into lines and tokens, and a LineParser turns each non-empty line into
 * one Step or throws. Apply then runs once per frame over the whole list: one pass lets go of
 * holds that are over, a second starts steps that are due. Each Step carries its own progress
 * flags, so a script plays through once.
 */
#include "platform/input/ScriptedInput.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/input/Input.h"
#include "platform/input/VirtualAxes.h"

namespace {
enum class Action { Axis, Virtual, Button, Key, Touch, Mouse, Click, Quit };
enum class Level { Tap, Down, Up };

// Absorbs rounding in the summed clock: at 2.4999999 a step set for 2.5 is already due, since
// 2.4999999 + 0.000001 is past 2.5.
constexpr double kTimeSlack = 1e-6;
constexpr std::size_t kMaxScriptBytes = 16u << 20;
constexpr int kMaxFinger = 31;

// The tokens are views into the caller's line, so the script text must outlive them; a Step copies
// the name it keeps.
std::vector<std::string_view> Tokens(std::string_view line) {
  if (auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
  std::vector<std::string_view> out;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    const std::size_t start = i;
    while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    if (i > start) out.push_back(line.substr(start, i - start));
  }
  return out;
}

std::optional<double> Number(std::string_view text) {
  double v = 0;
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, v);
  // The whole token must be used up, so "1.5x" fails, as do an empty token, infinity and NaN.
  if (ec != std::errc() || p != end || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::optional<int> WholeNumber(std::string_view text) {
  int v = 0;
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, v);
  // Covers overflow too: from_chars reports a number that does not fit an int as an error.
  if (ec != std::errc() || p != end) return std::nullopt;
  return v;
}
}  // namespace

struct ScriptedInput::Step {
  int line = 0;
  // Says whether start and end are seconds or frame numbers. Without a range, end equals start.
  bool byTime = false;
  bool range = false;
  double start = 0, end = 0;
  Action action = Action::Quit;
  Level level = Level::Tap;
  PadAxis axis = PadAxis::Horizontal;
  std::string name;
  float value = 0;
  PadButton button = PadButton::A;
  KeyCode key = KeyCode::None;
  int mouseButton = 0;
  int finger = 0;
  TouchPhase phase = TouchPhase::Began;
  bool hasPosition = false;
  Vector2 position;

  // Playback state, written only by Apply. A step goes from waiting to started to ended; one that
  // holds nothing takes both steps in the same frame.
  bool started = false, ended = false;
  int startFrame = 0;
  // Set when this step had to register the virtual axis itself, and so must remove it afterwards.
  bool registeredVirtual = false;
};

namespace {
using Step = ScriptedInput::Step;

// Reads one line's tokens from left to right and lives only for that line. It keeps a reference to
// the source name, which the script being built owns.
class LineParser {
 public:
  LineParser(const std::string& source, int line, std::vector<std::string_view> tokens)
      : source_(source), line_(line), tokens_(std::move(tokens)) {}

  Step Parse() {
    Step s;
    s.line = line_;
    ParseTiming(s);
    const std::string_view action = Next("an action");
    if (action == "axis" || action == "virtual") {
      s.action = action == "axis" ? Action::Axis : Action::Virtual;
      const std::string_view name = Next("an axis name");
      if (s.action == Action::Axis) {
        auto axis = PadAxisFromName(name);
        // Fail never returns, so the dereference that follows is reached only with a value; the
        // other checks here rely on the same.
        if (!axis) Fail(fmt::format("unknown pad axis '{}' (Horizontal, Vertical)", name));
        s.axis = *axis;
      }
      s.name = std::string(name);
      const std::string_view valueText = Next("a value");
      auto value = Number(valueText);
      if (!value) Fail(fmt::format("'{}' is not a number", valueText));
      if (s.action == Action::Axis && std::fabs(*value) > 1.0) Fail("a pad axis reads from -1 to 1");
      s.value = static_cast<float>(*value);
    } else if (action == "press" || action == "key") {
      const std::string_view name = Next(action == "press" ? "a button name" : "a key name");
      if (action == "press") {
        auto b = PadButtonFromName(name);
        if (!b) Fail(fmt::format("unknown pad button '{}' (A, B, X, Y, Back, Start, ...)", name));
        s.action = Action::Button;
        s.button = *b;
      } else {
        auto k = KeyCodeFromName(name);
        if (!k || *k == KeyCode::None) Fail(fmt::format("unknown key '{}'", name));
        s.action = Action::Key;
        s.key = *k;
      }
      ParseLevel(s);
    } else if (action == "click") {
      s.action = Action::Click;
      // The button name is optional and left is the default, so "click down" must leave its word
      // for ParseLevel.
      if (More() && tokens_[pos_] != "down" && tokens_[pos_] != "up") {
        const std::string_view b = Next("a mouse button");
        if (b == "left") s.mouseButton = 0;
        else if (b == "right") s.mouseButton = 1;
        else if (b == "middle") s.mouseButton = 2;
        else Fail(fmt::format("unknown mouse button '{}' (left, right, middle)", b));
      }
      ParseLevel(s);
    } else if (action == "touch") {
      s.action = Action::Touch;
      const std::string_view idText = Next("a finger id");
      auto id = WholeNumber(idText);
      if (!id || *id < 0 || *id > kMaxFinger) Fail(fmt::format("finger id '{}' is not a whole number 0..{}", idText, kMaxFinger));
      s.finger = *id;
      const std::string_view phase = Next("a phase (began, moved, ended, canceled)");
      if (phase == "began") s.phase = TouchPhase::Began;
      else if (phase == "moved") s.phase = TouchPhase::Moved;
      else if (phase == "ended") s.phase = TouchPhase::Ended;
      else if (phase == "canceled" || phase == "cancelled") s.phase = TouchPhase::Canceled;
      else Fail(fmt::format("unknown touch phase '{}' (began, moved, ended, canceled)", phase));
      // Ended takes a position only if more tokens follow. Canceled takes none, so extra words
      // after it fail at the final check.
      if (s.phase == TouchPhase::Began || s.phase == TouchPhase::Moved || (s.phase == TouchPhase::Ended && More())) {
        s.position = Position();
        s.hasPosition = true;
      }
      NoRange(s, "a touch step");
    } else if (action == "mouse") {
      s.action = Action::Mouse;
      s.position = Position();
      s.hasPosition = true;
      NoRange(s, "a mouse move");
    } else if (action == "quit") {
      s.action = Action::Quit;
      NoRange(s, "quit");
    } else {
      Fail(fmt::format("unknown action '{}' (axis, virtual, press, key, touch, mouse, click, quit)", action));
    }
    // Catches leftovers from every action, including a word that ParseLevel did not recognise.
    if (More()) Fail(fmt::format("unexpected '{}' at the end of the step", tokens_[pos_]));
    return s;
  }

 private:
  [[noreturn]] void Fail(const std::string& message) const {
    throw InputScriptError(fmt::format("{}:{}: {}", source_, line_, message));
  }
  bool More() const { return pos_ < tokens_.size(); }
  std::string_view Next(const char* what) {
    if (!More()) Fail(fmt::format("expected {}", what));
    return tokens_[pos_++];
  }

  void ParseTiming(Step& s) {
    const std::string_view kind = Next("'frame' or 'time'");
    if (kind != "frame" && kind != "time") Fail(fmt::format("a step starts with 'frame' or 'time', not '{}'", kind));
    s.byTime = kind == "time";
    const std::string_view when = Next(s.byTime ? "a time in seconds" : "a frame number");
    // The search skips the first character so that a leading minus is not read as a range: "10-60"
    // splits into 10 and 60, while "-5" goes to Moment whole and is rejected there.
    const std::size_t dash = when.find('-', 1);
    s.range = dash != std::string_view::npos;
    s.start = Moment(s, s.range ? when.substr(0, dash) : when);
    // Each end strips its own "s", so "2s-4.5s" and "2-4.5" mean the same. Equal ends are allowed.
    s.end = s.range ? Moment(s, when.substr(dash + 1)) : s.start;
    if (s.end < s.start) Fail(fmt::format("the range '{}' ends before it starts", when));
  }

  // Relies on ParseTiming having set byTime already, as that decides how the text is read.
  double Moment(const Step& s, std::string_view text) {
    if (s.byTime) {
      std::string_view digits = text;
      if (!digits.empty() && digits.back() == 's') digits.remove_suffix(1);
      auto t = Number(digits);
      if (!t || *t < 0) Fail(fmt::format("'{}' is not a time in seconds", text));
      return *t;
    }
    auto f = WholeNumber(text);
    if (!f || *f < 1) Fail(fmt::format("'{}' is not a frame number (frames count from 1)", text));
    return *f;
  }

  void ParseLevel(Step& s) {
    if (!More()) return;
    const std::string_view level = tokens_[pos_];
    if (level != "down" && level != "up") return;
    ++pos_;
    // A range already says when to press and when to let go. Refusing the word here also keeps the
    // level of every range at Tap, which Holds depends on.
    if (s.range) Fail("a held range cannot also say down or up");
    s.level = level == "down" ? Level::Down : Level::Up;
  }

  Vector2 Position() {
    const std::string_view xs = Next("an x position"), ys = Next("a y position");
    auto x = Number(xs), y = Number(ys);
    if (!x) Fail(fmt::format("'{}' is not a number", xs));
    if (!y) Fail(fmt::format("'{}' is not a number", ys));
    return {static_cast<float>(*x), static_cast<float>(*y)};
  }

  void NoRange(const Step& s, const char* what) {
    if (s.range) Fail(fmt::format("{} happens at one moment and takes no range", what));
  }

  const std::string& source_;
  int line_;
  std::vector<std::string_view> tokens_;
  std::size_t pos_ = 0;
};

// Tells whether a step needs a later release. An axis holds only over a range; a button, key or
// click holds unless it says down or up, which covers both taps and ranges.
bool Holds(const Step& s) {
  switch (s.action) {
    case Action::Axis:
    case Action::Virtual: return s.range;
    case Action::Button:
    case Action::Key:
    case Action::Click: return s.level == Level::Tap;
    default: return false;
  }
}

void SetLevel(const Step& s, bool down) {
  switch (s.action) {
    case Action::Button: InputFeed::SetPadButton(InputSource::Script, s.button, down); break;
    case Action::Key: InputFeed::SetKey(InputSource::Script, s.key, down); break;
    case Action::Click: InputFeed::SetMouseButton(InputSource::Script, s.mouseButton, down); break;
    default: break;
  }
}
}  // namespace

// Defined here because the header only declares Step, and the vector's members need the complete
// type.
ScriptedInput::ScriptedInput() = default;
ScriptedInput::ScriptedInput(ScriptedInput&&) noexcept = default;
ScriptedInput& ScriptedInput::operator=(ScriptedInput&&) noexcept = default;
ScriptedInput::~ScriptedInput() = default;

ScriptedInput ScriptedInput::Load(const std::string& path) {
  // Binary mode keeps line ends as they are in the file; FromString strips the carriage return
  // itself.
  std::ifstream in(path, std::ios::binary);
  if (!in) throw InputScriptError(fmt::format("{}: cannot be read", path));
  std::ostringstream text;
  text << in.rdbuf();
  std::string content = text.str();
  if (content.size() > kMaxScriptBytes) throw InputScriptError(fmt::format("{}: is too large for an input script", path));
  return FromString(content, path);
}

ScriptedInput ScriptedInput::FromString(std::string_view text, std::string sourceName) {
  ScriptedInput script;
  script.source_ = std::move(sourceName);
  int lineNumber = 0;
  std::size_t at = 0;
  // Uses <= so that text ending in a newline gets one last, empty line, which yields no step.
  // Blank and comment lines still count, which keeps the numbers in error messages in line with
  // the file.
  while (at <= text.size()) {
    const std::size_t newline = text.find('\n', at);
    std::string_view line = text.substr(at, newline == std::string_view::npos ? std::string_view::npos : newline - at);
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    auto tokens = Tokens(line);
    if (!tokens.empty()) script.steps_.push_back(LineParser(script.source_, lineNumber, std::move(tokens)).Parse());
    if (newline == std::string_view::npos) break;
    at = newline + 1;
  }
  return script;
}

std::size_t ScriptedInput::stepCount() const { return steps_.size(); }

// A script without steps counts as finished at once.
bool ScriptedInput::finished() const {
  for (const Step& s : steps_) {
    if (!s.ended) return false;
  }
  return true;
}

void ScriptedInput::Apply(int frame, double unscaledTime) {
  // Releases first, so a press in the frame after a tap reads as a new press.
  for (Step& s : steps_) {
    if (!s.started || s.ended) continue;
    // The end of a range is inclusive: 10-60 is let go at frame 61. A tap ends in the first frame
    // after the one it started in, so a tap at 70 is let go at 71.
    const bool over = s.range ? (s.byTime ? unscaledTime > s.end + kTimeSlack : frame > s.end) : frame > s.startFrame;
    if (!over) continue;
    s.ended = true;
    if (s.action == Action::Axis) {
      // For ranges 10-20 and 21-30 on one axis, frame 21 writes 0 here and the new value below,
      // before the frame is committed.
      InputFeed::SetPadAxis(InputSource::Script, s.axis, 0.0f);
    } else if (s.action == Action::Virtual) {
      VirtualAxes::Set(s.name, 0.0f);
      // An axis that was registered before this step is set to zero but left in place.
      if (s.registeredVirtual) VirtualAxes::Unregister(s.name);
    } else {
      SetLevel(s, false);
    }
  }
  for (Step& s : steps_) {
    if (s.started) continue;
    // Coming after the release pass gives a range at least one frame. For time 2-2.1 with frames
    // at 1.9 and 2.3, it starts at 2.3 although its end has passed, and is let go in the next
    // frame.
    const bool due = s.byTime ? unscaledTime + kTimeSlack >= s.start : frame >= s.start;
    if (!due) continue;
    s.started = true;
    s.startFrame = frame;
    // Steps that hold nothing end here, so the release pass never undoes a plain axis value or a
    // "down".
    s.ended = !Holds(s);
    switch (s.action) {
      case Action::Axis: InputFeed::SetPadAxis(InputSource::Script, s.axis, s.value); break;
      case Action::Virtual:
        // Registration has to come before Set, which ignores names that are not registered.
        if (!VirtualAxes::IsRegistered(s.name)) {
          VirtualAxes::Register(s.name);
          s.registeredVirtual = true;
        }
        VirtualAxes::Set(s.name, s.value);
        break;
      case Action::Button:
      case Action::Key:
      // Both a tap and "down" press; only "up" lets go.
      case Action::Click: SetLevel(s, s.level != Level::Up); break;
      case Action::Mouse: InputFeed::SetMousePosition(s.position); break;
      case Action::Touch:
        if (s.phase == TouchPhase::Began) {
          InputFeed::TouchDown(s.finger, s.position);
        } else if (!InputFeed::IsTouchDown(s.finger)) {
          Log::Warning("{}:{}: touch {} is not down; step ignored", source_, s.line, s.finger);
        } else if (s.phase == TouchPhase::Moved) {
          InputFeed::TouchMove(s.finger, s.position);
        } else if (s.phase == TouchPhase::Ended) {
          if (s.hasPosition) InputFeed::TouchUp(s.finger, s.position);
          else InputFeed::TouchUp(s.finger);
        } else {
          InputFeed::TouchCancel(s.finger);
        }
        break;
      case Action::Quit:
        if (Runtime::Exists()) Runtime::Current().RequestQuit();
        break;
    }
  }
}

// This text is written by hand and not derived from the parser, so a change to LineParser or to
// the timing in Apply has to be repeated here.
const char* ScriptedInput::FormatHelp() {
  return R"(One step per line; `#` starts a comment. Each step is a time, an action and its arguments:

  frame 10-60  axis Horizontal 1.0     pad axis held through frames 10..60, back to 0 at frame 61
  frame 5      axis Vertical -0.5      without a range an axis keeps its value until changed
  frame 10-60  virtual Horizontal 0.8  virtual axis (registered for the range, then unregistered)
  frame 70     press A                 pad button: down at 70, up at 71 (a range holds it)
  frame 72     press A down            ... `down` / `up` set the level and leave it there
  frame 100    key Escape              keyboard key, same forms as press
  frame 80     touch 0 began 100 200   finger 0 touches (x, y) pixels from the lower-left corner
  frame 85     touch 0 moved 150 200
  frame 90     touch 0 ended           (optionally `ended X Y`; also `canceled`)
  frame 95     mouse 300 400           pointer position
  frame 96     click left              mouse button tap (left, right, middle; down / up; ranges)
  time 2.5     press A                 seconds of unscaled time instead of frames ("2.5s" also reads)
  frame 300    quit                    asks the runtime to stop

Frames count from 1 (the first frame run). A step happens in the first frame that reaches its time; a
range lasts at least one frame. In a frame, releases of earlier steps come before new presses.
)";
}
