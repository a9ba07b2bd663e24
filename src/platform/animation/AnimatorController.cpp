/*
 * Turns a controller description in JSON into a checked state machine whose transitions refer to
 * states and parameters by index. Parsing runs in a fixed order, parameters and clips, then
 * states, then the default state and the transitions, because the later stages look up names that
 * the earlier ones put into the controller. Finish then checks the indices and sorts the
 * transitions into one any-state list and one list per state. A bad field ends the load through
 * Reader's Fail, so no half-built controller is returned.
 */
#include "platform/animation/AnimatorController.h"

#include "platform/animation/AnimationJson.h"
#include "platform/content/JsonText.h"

using animation_json::json;
using animation_json::Reader;

namespace {
// Stands in "from" for any state. FromJson turns it into kAnyState and refuses it as a state's
// name, since a transition from such a state could not be told apart.
constexpr const char* kAnyStateName = "AnyState";

struct ModeName {
  const char* name;
  AnimatorConditionMode mode;
};
// Spellings must match exactly, including case. A new mode needs an entry here, a case in ModeFits
// and its name in FromJson's error text; FromJson also demands a threshold for every mode but If
// and IfNot.
constexpr ModeName kModes[] = {
    {"If", AnimatorConditionMode::If},           {"IfNot", AnimatorConditionMode::IfNot},
    {"Greater", AnimatorConditionMode::Greater}, {"Less", AnimatorConditionMode::Less},
    {"Equals", AnimatorConditionMode::Equals},   {"NotEqual", AnimatorConditionMode::NotEqual},
};

// Gives the spelling used in files, for error messages, so these words have to agree with the ones
// FromJson compares "type" with.
const char* TypeName(AnimatorParameterType t) {
  switch (t) {
    case AnimatorParameterType::Trigger: return "trigger";
    case AnimatorParameterType::Bool: return "bool";
    case AnimatorParameterType::Int: return "int";
    case AnimatorParameterType::Float: return "float";
  }
  return "?";
}

// Keeps a condition from testing a value its parameter does not have; FromJson refuses the file
// when this returns false.
bool ModeFits(AnimatorConditionMode m, AnimatorParameterType t) {
  switch (m) {
    case AnimatorConditionMode::If:
      return t == AnimatorParameterType::Trigger || t == AnimatorParameterType::Bool;
    case AnimatorConditionMode::IfNot:
      // A trigger can be tested only for being set, so IfNot on one is refused.
      return t == AnimatorParameterType::Bool;
    case AnimatorConditionMode::Greater:
    case AnimatorConditionMode::Less:
      return t == AnimatorParameterType::Int || t == AnimatorParameterType::Float;
    case AnimatorConditionMode::Equals:
    case AnimatorConditionMode::NotEqual:
      // Floats are left out because exact equality on computed values is unreliable; a float
      // condition uses Greater or Less.
      return t == AnimatorParameterType::Int;
  }
  return false;
}
}  // namespace

// The first match wins. FromJson also uses the -1 as "not declared yet" when it looks for
// duplicates.
int AnimatorController::FindParameter(std::string_view n) const {
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    if (parameters[i].name == n) return static_cast<int>(i);
  }
  return -1;
}

// The -1 for "not found" equals kAnyState, so a caller has to test the result before using it as a
// transition's `from`; otherwise an unknown name would turn into "any state".
int AnimatorController::FindState(std::string_view n) const {
  for (std::size_t i = 0; i < states.size(); ++i) {
    if (states[i].name == n) return static_cast<int>(i);
  }
  return -1;
}

// The pointer is borrowed from the shared clip, so it lasts only while something still owns that
// clip. Null entries in the list are skipped.
const AnimationClip* AnimatorController::FindClip(std::string_view n) const {
  for (const auto& c : clips) {
    if (c && c->name == n) return c.get();
  }
  return nullptr;
}

