#pragma once
// Binders that put looked-up texts into UI texts, and translate again whenever the dictionary is built
// or the language changes, for as long as they are enabled.
#include <string>
#include <vector>

#include "platform/content/Fields.h"
#include "platform/core/Component.h"
#include "services/localization/LocalizationEntry.h"

#include "platform/ui/Text.h"

class LocalizedObject : public Component {
 public:
  struct LocalizedField {
    std::string ID;
    Ref<Text> localizedTextField;
    static void Describe(Fields<LocalizedField>& f) {
      f("ID", &LocalizedField::ID);
      f("localizedTextField", &LocalizedField::localizedTextField);
    }
  };
  std::vector<LocalizedField> fields;

  void OnEnable() override;
  void OnDisable() override;
  virtual void Translate();

  static void Describe(Fields<LocalizedObject>& f) { f("fields", &LocalizedObject::fields); }
};

/// A binder for language buttons of a test screen.
class LocalizedObjectTester : public LocalizedObject {
 public:
  void SetLanguage(Language language);
  /// Bound as "SetLanguage": the language by its value name.
  void SetLanguageNamed(const std::string& name);

  static void Describe(Fields<LocalizedObjectTester>& f) {
    f.Inherit<LocalizedObject>();
    f.Bind("SetLanguage", &LocalizedObjectTester::SetLanguageNamed);
  }
};

/// Each text reads its looked-up text followed by a fixed suffix.
class LocalizedObjectSuffix : public Component {
 public:
  struct LocalizedField {
    std::string ID;
    std::string suffix;
    Ref<Text> localizedTextField;
    static void Describe(Fields<LocalizedField>& f) {
      f("ID", &LocalizedField::ID);
      f("suffix", &LocalizedField::suffix);
      f("localizedTextField", &LocalizedField::localizedTextField);
    }
  };
  std::vector<LocalizedField> fields;

  void OnEnable() override;
  void OnDisable() override;
  void Translate();

  static void Describe(Fields<LocalizedObjectSuffix>& f) { f("fields", &LocalizedObjectSuffix::fields); }
};
