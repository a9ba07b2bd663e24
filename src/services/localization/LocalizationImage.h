#pragma once
// Shows a picture chosen by the current language when enabled (the default picture for a language with
// none); it does not follow later language changes until it is enabled again.
#include <memory>
#include <vector>

#include "platform/content/Fields.h"
#include "platform/core/Component.h"
#include "platform/render/Image.h"
#include "services/localization/LocalizationEntry.h"

#include "platform/ui/UiImage.h"

namespace TarrowickGD {

class LocalizationImage : public Component {
 public:
  struct LocalizationImagePair {
    Language language = Language::English;
    std::shared_ptr<const Image> sprite;
    static void Describe(Fields<LocalizationImagePair>& f) {
      f("language", &LocalizationImagePair::language);
      f("sprite", &LocalizationImagePair::sprite);
    }
  };

  Ref<UiImage> img;
  std::shared_ptr<const Image> defSprite;
  std::vector<LocalizationImagePair> localizationImages;

  void OnEnable() override;

  static void Describe(Fields<LocalizationImage>& f) {
    f("img", &LocalizationImage::img);
    f("defSprite", &LocalizationImage::defSprite);
    f("localizationImages", &LocalizationImage::localizationImages);
  }
};

}  // namespace TarrowickGD
