/*
 * Holds layer names, the collision matrix and the physics defaults in two copies: Loaded, which
 * Parse replaces, and Live, which the lookups read and SetLayersCollide changes. Parse fills a
 * local Settings and stores it only at the end, so a fault throws and leaves both copies as they
 * were. ResetLive then copies Loaded over Live, which drops run-time changes. Resets and matrix
 * changes raise a version number that callers can compare.
 */
#include "platform/physics/LayerMask.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/content/JsonText.h"

namespace {
struct Settings {
  std::array<std::string, LayerMask::kLayerCount> names{};
  // One word per layer: bit b of meets[a] tells whether layers a and b collide. SetPair writes
  // both directions, which keeps the matrix symmetric.
  std::array<std::uint32_t, LayerMask::kLayerCount> meets{};
  Vector3 gravity{0, -9.81f, 0};
  bool queriesHitTriggers = true;

  Settings() {
    names[0] = "Default";
    names[1] = "TransparentFX";
    names[2] = "Ignore Raycast";
    names[4] = "Water";
    names[5] = "UI";
    meets.fill(0xffffffffu);
  }
};

// A function-local static is built on first use, so the settings are ready even for a caller that
// runs during static initialisation.
Settings& Loaded() {
  static Settings s;
  return s;
}
Settings& Live() {
  static Settings s;
  return s;
}
std::uint64_t g_matrixVersion = 1;

bool ValidLayer(int l) { return l >= 0 && l < LayerMask::kLayerCount; }

// Being noreturn, this lets LayerByName end on a call to it without returning a value.
[[noreturn]] void Fail(const std::string& source, const std::string& field, const std::string& what) {
  throw std::runtime_error(source + ": field '" + field + "': " + what);
}

int LayerByName(const Settings& s, const std::string& name, const std::string& source, const std::string& field) {
  for (int i = 0; i < LayerMask::kLayerCount; ++i) {
    if (s.names[static_cast<std::size_t>(i)] == name) return i;
  }
  Fail(source, field, "unknown layer '" + name + "'");
}

void SetPair(Settings& s, int a, int b, bool collide) {
  const auto ua = static_cast<std::size_t>(a), ub = static_cast<std::size_t>(b);
  if (collide) {
    s.meets[ua] |= 1u << b;
    s.meets[ub] |= 1u << a;
  } else {
    s.meets[ua] &= ~(1u << b);
    s.meets[ub] &= ~(1u << a);
  }
}
}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
  // Layers without a name hold an empty string, so an empty query would otherwise match the first
  // of them.
  if (name.empty()) return -1;
  const Settings& s = Live();
  for (int i = 0; i < kLayerCount; ++i) {
    if (s.names[static_cast<std::size_t>(i)] == name) return i;
  }
  return -1;
}

std::string LayerMask::LayerToName(int layer) {
  return ValidLayer(layer) ? Live().names[static_cast<std::size_t>(layer)] : std::string();
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  int mask = 0;
  for (std::string_view n : names) {
    const int l = NameToLayer(n);
    // Shifting an unsigned 1 keeps layer 31 well defined. With the built-in names, "Default" and
    // "Water" give 1 | 16 = 17.
    if (l >= 0) mask |= static_cast<int>(1u << l);
  }
  return mask;
}

void PhysicsSettings::Load(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error(path + ": cannot be read");
  std::stringstream text;
  text << in.rdbuf();
  Parse(text.str(), path);
}

