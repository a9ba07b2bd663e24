#pragma once
// Asks whether leaving the run, and what it collected, is meant. An asker subscribes once, opens the
// question and unsubscribes in its handler, so each question has one answer for one asker.
#include "core/screens/UIScreenAdapter.h"
#include "platform/content/Fields.h"
#include "platform/core/Event.h"

namespace Brimvault::UI {

class PopupLostProgress : public UIScreenAdapter {
 public:
  using PopupLostProgressHandler = Event<bool>;
  static inline PopupLostProgressHandler OnPopupLostDesided;

  /// Subscribes the asker's one-shot answer and opens the question through the level's controller.
  template <class C> static void Ask(C* asker, void (C::*answer)(bool)) {
    OnPopupLostDesided.Add(asker, answer);
    OpenQuestion();
  }
  void OnYesBtnClick();
  void OnNoBtnClick();

  static void Describe(Fields<PopupLostProgress>& f) {
    f.Inherit<UIScreenAdapter>();
    f.Bind("OnYesBtnClick", &PopupLostProgress::OnYesBtnClick);
    f.Bind("OnNoBtnClick", &PopupLostProgress::OnNoBtnClick);
  }

 private:
  static void OpenQuestion();
};

}  // namespace Brimvault::UI
