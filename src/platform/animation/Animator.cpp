/*
 * Plays an AnimatorController's states on a GameObject. Each Advance enters the default state if
 * none is current, tries transitions, moves the state's clock, applies the clip's tracks, fires
 * the events passed, and finally tries the transitions that wait for an exit time. Tracks and
 * events can run code that plays another state, swaps the controller, or disables or destroys the
 * animator. To notice this, Enter and ResetToDefaults raise an epoch counter, and the update stops
 * once the epoch has changed or the animator is gone or inactive.
 */
#include "platform/animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

namespace {
std::vector<Animator*>& Registry() {
  // Never freed: components may outlive the end of main (a static runtime), and unregister here.
  static auto* animators = new std::vector<Animator*>();
  return *animators;
}
constexpr int kMaxCyclesPerUpdate = 1000;  // a looping clip far shorter than a frame fires this many at most
// Sums of frame times drift: 30 frames of 0.02 s may add up to just under 0.6 s. Times this close count
// as reached, so a clip ends on the frame it should.
constexpr float kTimeSlack = 1e-5f;
}  // namespace

// Erasing an absent pointer does nothing, so this is harmless after OnDisable and covers
// destruction without it.
Animator::~Animator() { std::erase(Registry(), this); }

void Animator::OnEnable() { Registry().push_back(this); }

// Parameters and state are lost on disabling: once enabled again, the animator starts from the
// default state with default values.
void Animator::OnDisable() {
  std::erase(Registry(), this);
  ResetToDefaults();
}

const std::vector<Animator*>& Animator::enabledAnimators() { return Registry(); }

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  controller_ = std::move(controller);
  ResetToDefaults();
}

// Leaves no current state; the next Advance enters the default one. values_ is rebuilt parallel to
// the controller's parameters, so one index serves both.
void Animator::ResetToDefaults() {
  ++epoch_;
  state_ = -1;
  stateTime_ = 0;
  includeStart_ = false;
  values_.clear();
  if (!controller_) return;
  for (const auto& p : controller_->parameters) values_.push_back({p.defaultBool, p.defaultInt, p.defaultFloat});
}

// ---- parameters ----

int Animator::Param(std::string_view name, AnimatorParameterType type, const char* call) const {
  // Returns the index into values_, or -1 after a warning. Setters then do nothing, and getters
  // return false or zero.
  const int i = controller_ ? controller_->FindParameter(name) : -1;
  if (i < 0) {
    Log::Warning("Animator.{} on '{}': parameter '{}' does not exist", call, gameObject().name, name);
    return -1;
  }
  if (controller_->parameters[static_cast<std::size_t>(i)].type != type) {
    Log::Warning("Animator.{} on '{}': parameter '{}' is of another type", call, gameObject().name, name);
    return -1;
  }
  return i;
}

// The trigger stays set until a transition that tests it is taken, or until ResetTrigger or a
// reset to defaults clears it.
void Animator::SetTrigger(std::string_view name) {
  if (const int i = Param(name, AnimatorParameterType::Trigger, "SetTrigger"); i >= 0) values_[static_cast<std::size_t>(i)].b = true;
}
void Animator::ResetTrigger(std::string_view name) {
  if (const int i = Param(name, AnimatorParameterType::Trigger, "ResetTrigger"); i >= 0) values_[static_cast<std::size_t>(i)].b = false;
}
bool Animator::GetTrigger(std::string_view name) const {
  const int i = Param(name, AnimatorParameterType::Trigger, "GetTrigger");
  return i >= 0 && values_[static_cast<std::size_t>(i)].b;
}
void Animator::SetBool(std::string_view name, bool value) {
  if (const int i = Param(name, AnimatorParameterType::Bool, "SetBool"); i >= 0) values_[static_cast<std::size_t>(i)].b = value;
}
bool Animator::GetBool(std::string_view name) const {
  const int i = Param(name, AnimatorParameterType::Bool, "GetBool");
  return i >= 0 && values_[static_cast<std::size_t>(i)].b;
}
void Animator::SetInteger(std::string_view name, int value) {
  if (const int i = Param(name, AnimatorParameterType::Int, "SetInteger"); i >= 0) values_[static_cast<std::size_t>(i)].i = value;
}
int Animator::GetInteger(std::string_view name) const {
  const int i = Param(name, AnimatorParameterType::Int, "GetInteger");
  return i >= 0 ? values_[static_cast<std::size_t>(i)].i : 0;
}
void Animator::SetFloat(std::string_view name, float value) {
  if (const int i = Param(name, AnimatorParameterType::Float, "SetFloat"); i >= 0) values_[static_cast<std::size_t>(i)].f = value;
}
float Animator::GetFloat(std::string_view name) const {
  const int i = Param(name, AnimatorParameterType::Float, "GetFloat");
  return i >= 0 ? values_[static_cast<std::size_t>(i)].f : 0.0f;
}
bool Animator::HasParameter(std::string_view name) const { return controller_ && controller_->FindParameter(name) >= 0; }