// Both lists are rebuilt from nothing, so this can run again after a change. With three states and
// the transitions AnyState to 2, 0 to 1 and 0 to 2, anyState_ becomes {0} and fromState_[0]
// becomes {1, 2}. The lists hold positions in `transitions`, so they are out of date after that
// vector or the states change, until the next call.
void AnimatorController::Finish() {
  const Reader r(name);
  if (states.empty()) r.Fail("states", "needs at least one state");
  if (defaultState < 0 || defaultState >= static_cast<int>(states.size())) r.Fail("defaultState", "no such state");
  anyState_.clear();
  // One list per state, empty ones included, so transitionsFrom can index with any valid state.
  fromState_.assign(states.size(), {});
  for (std::size_t i = 0; i < transitions.size(); ++i) {
    const Transition& t = transitions[i];
    const std::string f = Reader::Index("transitions", i);
    if (t.to < 0 || t.to >= static_cast<int>(states.size())) r.Fail(f + ".to", "no such state");
    // kAnyState is -1 and would fail the range test, so it is let through first.
    if (t.from != kAnyState && (t.from < 0 || t.from >= static_cast<int>(states.size()))) r.Fail(f + ".from", "no such state");
    for (const Condition& c : t.conditions) {
      if (c.parameter < 0 || c.parameter >= static_cast<int>(parameters.size())) r.Fail(f + ".conditions", "no such parameter");
    }
    // With neither, nothing would say when the transition is due.
    if (t.conditions.empty() && !t.hasExitTime) r.Fail(f, "needs a condition or an exit time");
    // Going through `i` in rising order keeps file order inside each list, and that order is the
    // priority.
    if (t.from == kAnyState) anyState_.push_back(static_cast<int>(i));
    else fromState_[static_cast<std::size_t>(t.from)].push_back(static_cast<int>(i));
  }
}

std::shared_ptr<AnimatorController> AnimatorController::FromJson(std::string_view text, const std::string& fileName) {
  return FromJson(ParseContentJson(text, fileName), fileName);
}