void PhysicsSettings::Parse(std::string_view text, const std::string& source) {
  const nlohmann::json j = ParseContentJson(text, source);
  if (!j.is_object()) Fail(source, "(root)", "expected an object");
  Settings s;
  // Drops the built-in names, so only those in the text count. The all-colliding matrix, the
  // gravity and the trigger default stay in force where the text says nothing.
  s.names.fill(std::string());
  // Layers must be read first, because "ignore" and "meetsOnly" look their names up in this same
  // Settings.
  if (auto it = j.find("layers"); it != j.end()) {
    if (!it->is_object()) Fail(source, "layers", "expected an object of index to name");
    for (const auto& [key, value] : it->items()) {
      int index = -1;
      try {
        std::size_t used = 0;
        index = std::stoi(key, &used);
        // stoi stops at the first character that is not part of the number: "3x" reads as 3 with
        // used = 1, short of the key's length 2, and is refused. Text that is no number, or too
        // large for an int, throws and ends up as -1 too.
        if (used != key.size()) index = -1;
      } catch (const std::exception&) {
        index = -1;
      }
      if (!ValidLayer(index)) Fail(source, "layers." + key, "the index must be 0 to 31");
      if (!value.is_string()) Fail(source, "layers." + key, "expected a name");
      s.names[static_cast<std::size_t>(index)] = value.get<std::string>();
    }
  }
  if (auto it = j.find("ignore"); it != j.end()) {
    if (!it->is_array()) Fail(source, "ignore", "expected a list of layer pairs");
    for (std::size_t i = 0; i < it->size(); ++i) {
      const auto& pair = (*it)[i];
      const std::string field = "ignore[" + std::to_string(i) + "]";
      if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string()) {
        Fail(source, field, "expected two layer names");
      }
      SetPair(s, LayerByName(s, pair[0].get<std::string>(), source, field),
              LayerByName(s, pair[1].get<std::string>(), source, field), false);
    }
  }
  if (auto it = j.find("meetsOnly"); it != j.end()) {
    if (!it->is_object()) Fail(source, "meetsOnly", "expected an object of layer to list of layers");
    for (const auto& [key, value] : it->items()) {
      const std::string field = "meetsOnly." + key;
      const int layer = LayerByName(s, key, source, field);
      if (!value.is_array()) Fail(source, field, "expected a list of layer names");
      std::uint32_t keep = 0;
      for (const auto& other : value) {
        if (!other.is_string()) Fail(source, field, "expected a list of layer names");
        keep |= 1u << LayerByName(s, other.get<std::string>(), source, field);
      }
      // Clears the pair with each layer that is not listed. Listed layers are not switched on
      // again, so an earlier "ignore" entry or another layer's "meetsOnly" still holds. If layer 8
      // lists only layer 0, keep is 1 and its pairs with 1 to 31 go, the one with itself included.
      for (int o = 0; o < LayerMask::kLayerCount; ++o) {
        if (!(keep & (1u << o))) SetPair(s, layer, o, false);
      }
    }
  }
  if (auto it = j.find("gravity"); it != j.end()) {
    if (!it->is_array() || it->size() != 3 || !IsFloat((*it)[0]) || !IsFloat((*it)[1]) || !IsFloat((*it)[2])) {
      Fail(source, "gravity", "expected three numbers");
    }
    s.gravity = {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
  }
  if (auto it = j.find("queriesHitTriggers"); it != j.end()) {
    if (!it->is_boolean()) Fail(source, "queriesHitTriggers", "expected true or false");
    s.queriesHitTriggers = it->get<bool>();
  }
  Loaded() = s;
  ResetLive();
}

void PhysicsSettings::ResetLive() {
  Live() = Loaded();
  // Rises even when the matrix comes out the same, whereas SetLayersCollide raises it only for a
  // real change.
  ++g_matrixVersion;
}

bool PhysicsSettings::LayersCollide(int a, int b) {
  // An index outside 0 to 31 would overrun the array or the shift, so it counts as not colliding.
  if (!ValidLayer(a) || !ValidLayer(b)) return false;
  return (Live().meets[static_cast<std::size_t>(a)] >> b) & 1u;
}

void PhysicsSettings::SetLayersCollide(int a, int b, bool collide) {
  if (!ValidLayer(a) || !ValidLayer(b)) return;
  // Asking for the state already in force returns here, so the version stays put and callers that
  // compare it see no change.
  if (LayersCollide(a, b) == collide) return;
  SetPair(Live(), a, b, collide);
  ++g_matrixVersion;
}

std::uint64_t PhysicsSettings::matrixVersion() { return g_matrixVersion; }
// Read from the live copy, though SetLayersCollide touches only the matrix, so gravity and the
// trigger default change only through a reset.
Vector3 PhysicsSettings::defaultGravity() { return Live().gravity; }
bool PhysicsSettings::defaultQueriesHitTriggers() { return Live().queriesHitTriggers; }