// ---- states ----

bool Animator::HasState(std::string_view stateName) const { return controller_ && controller_->FindState(stateName) >= 0; }

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
  if (layer != -1 && layer != 0) {
    Log::Error("Animator.Play on '{}': layer {} does not exist", gameObject().name, layer);
    return;
  }
  const int s = controller_ ? controller_->FindState(stateName) : -1;
  if (s < 0) {
    Log::Warning("Animator.Play on '{}': state '{}' could not be found", gameObject().name, stateName);
    return;
  }
  // The state changes at once, but its pose and events wait for the next Advance. A start beyond 1
  // is kept: 2.5 in a clip of 2 seconds starts at 5 seconds.
  Enter(s, std::max(0.0f, normalizedTime));
}

// Entering the current state again restarts it. includeStart_ makes the next update fire events
// lying exactly at the starting point, which the open lower bound in FireEvents would skip.
void Animator::Enter(int state, float normalizedTime) {
  ++epoch_;
  state_ = state;
  const float length = StateLength();
  stateTime_ = length > 0 ? normalizedTime * length : 0.0f;
  includeStart_ = true;
}

float Animator::StateLength() const {
  if (!controller_ || state_ < 0) return 0;
  const auto& clip = controller_->states[static_cast<std::size_t>(state_)].clip;
  return clip ? clip->length : 0.0f;
}

// Not wrapped for loops: 5 seconds into a clip of 2 seconds is 2.5. A state without a clip, or
// with one of zero length, counts as played through, so an exit time of 1 is reached at once.
float Animator::NormalizedTime() const {
  const float length = StateLength();
  return length > 0 ? stateTime_ / length : 1.0f;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int) const {
  AnimatorStateInfo info;
  if (!controller_) return info;
  // Before the first Advance no state is current, so the default state is reported at time 0
  // without being entered.
  const int s = state_ >= 0 ? state_ : controller_->defaultState;
  const auto& st = controller_->states[static_cast<std::size_t>(s)];
  info.name = st.name;
  info.speed = st.speed;
  info.length = st.clip ? st.clip->length : 0.0f;
  info.loop = st.clip && st.clip->loop;
  info.normalizedTime = state_ >= 0 ? NormalizedTime() : 0.0f;
  return info;
}

float Animator::GetClipLength(std::string_view clipName) const {
  const AnimationClip* clip = controller_ ? controller_->FindClip(clipName) : nullptr;
  return clip ? clip->length : 0.0f;
}

// ---- transitions ----

bool Animator::ConditionsHold(const AnimatorController::Transition& t) const {
  // All conditions must hold; a transition without conditions passes.
  for (const auto& c : t.conditions) {
    const Value& v = values_[static_cast<std::size_t>(c.parameter)];
    const AnimatorParameterType type = controller_->parameters[static_cast<std::size_t>(c.parameter)].type;
    const float number = type == AnimatorParameterType::Int ? static_cast<float>(v.i) : v.f;
    bool ok = false;
    switch (c.mode) {
      case AnimatorConditionMode::If: ok = v.b; break;
      case AnimatorConditionMode::IfNot: ok = !v.b; break;
      case AnimatorConditionMode::Greater: ok = number > c.threshold; break;
      case AnimatorConditionMode::Less: ok = number < c.threshold; break;
      case AnimatorConditionMode::Equals: ok = v.i == static_cast<int>(c.threshold); break;
      case AnimatorConditionMode::NotEqual: ok = v.i != static_cast<int>(c.threshold); break;
    }
    if (!ok) return false;
  }
  return true;
}