std::shared_ptr<AnimatorController> AnimatorController::FromJson(const json& j, const std::string& fileName) {
  const Reader r(fileName);
  r.ExpectObject(j, "");
  r.OnlyKeys(j, "", {"parameters", "clips", "states", "defaultState", "transitions"});
  auto c = std::make_shared<AnimatorController>();
  // Finish builds its Reader from this name, so its errors can point at the file too.
  c->name = fileName;

  if (auto it = j.find("parameters"); it != j.end()) {
    for (std::size_t i = 0; i < r.Array(*it, "parameters").size(); ++i) {
      const json& p = (*it)[i];
      const std::string f = Reader::Index("parameters", i);
      r.ExpectObject(p, f);
      r.OnlyKeys(p, f, {"name", "type", "default"});
      Parameter param;
      param.name = r.String(r.Required(p, "name", f), f + ".name");
      // Conditions find parameters by name and take the first match, so a second one of the same
      // name could never be reached.
      if (c->FindParameter(param.name) >= 0) r.Fail(f + ".name", "'" + param.name + "' is declared twice");
      const std::string type = r.String(r.Required(p, "type", f), f + ".type");
      if (type == "trigger") param.type = AnimatorParameterType::Trigger;
      else if (type == "bool") param.type = AnimatorParameterType::Bool;
      else if (type == "int") param.type = AnimatorParameterType::Int;
      else if (type == "float") param.type = AnimatorParameterType::Float;
      else r.Fail(f + ".type", "'" + type + "' is not one of trigger, bool, int, float");
      if (auto d = p.find("default"); d != p.end()) {
        const std::string df = f + ".default";
        switch (param.type) {
          // Fail throws, so this case does not run on into the next.
          case AnimatorParameterType::Trigger: r.Fail(df, "a trigger has no default");
          case AnimatorParameterType::Bool: param.defaultBool = r.Bool(*d, df); break;
          case AnimatorParameterType::Int: param.defaultInt = r.Integer(*d, df); break;
          case AnimatorParameterType::Float: param.defaultFloat = r.Number(*d, df); break;
        }
      }
      c->parameters.push_back(std::move(param));
    }
  }

  if (auto it = j.find("clips"); it != j.end()) {
    r.ExpectObject(*it, "clips");
    for (auto clip = it->begin(); clip != it->end(); ++clip) {
      c->clips.push_back(std::make_shared<const AnimationClip>(
          AnimationClip::FromJson(clip.value(), clip.key(), fileName, "clips." + clip.key())));
    }
  }

  // The only top-level key that must be present; the others may be left out.
  const json& states = r.Array(r.Required(j, "states", ""), "states");
  if (states.empty()) r.Fail("states", "needs at least one state");
  for (std::size_t i = 0; i < states.size(); ++i) {
    const json& s = states[i];
    const std::string f = Reader::Index("states", i);
    r.ExpectObject(s, f);
    r.OnlyKeys(s, f, {"name", "clip", "speed"});
    State state;
    state.name = r.String(r.Required(s, "name", f), f + ".name");
    if (state.name == kAnyStateName) r.Fail(f + ".name", "'AnyState' is reserved for transitions from any state");
    if (c->FindState(state.name) >= 0) r.Fail(f + ".name", "'" + state.name + "' is declared twice");
    state.speed = r.NumberOr(s, "speed", f, 1);
    if (auto clip = s.find("clip"); clip != s.end()) {
      if (clip->is_string()) {
        const std::string clipName = clip->get<std::string>();
        // By now c->clips also holds the clips that earlier states gave inline, so they are
        // searched as well.
        for (const auto& known : c->clips) {
          if (known->name == clipName) state.clip = known;
        }
        if (!state.clip) r.Fail(f + ".clip", "no clip named '" + clipName + "' in \"clips\"");
      } else {
        // The state's name is passed where a listed clip passes its key, and the clip joins
        // c->clips so that FindClip covers it.
        auto inline_ = std::make_shared<const AnimationClip>(AnimationClip::FromJson(*clip, state.name, fileName, f + ".clip"));
        c->clips.push_back(inline_);
        state.clip = inline_;
      }
    }
    c->states.push_back(std::move(state));
  }

  // Without this key defaultState stays 0, the first state in the file.
  if (auto it = j.find("defaultState"); it != j.end()) {
    const std::string n = r.String(*it, "defaultState");
    c->defaultState = c->FindState(n);
    if (c->defaultState < 0) r.Fail("defaultState", "no state named '" + n + "'");
  }

  if (auto it = j.find("transitions"); it != j.end()) {
    for (std::size_t i = 0; i < r.Array(*it, "transitions").size(); ++i) {
      const json& t = (*it)[i];
      const std::string f = Reader::Index("transitions", i);
      r.ExpectObject(t, f);
      r.OnlyKeys(t, f, {"from", "to", "conditions", "exitTime", "canTransitionToSelf"});
      Transition tr;
      const std::string from = r.String(r.Required(t, "from", f), f + ".from");
      if (from == kAnyStateName) {
        tr.from = kAnyState;
      } else {
        // All states are already in, so a transition may name them whatever their order in the
        // file.
        tr.from = c->FindState(from);
        if (tr.from < 0) r.Fail(f + ".from", "no state named '" + from + "'");
      }
      const std::string to = r.String(r.Required(t, "to", f), f + ".to");
      tr.to = c->FindState(to);
      if (tr.to < 0) r.Fail(f + ".to", "no state named '" + to + "'");
      if (auto e = t.find("exitTime"); e != t.end()) {
        // A separate flag is needed because 0 is a valid exit time. The value is a fraction of the
        // clip: 0.5 on a 0.6 s clip is 0.3 s in. There is no upper limit.
        tr.hasExitTime = true;
        tr.exitTime = r.Number(*e, f + ".exitTime");
        if (tr.exitTime < 0) r.Fail(f + ".exitTime", "must not be negative");
      }
      tr.canTransitionToSelf = r.BoolOr(t, "canTransitionToSelf", f, true);
      if (auto conds = t.find("conditions"); conds != t.end()) {
        const std::string cf = f + ".conditions";
        for (std::size_t k = 0; k < r.Array(*conds, cf).size(); ++k) {
          const json& cj = (*conds)[k];
          const std::string one = Reader::Index(cf, k);
          r.ExpectObject(cj, one);
          r.OnlyKeys(cj, one, {"parameter", "mode", "threshold"});
          Condition cond;
          const std::string pname = r.String(r.Required(cj, "parameter", one), one + ".parameter");
          cond.parameter = c->FindParameter(pname);
          if (cond.parameter < 0) r.Fail(one + ".parameter", "no parameter named '" + pname + "'");
          const std::string mode = r.String(r.Required(cj, "mode", one), one + ".mode");
          bool known = false;
          for (const ModeName& m : kModes) {
            if (mode == m.name) {
              cond.mode = m.mode;
              known = true;
            }
          }
          if (!known) r.Fail(one + ".mode", "'" + mode + "' is not one of If, IfNot, Greater, Less, Equals, NotEqual");
          const AnimatorParameterType type = c->parameters[static_cast<std::size_t>(cond.parameter)].type;
          if (!ModeFits(cond.mode, type)) {
            r.Fail(one + ".mode", fmt::format("'{}' does not apply to the {} parameter '{}'", mode, TypeName(type), pname));
          }
          const bool needsThreshold = cond.mode != AnimatorConditionMode::If && cond.mode != AnimatorConditionMode::IfNot;
          if (needsThreshold) cond.threshold = r.Number(r.Required(cj, "threshold", one), one + ".threshold");
          else if (cj.contains("threshold")) r.Fail(one + ".threshold", "'" + mode + "' takes no threshold");
          tr.conditions.push_back(cond);
        }
      }
      if (tr.conditions.empty() && !tr.hasExitTime) r.Fail(f, "needs a condition or an exit time");
      c->transitions.push_back(std::move(tr));
    }
  }
  // Has to come last, once states and transitions are final; without it transitionsFrom would
  // index an empty list.
  c->Finish();
  return c;
}
