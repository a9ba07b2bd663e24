/*
 * Reads theme records from content and copies a theme's values onto the components of an element.
 * The registration at the end makes "themes" an asset kind whose fields come from the Describe
 * methods. ThemeStyle::Apply then picks by role which of the image, button and text on its object
 * to change. It is a one-time copy, so a later change of theme or role shows after another Apply.
 */
#include "platform/ui/UiTheme.h"

#include "platform/content/Assets.h"
#include "platform/content/Fields.h"
#include "platform/content/TypeRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

void ThemeIcon::Describe(Fields<ThemeIcon>& f) {
  f("name", &ThemeIcon::name);
  f("sprite", &ThemeIcon::sprite);
  f("color", &ThemeIcon::color);
}

void ThemeFontSizes::Describe(Fields<ThemeFontSizes>& f) {
  f("title", &ThemeFontSizes::title);
  f("heading", &ThemeFontSizes::heading);
  f("body", &ThemeFontSizes::body);
  f("small", &ThemeFontSizes::small);
  f("button", &ThemeFontSizes::button);
}

void UiTheme::Describe(Fields<UiTheme>& f) {
  f("panel", &UiTheme::panel);
  f("panelColor", &UiTheme::panelColor);
  f("panelSlice", &UiTheme::panelSlice);
  f("buttonSlice", &UiTheme::buttonSlice);
  f("button", &UiTheme::button);
  f("buttonColors", &UiTheme::buttonColors);
  f("titleColor", &UiTheme::titleColor);
  f("textColor", &UiTheme::textColor);
  f("buttonTextColor", &UiTheme::buttonTextColor);
  f("fontSizes", &UiTheme::fontSizes);
  f("icons", &UiTheme::icons);
}

const ThemeIcon* UiTheme::Icon(const std::string& iconName) const {
  for (const ThemeIcon& i : icons) {
    // The pointer leads into the icons vector, so it holds while the theme lives and the vector is
    // unchanged. Of duplicate names the first wins.
    if (i.name == iconName) return &i;
  }
  return nullptr;
}

void ThemeStyle::Describe(Fields<ThemeStyle>& f) {
  f("theme", &ThemeStyle::theme);
  f("role", &ThemeStyle::role);
  f("icon", &ThemeStyle::icon);
}

namespace {
void ShowPicture(UiImage& image, const std::shared_ptr<const Image>& picture, float slice) {
  image.sprite = picture;
  // Slicing needs both a picture and a border; a null picture stays Simple and draws as a flat
  // colour.
  image.type = picture && slice > 0 ? UiImage::Type::Sliced : UiImage::Type::Simple;
  image.sliceBorder = slice;
}
}  // namespace

void ThemeStyle::Apply() {
  if (!theme) return;
  const UiTheme& t = *theme;
  auto* image = GetComponent<UiImage>();
  auto* text = GetComponent<Text>();
  switch (role) {
    case Role::Panel:
      if (image) {
        ShowPicture(*image, t.panel, t.panelSlice);
        image->color = t.panelColor;
      }
      break;
    case Role::Button:
      if (image) {
        ShowPicture(*image, t.button, t.buttonSlice);
        // White is neutral in the product with stateTint that UiTree::Collect forms, so the
        // picture shows its own colours under the tint.
        image->color = Color::white();
      }
      if (auto* b = GetComponent<Button>()) b->colors = t.buttonColors;
      break;
    case Role::Icon:
      if (const ThemeIcon* i = t.Icon(icon); i && image) {
        image->sprite = i->sprite;
        image->color = i->color;
      } else if (!i) {
        // Reached for an unknown name; a known icon on an object without a UiImage is passed over
        // silently.
        Log::Error("Theme '{}' has no icon '{}' (on '{}')", t.name, icon, gameObject().name);
      }
      break;
    case Role::Title:
    case Role::Heading:
    case Role::Body:
    case Role::Small:
    case Role::ButtonText:
      if (text) {
        const ThemeFontSizes& s = t.fontSizes;
        text->fontSize = role == Role::Title ? s.title : role == Role::Heading ? s.heading : role == Role::Body ? s.body
                                                   : role == Role::Small ? s.small : s.button;
        text->color = role == Role::Title ? t.titleColor : role == Role::ButtonText ? t.buttonTextColor : t.textColor;
      }
      break;
  }
}

REGISTER_COMPONENT(ThemeStyle, "ThemeStyle");

namespace {
// The constant's initialiser does the registration, during static initialisation.
const bool kThemes = [] {
  Assets::RegisterKind<UiTheme>("themes", [](const Json& spec, const std::string& name) {
    auto theme = std::make_shared<UiTheme>();
    // The name comes from the loader's argument, not the record: Describe has no field for it.
    theme->name = name;
    ReadAssetRecord(*theme, spec);
    return theme;
  });
  return true;
}();
}  // namespace