// Subtracting the exit time before the floor counts how often it has been passed. With exit time
// 0.25, moving from 1.2 to 1.3 gives floor(1.05) = 1 against floor(0.95) = 0, so it is reached;
// from 1.3 to 1.4 both give 1, so it is not. The equality test adds the case of starting exactly
// on the exit time.
bool Animator::ExitTimeReached(const AnimatorController::Transition& t, float previousNormalized) const {
  const float length = StateLength();
  // The slack is in seconds, so it is divided by the length to match normalized time.
  const float now = NormalizedTime() + (length > 0 ? kTimeSlack / length : 0.0f);
  if (now < t.exitTime) return false;
  if (t.exitTime >= 1) return true;  // once the clip has played through, until the conditions allow
  // An exit time inside the clip comes round once per cycle.
  return std::floor(now - t.exitTime) != std::floor(previousNormalized - t.exitTime) || previousNormalized == t.exitTime;
}

bool Animator::TryTransitions(bool withExitTimes, float previousNormalized) {
  const auto consider = [&](int index) {
    const auto& t = controller_->transitions[static_cast<std::size_t>(index)];
    if (t.hasExitTime && (!withExitTimes || !ExitTimeReached(t, previousNormalized))) return false;
    // Without this, an any-state transition whose condition stays true would restart its own
    // target on every update.
    if (t.from == AnimatorController::kAnyState && t.to == state_ && !t.canTransitionToSelf) return false;
    if (!ConditionsHold(t)) return false;
    // Triggers are cleared only once the transition is certain, so one that fails on another
    // condition leaves them set for later.
    for (const auto& c : t.conditions) {
      if (controller_->parameters[static_cast<std::size_t>(c.parameter)].type == AnimatorParameterType::Trigger) {
        values_[static_cast<std::size_t>(c.parameter)].b = false;
      }
    }
    Enter(t.to, 0);
    return true;
  };
  // Any-state transitions take precedence over the current state's own, and the first that passes
  // ends the search.
  for (int i : controller_->anyStateTransitions()) {
    if (consider(i)) return true;
  }
  for (int i : controller_->transitionsFrom(state_)) {
    if (consider(i)) return true;
  }
  return false;
}

// ---- the update ----

bool Animator::StillHere(std::uint64_t epoch) const { return epoch_ == epoch && isActiveAndEnabled(); }

void Animator::Advance(float frameSeconds) {
  if (!controller_ || !isActiveAndEnabled()) return;
  // Handlers may destroy this animator, so after each call out self is tested before a member is
  // read.
  Ref<Animator> self(this);
  if (state_ < 0) Enter(controller_->defaultState, 0);

  bool took = TryTransitions(false, NormalizedTime());
  // Taken after the first transition pass, so that the animator's own Enter does not look like an
  // interruption.
  const std::uint64_t epoch = epoch_;
  const float previousNormalized = NormalizedTime();
  const float step = frameSeconds * speed * controller_->states[static_cast<std::size_t>(state_)].speed;
  const float from = stateTime_;
  stateTime_ = std::max(0.0f, stateTime_ + step);
  // The flag is copied and cleared before outside code runs, because a handler that calls Play
  // sets it again for the next update.
  const bool includeStart = includeStart_;
  includeStart_ = false;
  // The pose first, then the events: an event at the end of a clip sees (and may hide) the final pose.
  ApplyTracks(epoch);
  if (!self || !StillHere(epoch)) return;
  // Playing backwards fires no events. A step of zero still fires those at the start of a state
  // just entered.
  if (step >= 0) FireEvents(from, stateTime_, includeStart, epoch);
  if (!self || !StillHere(epoch)) return;
  // Exit times are tested against the clock after it has moved, and only if the first pass took
  // nothing, so these two passes take at most one transition per update.
  if (!took) took = TryTransitions(true, previousNormalized);
  (void)took;
}

