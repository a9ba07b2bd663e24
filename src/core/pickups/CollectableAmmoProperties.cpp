/*
 * Parses the ammunition-drop asset and tracks which setting's chance table is in use. The loader
 * registered at the end calls FromJson, which checks entries as it reads and throws on the first
 * bad one, so no partly filled object is returned. Nothing is selected after loading:
 * UpdateProperties must succeed before RequireCurrent returns a table. PrefOf works without a
 * selection.
 */
#include "core/pickups/CollectableAmmoProperties.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/content/Assets.h"
#include "platform/content/ContentLoader.h"
#include "platform/core/GameObject.h"

namespace Brimvault {
namespace {
[[noreturn]] void Fail(const std::string& where, const std::string& what) { throw std::runtime_error(where + ": " + what); }

// Returns a reference into j, so j must outlive it. It also rejects a non-object, which lets
// FromJson pass the same element to NumberField afterwards.
const Json& Member(const Json& j, const std::string& where, const char* key) {
  if (!j.is_object() || !j.contains(key)) Fail(where, fmt::format("'{}' is missing", key));
  return j.at(key);
}

template <class E> E EnumField(const Json& j, const std::string& where) {
  if (!j.is_string()) Fail(where, "expected a name");
  const auto value = EnumFromString<E>(j.get<std::string>());
  if (!value) Fail(where, fmt::format("'{}' is not a known name", j.get<std::string>()));
  return *value;
}

// An absent key means the fallback, but a present value of the wrong type throws, so a number
// written in quotes is not silently replaced.
float NumberField(const Json& j, const char* key, float fallback, const std::string& where) {
  if (!j.contains(key)) return fallback;
  if (!j.at(key).is_number()) Fail(where + "." + key, "expected a number");
  return j.at(key).get<float>();
}
}  // namespace

CollectableAmmoProperties CollectableAmmoProperties::FromJson(const Json& spec) {
  CollectableAmmoProperties p;
  const Json& prefs = Member(spec, "", "ammoPrefs");
  if (!prefs.is_array()) Fail("ammoPrefs", "expected a list of template names");
  for (std::size_t i = 0; i < prefs.size(); ++i) {
    const std::string where = fmt::format("ammoPrefs[{}]", i);
    if (!prefs[i].is_string()) Fail(where, "expected a template name");
    std::string name = prefs[i].get<std::string>();
    // The leading '@' is optional: '@ammo-base' and 'ammo-base' name the same template.
    if (!name.empty() && name[0] == '@') name.erase(0, 1);
    auto* item = ContentLoader::Current().Template(name)->GetComponent<CollectableAmmo>();
    if (!item) Fail(where, fmt::format("template '{}' has no CollectableAmmo", name));
    p.ammoPrefs.emplace_back(item);
  }
  const Json& settings = Member(spec, "", "settingsProperties");
  if (!settings.is_array()) Fail("settingsProperties", "expected a list of tables");
  for (std::size_t i = 0; i < settings.size(); ++i) {
    const std::string where = fmt::format("settingsProperties[{}]", i);
    CollectableAmmoSettingProperties table;
    table.levelSetting = EnumField<LevelSetting>(Member(settings[i], where, "levelSetting"), where + ".levelSetting");
    const Json& chances = Member(settings[i], where, "bulletChances");
    if (!chances.is_array()) Fail(where + ".bulletChances", "expected a list");
    for (std::size_t k = 0; k < chances.size(); ++k) {
      const std::string at = fmt::format("{}.bulletChances[{}]", where, k);
      CollectableAmmoChance c;
      // An unknown name here is reported as settingsProperties[0].bulletChances[2].bulletType:
      // 'Foo' is not a known name.
      c.bulletType = EnumField<BulletType>(Member(chances[k], at, "bulletType"), at + ".bulletType");
      c.baseChance = NumberField(chances[k], "baseChance", 10, at);
      c.step = NumberField(chances[k], "step", 1, at);
      c.bossBoost = NumberField(chances[k], "bossBoost", 1, at);
      table.bulletChances.push_back(c);
    }
    p.settingsProperties.push_back(std::move(table));
  }
  // Filling in baseChance leaves the running chance at its default of 10, so an entry with a base
  // of 25 would begin at 10 without this.
  p.Initialize();
  return p;
}

void CollectableAmmoProperties::Initialize() {
  for (auto& table : settingsProperties) table.Initialize();
}

void CollectableAmmoProperties::UpdateProperties(LevelSetting setting) {
  // Runs before the search, so choosing the same setting again also restarts its chances, and a
  // setting that is not found leaves the old table selected but reset.
  if (auto* previous = currentSettingProperties()) previous->Reset();
  for (std::size_t i = 0; i < settingsProperties.size(); ++i) {
    if (settingsProperties[i].levelSetting == setting) {
      current_ = static_cast<int>(i);
      return;
    }
  }
  throw std::runtime_error("Can not find properties of setting: " + EnumToString(setting));
}

CollectableAmmoSettingProperties* CollectableAmmoProperties::currentSettingProperties() {
  // The selection is an index, so it stays right when the object is copied; the returned pointer
  // does not survive a reallocation of the vector.
  return current_ < 0 ? nullptr : &settingsProperties[static_cast<std::size_t>(current_)];
}

CollectableAmmoSettingProperties& CollectableAmmoProperties::RequireCurrent() {
  if (auto* table = currentSettingProperties()) return *table;
  throw std::runtime_error("Current setting properties is NULL");
}

const CollectableAmmo& CollectableAmmoProperties::PrefOf(BulletType type) const {
  for (const Ref<CollectableAmmo>& pref : ammoPrefs) {
    if (pref && pref->bulletType == type) return *pref;
  }
  throw std::runtime_error("There is no ammo pref with bulletType: " + EnumToString(type));
}

namespace {
// The initialiser registers the "pickups" loader during static initialisation, with no explicit
// call needed.
const bool kAsset = [] {
  Assets::RegisterKind<CollectableAmmoProperties>("pickups", [](const Json& spec, const std::string&) {
    return std::make_shared<CollectableAmmoProperties>(CollectableAmmoProperties::FromJson(spec));
  });
  return true;
}();
}  // namespace

}  // namespace Brimvault
