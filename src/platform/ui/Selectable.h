#pragma once
// Base of the interactive widgets: the interactable flag (also switched off by a canvas group above) and
// the colour states that tint the target graphic. The tint changes at once; the UI pass writes it.
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/UiBehaviour.h"

struct ColorBlock {
  Color normalColor = Color::white();
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  float colorMultiplier = 1;
  static void Describe(Fields<ColorBlock>& f);
};

class Selectable : public UiBehaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
 public:
  enum class Transition { None, ColorTint };
  enum class State { Normal, Highlighted, Pressed, Disabled };

  bool interactable = true;
  Transition transition = Transition::ColorTint;
  ColorBlock colors;
  /// The graphic the colour states tint; the graphic on the same object when unset.
  Ref<Graphic> targetGraphic;

  static void Describe(Fields<Selectable>& f);
  unsigned roles() const override { return kSelectable; }
  void OnDisable() override;

  /// Interactable, and no canvas group above forbids it.
  bool IsInteractable() const;
  State currentState() const;
  Graphic* target() const;
  /// Writes the colour of the current state into the target graphic's tint.
  void ApplyTransition();
  /// The same, for the UI pass: it knows the graphic on the object and what the canvas groups allow.
  void ApplyTransition(Graphic* graphicOnObject, bool groupsAllow);

  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnPointerEnter(PointerEventData& e) override;
  void OnPointerExit(PointerEventData& e) override;

 protected:
  State StateFor(bool groupsAllow) const;
  int pointersDown_ = 0;
  int pointersInside_ = 0;
};

ENUM_NAMES(Selectable::Transition, {Selectable::Transition::None, "None"}, {Selectable::Transition::ColorTint, "ColorTint"});
