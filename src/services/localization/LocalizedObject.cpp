/*
 * Writes dictionary texts into UI texts. On enabling, a binder translates at once if the
 * dictionary is built and then listens to OnLanguageDataUpdated, so a build or a language change
 * translates again. The tester passes a language on to the dictionary, and the result comes back
 * through that same event.
 */
#include "services/localization/LocalizedObject.h"

#include "platform/content/TypeRegistry.h"
#include "platform/core/Log.h"
#include "platform/ui/Text.h"
#include "services/localization/LocalizationDictionary.h"

REGISTER_COMPONENT(LocalizedObject, "LocalizedObject");
REGISTER_COMPONENT(LocalizedObjectTester, "LocalizedObjectTester");
REGISTER_COMPONENT(LocalizedObjectSuffix, "LocalizedObjectSuffix");

void LocalizedObject::OnEnable() {
  // Skipped before the build, so the texts do not show "NOT_INITIALIZED"; the event raised by
  // Build fills them.
  if (LocalizationDictionary::isInitialized()) Translate();
  LocalizationDictionary::OnLanguageDataUpdated.Add(this, &LocalizedObject::Translate);
}

// Changes made while disabled are caught up by the translation in OnEnable.
void LocalizedObject::OnDisable() { LocalizationDictionary::OnLanguageDataUpdated.Remove(this, &LocalizedObject::Translate); }

void LocalizedObject::Translate() {
  for (const LocalizedField& field : fields) field.localizedTextField->text = LocalizationDictionary::GetWords(field.ID);
}

void LocalizedObjectTester::SetLanguageNamed(const std::string& name) {
  // An unknown name is logged and leaves the language as it was.
  if (auto language = SystemLanguageFromName(name)) {
    SetLanguage(*language);
  } else {
    Log::Error("'{}' is not a language", name);
  }
}

void LocalizedObjectTester::SetLanguage(Language language) { LocalizationDictionary::SetLanguage(language); }

void LocalizedObjectSuffix::OnEnable() {
  if (LocalizationDictionary::isInitialized()) Translate();
  LocalizationDictionary::OnLanguageDataUpdated.Add(this, &LocalizedObjectSuffix::Translate);
}

void LocalizedObjectSuffix::OnDisable() {
  LocalizationDictionary::OnLanguageDataUpdated.Remove(this, &LocalizedObjectSuffix::Translate);
}

void LocalizedObjectSuffix::Translate() {
  for (const LocalizedField& field : fields) {
    // The suffix also follows fallback texts: id "GOLD" with suffix ":" reads "GOLD_EMPTY:" when
    // its entry lacks the language.
    field.localizedTextField->text = LocalizationDictionary::GetWords(field.ID) + field.suffix;
  }
}
