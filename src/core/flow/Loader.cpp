/*
 * Reads preferences in two steps: a missing key is stored with its default, then the value is read
 * back. The first default therefore sticks: after LoadInteger(key, 3) has created a key,
 * LoadInteger(key, 5) still gives 3. Bools take the same path through their int form.
 */
#include "core/flow/Loader.h"

#include "platform/services/Prefs.h"

bool Loader::LoadBool(std::string_view prefKey, bool defaultValue) {
  if (!Prefs::HasKey(prefKey)) SetBool(prefKey, defaultValue);
  // A stored int other than 0 reads as true, so 2 counts as true as well.
  return IntToBool(Prefs::GetInt(prefKey, BoolToInteger(defaultValue)));
}

int Loader::LoadInteger(std::string_view prefKey, int defaultValue) {
  if (!Prefs::HasKey(prefKey)) Prefs::SetInt(prefKey, defaultValue);
  return Prefs::GetInt(prefKey, defaultValue);
}

float Loader::LoadFloat(std::string_view prefKey, float defaultValue) {
  if (!Prefs::HasKey(prefKey)) Prefs::SetFloat(prefKey, defaultValue);
  return Prefs::GetFloat(prefKey, defaultValue);
}

std::string Loader::LoadString(std::string_view prefKey, std::string_view defText) {
  if (!Prefs::HasKey(prefKey)) Prefs::SetString(prefKey, defText);
  return Prefs::GetString(prefKey, defText);
}

void Loader::SetBool(std::string_view prefKey, bool value) { Prefs::SetInt(prefKey, BoolToInteger(value)); }
