/*
 * Sets the image from the first pair that matches the current language, starting from the default
 * sprite.
 */
#include "services/localization/LocalizationImage.h"

#include "platform/content/TypeRegistry.h"
#include "platform/ui/UiImage.h"
#include "services/localization/LocalizationProperties.h"

namespace TarrowickGD {

REGISTER_COMPONENT(LocalizationImage, "LocalizationImage");

void LocalizationImage::OnEnable() {
  const Language language = LocalizationProperties::currentLanguage();
  std::shared_ptr<const Image> chosen = defSprite;
  for (const LocalizationImagePair& pair : localizationImages) {
    if (pair.language == language) {
      // A match is final even if its sprite is null; the default serves only languages without a
      // pair.
      chosen = pair.sprite;
      break;
    }
  }
  img->sprite = std::move(chosen);
}

}  // namespace TarrowickGD
