#pragma once
// Runs an animator controller on its object, once per frame after the updates (AnimationSubsystem).
//
// One update: transitions without an exit time are tried first, so an interrupt (a death from any
// state) leaves before the old state can fire anything more; then the state advances by the frame time
// times `speed` times the state's speed, its tweens are applied, and it fires the events it crossed (a
// looping clip once per cycle); then, if nothing was taken yet, the transitions are tried again,
// this time with those whose exit time has come. So an event at the end of a clip fires before the
// exit-time transition of the same update. A taken transition uses up the triggers it tested; other
// triggers stay set until a transition uses them or code resets them.
//
// Events call the operation of that name on every component of the animator's own object that has one.
// Deactivating the object (or disabling the animator) resets it: the state goes back to the default
// and the parameters to their defaults, so what is written during or after the next activation counts.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimatorController.h"
#include "platform/content/EnumNames.h"
#include "platform/core/Component.h"

template <class T> class Fields;

struct AnimatorStateInfo {
  std::string name;
  float normalizedTime = 0;  // 1 at the end of the clip; keeps growing while the state plays on
  float length = 0;          // the clip's length in seconds
  float speed = 1;           // the state's speed
  bool loop = false;
  bool IsName(std::string_view n) const { return name == n; }
};

class Animator : public Component {
 public:
  enum class UpdateMode { Normal, UnscaledTime };

  float speed = 1;
  /// Normal: scaled frame time. UnscaledTime: real frame time, for screens shown while the game is paused.
  UpdateMode updateMode = UpdateMode::Normal;

  static void Describe(Fields<Animator>& f);
  ~Animator() override;
  void OnEnable() override;
  void OnDisable() override;

  const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }
  /// Installs a controller and resets to its defaults.
  void SetController(std::shared_ptr<const AnimatorController> controller);

  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool GetTrigger(std::string_view name) const;
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  void SetInteger(std::string_view name, int value);
  int GetInteger(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;
  bool HasParameter(std::string_view name) const;

  /// Jumps to a state at a normalised time (one layer only: pass -1 or 0).
  void Play(std::string_view stateName, int layer = -1, float normalizedTime = 0);
  bool HasState(std::string_view stateName) const;
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;
  /// A clip's length in seconds, or 0 when the controller has no clip of that name.
  float GetClipLength(std::string_view clipName) const;

  /// One update by `frameSeconds` of the chosen clock (called by the AnimationSubsystem).
  void Advance(float frameSeconds);

  /// Enabled animators, in the order they were enabled.
  static const std::vector<Animator*>& enabledAnimators();

 private:
  struct Value {
    bool b = false;
    int i = 0;
    float f = 0;
  };
  int Param(std::string_view name, AnimatorParameterType type, const char* call) const;
  void ResetToDefaults();
  void Enter(int state, float normalizedTime);
  float StateLength() const;
  float NormalizedTime() const;
  bool ConditionsHold(const AnimatorController::Transition& t) const;
  bool ExitTimeReached(const AnimatorController::Transition& t, float previousNormalized) const;
  /// Takes the first transition that may be taken; returns whether one was.
  bool TryTransitions(bool withExitTimes, float previousNormalized);
  /// False when an event or a tween switched the animator off or moved it to another state.
  bool StillHere(std::uint64_t epoch) const;
  void FireEvents(float from, float to, bool includeStart, std::uint64_t epoch);
  void Fire(const AnimationEvent& e);
  void ApplyTracks(std::uint64_t epoch);

  std::shared_ptr<const AnimatorController> controller_;
  std::vector<Value> values_;
  int state_ = -1;  // -1: enters the default state at the next update
  float stateTime_ = 0;
  bool includeStart_ = false;  // events at the entry time still to fire
  std::uint64_t epoch_ = 0;    // grows with every state entry and reset
};

ENUM_NAMES(Animator::UpdateMode, {Animator::UpdateMode::Normal, "Normal"}, {Animator::UpdateMode::UnscaledTime, "UnscaledTime"});
