#pragma once
// Base of the screen controllers: when created it makes its screens from their templates, under itself,
// in template order; when it starts it shows the default screen and hides every other one without an
// animation. Openers find a screen by its type and call the screen's own Show: there is no screen stack.
#include <typeinfo>
#include <vector>

#include "core/screens/UiScreen.h"
#include "platform/content/Fields.h"
#include "platform/core/Component.h"

class ScreenCtrl : public Component {
 public:
  /// Templates of the screens.
  std::vector<Ref<UiScreen>> screensInsts;
  /// The screens made from them, in the same order.
  std::vector<Ref<UiScreen>> screens;
  /// The screen shown at start; -1 (or any index out of range) shows none.
  int screenToOpenByDefault = -1;

  void Awake() override;
  virtual void CreateSingleton() {}
  virtual void Initialize();
  void Start() override;
  virtual void SetupScreens();

  /// The first screen of this type; throws when there is none.
  UiScreen& FindScreenOfType(ScreenType type) const;
  /// The screen of this type as the class the caller needs; throws when there is none or it is another class.
  template <class T> T& FindScreen(ScreenType type) const;

  static void Describe(Fields<ScreenCtrl>& f) {
    f("screensInsts", &ScreenCtrl::screensInsts);
    f("screenToOpenByDefault", &ScreenCtrl::screenToOpenByDefault);
  }
};

[[noreturn]] void ThrowWrongScreenClass(ScreenType type, const std::type_info& wanted);

template <class T>
T& ScreenCtrl::FindScreen(ScreenType type) const {
  UiScreen& s = FindScreenOfType(type);
  if (T* t = dynamic_cast<T*>(&s)) return *t;
  ThrowWrongScreenClass(type, typeid(T));
}
