/*
 * Keeps the registry of properties that clip tracks can key, and fills in the ones the animator
 * itself supplies. Each entry pairs a parser, which turns a key's JSON into an AnimatedValue when
 * a clip is read, with a setter that writes a value to a GameObject during playback. The shared
 * parsers report a bad value by throwing std::invalid_argument without a position. The built-in
 * entries are added during static initialisation, so they are there before a clip is read in main.
 */
#include "platform/animation/AnimatedProperty.h"

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/content/JsonText.h"
#include "platform/content/TypeRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace {
std::map<std::string, AnimatedPropertyType, std::less<>>& Table() {
  // A function-local static is built on first use, so static initialisers in other source files
  // can register in whatever order they run.
  static std::map<std::string, AnimatedPropertyType, std::less<>> table;
  return table;
}
}  // namespace

// Only the four numbers blend; the result's asset stays null. The fraction is not clamped, so the
// caller keeps it within 0 to 1.
AnimatedValue AnimatedValue::Lerp(const AnimatedValue& a, const AnimatedValue& b, float t) {
  AnimatedValue out;
  out.x = a.x + (b.x - a.x) * t;
  out.y = a.y + (b.y - a.y) * t;
  out.z = a.z + (b.z - a.z) * t;
  out.w = a.w + (b.w - a.w) * t;
  return out;
}

void AnimatedProperties::Register(AnimatedPropertyType type) {
  auto& table = Table();
  if (table.count(type.name)) throw std::logic_error("the animated property '" + type.name + "' is registered twice");
  // The key needs its own copy because the next statement moves the whole type, name included,
  // into the entry.
  std::string name = type.name;
  table.emplace(std::move(name), std::move(type));
}

// The pointer stays valid as the table grows, since map nodes do not move and entries are not
// erased. PropertyTrack relies on this by storing it.
const AnimatedPropertyType* AnimatedProperties::Find(std::string_view name) {
  const auto& table = Table();
  const auto it = table.find(name);
  return it == table.end() ? nullptr : &it->second;
}

std::string AnimatedProperties::Names() {
  std::string out;
  for (const auto& [name, type] : Table()) out += (out.empty() ? "" : ", ") + name;
  return out;
}

AnimatedValue ParseNumberKey(const nlohmann::json& value) {
  if (!IsFloat(value)) throw std::invalid_argument("expected a number");
  AnimatedValue v;
  v.x = value.get<float>();
  return v;
}

// The result is exactly 0 or 1 in x: 0.5 reads as on and 0.49 as off. The flag setters test x
// against 0.5 in the same way.
AnimatedValue ParseFlagKey(const nlohmann::json& value) {
  AnimatedValue v;
  if (value.is_boolean()) v.x = value.get<bool>() ? 1.0f : 0.0f;
  else if (value.is_number()) v.x = value.get<double>() >= 0.5 ? 1.0f : 0.0f;
  else throw std::invalid_argument("expected true or false");
  return v;
}

// With missingZ 1, [2, 3] becomes (2, 3, 1).
AnimatedValue ParseVectorKey(const nlohmann::json& value, float missingZ) {
  if (!value.is_array() || value.size() < 2 || value.size() > 3) throw std::invalid_argument("expected [x, y] or [x, y, z]");
  for (const auto& n : value) {
    if (!IsFloat(n)) throw std::invalid_argument("expected numbers in [x, y, z]");
  }
  AnimatedValue v;
  v.x = value[0].get<float>();
  v.y = value[1].get<float>();
  v.z = value.size() == 3 ? value[2].get<float>() : missingZ;
  return v;
}

// ---- what the animator itself animates: transforms, activation, enabled flags ----

namespace {
Vector3 AsVector(const AnimatedValue& v) { return {v.x, v.y, v.z}; }

// The constant exists so that its initialiser runs the registrations before main.
const bool kTransformProperties = [] {
  AnimatedProperties::Register({"localPosition", true, [](const nlohmann::json& j) { return ParseVectorKey(j, 0); },
                                [](GameObject& go, const AnimatedValue& v, const std::string&) {
                                  // Writing only on a difference spares the transform a set on
                                  // each frame in which the value is held.
                                  if (go.transform().localPosition() != AsVector(v)) go.transform().SetLocalPosition(AsVector(v));
                                }});
  // A missing z means 1 here, because 0 would flatten the object.
  AnimatedProperties::Register({"localScale", true, [](const nlohmann::json& j) { return ParseVectorKey(j, 1); },
                                [](GameObject& go, const AnimatedValue& v, const std::string&) {
                                  if (go.transform().localScale() != AsVector(v)) go.transform().SetLocalScale(AsVector(v));
                                }});
  // Euler angles in degrees, blended angle by angle, so a key of 360 turns a whole way round.
  AnimatedProperties::Register({"localRotation", true, [](const nlohmann::json& j) {
                                  if (IsFloat(j)) {  // a number alone turns about y, as seen from above
                                    AnimatedValue v;
                                    v.y = j.get<float>();
                                    return v;
                                  }
                                  return ParseVectorKey(j, 0);
                                },
                                [](GameObject& go, const AnimatedValue& v, const std::string&) {
                                  const Quaternion q = Quaternion::Euler(v.x, v.y, v.z);
                                  const Quaternion now = go.transform().localRotation();
                                  // The comparison is exact, component by component. A quaternion
                                  // and its negation are the same turn but count as different
                                  // here, which costs only a redundant set.
                                  if (now.x != q.x || now.y != q.y || now.z != q.z || now.w != q.w) go.transform().SetLocalRotation(q);
                                }});
  AnimatedProperties::Register({"active", false, ParseFlagKey, [](GameObject& go, const AnimatedValue& v, const std::string&) {
                                  go.SetActive(v.x >= 0.5f);
                                }});
  // The enabled flag of the track's component (its type name in "component").
  AnimatedProperties::Register({"enabled", false, ParseFlagKey,
                                [](GameObject& go, const AnimatedValue& v, const std::string& component) {
                                  const ComponentType* type = TypeRegistry::Find(component);
                                  if (!type) return;
                                  for (const auto& c : go.components()) {
                                    // There is no break, so every component of that type on the
                                    // object is switched, not just the first.
                                    if (TypeRegistry::Of(*c) == type) c->SetEnabled(v.x >= 0.5f);
                                  }
                                }});
  return true;
}();
}  // namespace
