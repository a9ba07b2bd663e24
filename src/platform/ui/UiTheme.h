#pragma once
// The look the screens share, as content (content/themes/<name>.json): the panel and button pictures
// and colours, text colours, the font sizes of each kind of text, and named icon shapes. A ThemeStyle on
// an element takes its part of the theme when it wakes, so screens name roles, not colours and sizes.
#include <memory>
#include <string>
#include <vector>

#include "platform/content/EnumNames.h"
#include "platform/math/Color.h"
#include "platform/render/Image.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiBehaviour.h"

template <class T> class Fields;

struct ThemeIcon {
  std::string name;
  std::shared_ptr<const Image> sprite;
  Color color = Color::white();
  static void Describe(Fields<ThemeIcon>& f);
};

struct ThemeFontSizes {
  int title = 56, heading = 40, body = 28, small = 22, button = 32;
  static void Describe(Fields<ThemeFontSizes>& f);
};

struct UiTheme {
  std::string name;
  std::shared_ptr<const Image> panel;  // nullptr: a flat colour
  Color panelColor = Color(0.1f, 0.12f, 0.18f, 0.92f);
  /// The pictures' edges kept unstretched (nine-slice), in their pixels; 0 stretches the whole picture.
  float panelSlice = 0, buttonSlice = 0;
  std::shared_ptr<const Image> button;
  ColorBlock buttonColors;
  Color titleColor = Color(1, 0.85f, 0.35f, 1);
  Color textColor = Color(0.93f, 0.94f, 0.97f, 1);
  Color buttonTextColor = Color(0.1f, 0.1f, 0.12f, 1);
  ThemeFontSizes fontSizes;
  std::vector<ThemeIcon> icons;

  static void Describe(Fields<UiTheme>& f);
  /// The icon of that name, or nullptr.
  const ThemeIcon* Icon(const std::string& iconName) const;
};

class ThemeStyle : public UiBehaviour {
 public:
  enum class Role { Panel, Button, Title, Heading, Body, Small, ButtonText, Icon };

  std::shared_ptr<const UiTheme> theme;
  Role role = Role::Panel;
  std::string icon;  // for Role::Icon

  static void Describe(Fields<ThemeStyle>& f);
  unsigned roles() const override { return 0; }
  void Awake() override { Apply(); }
  /// Styles the image, text or button on this object from the theme; an unknown icon is logged.
  void Apply();
};

ENUM_NAMES(ThemeStyle::Role, {ThemeStyle::Role::Panel, "Panel"}, {ThemeStyle::Role::Button, "Button"},
           {ThemeStyle::Role::Title, "Title"}, {ThemeStyle::Role::Heading, "Heading"}, {ThemeStyle::Role::Body, "Body"},
           {ThemeStyle::Role::Small, "Small"}, {ThemeStyle::Role::ButtonText, "ButtonText"}, {ThemeStyle::Role::Icon, "Icon"});
