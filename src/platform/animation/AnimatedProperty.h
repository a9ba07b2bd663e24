#pragma once
// What clip tracks can animate. The animator itself knows the transform (local position, rotation and
// scale), activation and the enabled flag of components; every other property is registered by the
// subsystem that owns it, so the animator needs nothing of theirs. For example the UI registers
//
//   AnimatedProperties::Register({"alpha", true, ParseNumberKey,
//       [](GameObject& go, const AnimatedValue& v, const std::string&) { ... set the graphic's alpha ... }});
//
// Names are unique; registering one twice is a start-up error.
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

class GameObject;

/// A key's value: up to four numbers (a number in x, a vector in x y z, a colour in x y z w as r g b a),
/// or an asset looked up when the clip is read (a sprite).
struct AnimatedValue {
  float x = 0, y = 0, z = 0, w = 0;
  std::shared_ptr<const void> asset;

  static AnimatedValue Lerp(const AnimatedValue& a, const AnimatedValue& b, float t);
};

struct AnimatedPropertyType {
  std::string name;
  /// Whether values blend between keys; flags and assets always switch at each key.
  bool blends = true;
  /// Reads a key's value; throws std::invalid_argument saying what is wrong with it.
  std::function<AnimatedValue(const nlohmann::json& value)> parse;
  /// Sets the value on the track's object. `component` is the track's component type name ("" when it
  /// names none); properties that act on one component of several use it.
  std::function<void(GameObject& target, const AnimatedValue& value, const std::string& component)> apply;
};

class AnimatedProperties {
 public:
  /// Throws std::logic_error when the name is taken.
  static void Register(AnimatedPropertyType type);
  /// nullptr when no subsystem registered that name.
  static const AnimatedPropertyType* Find(std::string_view name);
  /// Every registered name, sorted, for error messages.
  static std::string Names();
};

/// Key readers for the common kinds.
AnimatedValue ParseNumberKey(const nlohmann::json& value);
AnimatedValue ParseFlagKey(const nlohmann::json& value);  // true/false or a number (on from 0.5)
/// [x, y] or [x, y, z]; z defaults to `missingZ`.
AnimatedValue ParseVectorKey(const nlohmann::json& value, float missingZ);