void Animator::FireEvents(float from, float to, bool includeStart, std::uint64_t epoch) {
  const auto& clip = controller_->states[static_cast<std::size_t>(state_)].clip;
  if (!clip || clip->events.empty()) return;
  const Ref<Animator> self(this);
  // The window excludes its start and includes its end, both shifted by the slack, so successive
  // updates neither miss nor repeat an event. If a frame ends at 0.599995, an event at 0.6 fires
  // then; the next frame starts from 0.599995 and skips it, as 0.6 is not above 0.600005.
  const auto due = [&](float at) {
    return (at > from + kTimeSlack || (includeStart && at >= from - kTimeSlack)) && at <= to + kTimeSlack;
  };
  // Copies: a handler may replace the controller.
  const std::shared_ptr<const AnimationClip> keep = clip;
  // The clock of a clip that does not loop runs on past its end, so forward play passes each event
  // once. Zero-length clips come here too, which avoids dividing by zero below.
  if (!keep->loop || keep->length <= 0) {
    for (const AnimationEvent& e : keep->events) {
      if (!due(e.time)) continue;
      Fire(e);
      if (!self || !StillHere(epoch)) return;
    }
    return;
  }
  const float len = keep->length;
  // Each cycle the step touches is checked. With length 1 and a step from 0.9 to 2.1, cycles 0 to
  // 2 place an event of time 0.2 at 0.2, 1.2 and 2.2, and only 1.2 is due.
  const int first = static_cast<int>(std::floor(from / len));
  const int last = std::min(static_cast<int>(std::floor((to + kTimeSlack) / len)), first + kMaxCyclesPerUpdate);
  for (int cycle = first; cycle <= last; ++cycle) {
    for (const AnimationEvent& e : keep->events) {
      const float at = static_cast<float>(cycle) * len + e.time;
      if (!due(at)) continue;
      Fire(e);
      if (!self || !StillHere(epoch)) return;
    }
  }
}

void Animator::Fire(const AnimationEvent& e) {
  // Receivers are collected before the first call because a handler may change the component list;
  // each Ref is then tested again in case an earlier handler destroyed its component.
  std::vector<Ref<Component>> receivers;
  for (const auto& c : gameObject().components()) {
    if (!c->IsDestroyPending() && c->HasOperation(e.functionName)) receivers.emplace_back(c.get());
  }
  if (receivers.empty()) {
    Log::Error("Animation event '{}' on '{}' has no receiver", e.functionName, gameObject().name);
    return;
  }
  for (const Ref<Component>& r : receivers) {
    if (Component* c = r.Get()) Runtime::Guarded("Animation event", c, [&] { c->CallOperation(e.functionName, e.arg); });
  }
}

void Animator::ApplyTracks(std::uint64_t epoch) {
  const auto& clip = controller_->states[static_cast<std::size_t>(state_)].clip;
  if (!clip || clip->tracks.empty()) return;
  // Shares ownership of the clip, since a setter may lead to the controller being replaced while
  // the loop still reads the tracks.
  const std::shared_ptr<const AnimationClip> keep = clip;
  const float len = keep->length;
  float t = stateTime_;
  // A loop wraps, so 2.5 seconds into a clip of 1 second samples 0.5, and exactly 1 samples the
  // start. Other clips hold their final pose.
  if (len > 0) t = keep->loop ? std::fmod(stateTime_, len) : std::min(stateTime_, len);
  const Ref<Animator> self(this);
  for (const PropertyTrack& track : keep->tracks) {
    // The path is looked up on every update, so a child added later is picked up; while it is
    // absent, its track is skipped.
    Transform* target = track.path.empty() ? &transform() : transform().Find(track.path);
    if (!target) continue;
    track.property->apply(target->gameObject(), track.Evaluate(t), track.component);
    // An "active" track can switch off the animator's own object, in which case the remaining
    // tracks are not applied.
    if (!self || !StillHere(epoch)) return;
  }
}
