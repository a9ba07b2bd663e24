#pragma once
// The state machine an animator runs, as data: parameters with defaults, states with a clip and a speed,
// and transitions from one state or from any state, with conditions that must all hold, an optional exit
// time and a priority order (any-state transitions first, then the state's own, each in file order).
// Transitions are instant: no blending, so no event of a state that has been left can fire later.
//
// File form (JSON):
//   { "parameters": [ {"name": "walk", "type": "bool", "default": false}, {"name": "hit", "type": "trigger"} ],
//     "clips": { "attack": {"length": 0.6, "loop": false,
//                           "events": [ {"time": 0.3, "function": "ShotTrigger"},
//                                       {"time": "end", "function": "PlaySFX", "int": 2} ],
//                           "tracks": [ {"path": "Icon", "property": "alpha", "keys": [[0, 1], [0.6, 0]]} ] } },
//     "states": [ {"name": "Idle", "clip": "idle"}, {"name": "Attack", "clip": "attack", "speed": 1} ],
//     "defaultState": "Idle",
//     "transitions": [ {"from": "AnyState", "to": "Hit", "conditions": [ {"parameter": "hit", "mode": "If"} ],
//                       "canTransitionToSelf": true},
//                      {"from": "Attack", "to": "Idle", "exitTime": 1} ] }
// Parameter types: trigger, bool, int, float. Condition modes: If, IfNot (triggers and bools), Greater,
// Less (ints and floats), Equals, NotEqual (ints); the last four take a "threshold". A state's clip is a
// name from "clips" or a clip record; a state without a clip counts as finished at once.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimationClip.h"

enum class AnimatorParameterType { Trigger, Bool, Int, Float };
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

class AnimatorController {
 public:
  struct Parameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Trigger;
    bool defaultBool = false;
    int defaultInt = 0;
    float defaultFloat = 0;
  };
  struct Condition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    int parameter = 0;
    float threshold = 0;
  };
  struct Transition {
    int from = kAnyState;
    int to = 0;
    std::vector<Condition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;  // normalised: 1 is the end of the clip
    /// For an any-state transition: may it restart the state that is playing?
    bool canTransitionToSelf = true;
  };
  struct State {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;  // nullptr: finished at once
    float speed = 1;
  };
  static constexpr int kAnyState = -1;

  std::string name;
  std::vector<Parameter> parameters;
  std::vector<std::shared_ptr<const AnimationClip>> clips;
  std::vector<State> states;
  std::vector<Transition> transitions;
  int defaultState = 0;

  int FindParameter(std::string_view n) const;
  int FindState(std::string_view n) const;
  const AnimationClip* FindClip(std::string_view n) const;

  /// Any-state transitions and, per state, its own transitions, in priority order. Filled by Finish().
  const std::vector<int>& anyStateTransitions() const { return anyState_; }
  const std::vector<int>& transitionsFrom(int state) const { return fromState_[static_cast<std::size_t>(state)]; }
  /// Checks the indices and builds the per-state transition lists (call after building in code).
  void Finish();

  /// Parses a controller file; throws AnimationDataError naming the file and the field.
  static std::shared_ptr<AnimatorController> FromJson(std::string_view json, const std::string& fileName);
  static std::shared_ptr<AnimatorController> FromJson(const nlohmann::json& j, const std::string& fileName);

 private:
  std::vector<int> anyState_;
  std::vector<std::vector<int>> fromState_;
};
