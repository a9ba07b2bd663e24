#pragma once
// Base of the simple HUD widgets: showing and hiding switch the widget's object on and off.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class UIElement : public Component {
 public:
  virtual void Show() { gameObject().SetActive(true); }
  virtual void Hide() { gameObject().SetActive(false); }
};
