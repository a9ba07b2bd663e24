#pragma once
// The pieces of the floor-complete popup: the "boss next" marker, one ammunition item of the run's list
// and a price tag on a save button.
#include <memory>
#include <string>

#include "core/bullets/BulletType.h"
#include "core/effects/AnimObject.h"
#include "platform/content/Fields.h"
#include "platform/render/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace Brimvault::UI {

/// Tells that the boss floor comes next.
class PopupWin_BossMarker : public AnimObject {
 public:
  Ref<GameObject> marker;

  void Activate();
  void Deactivate();

  static void Describe(Fields<PopupWin_BossMarker>& f) {
    f.Inherit<AnimObject>();
    f("marker", &PopupWin_BossMarker::marker);
  }
};

/// One bullet kind of the run: its shop icon and how many the run collected.
class PopupWin_ItemGizmo : public Component {
 public:
  Ref<UiImage> imgIcon;
  Ref<Text> textValue;
  BulletType currentBulletType = BulletType::Base;

  /// Takes the kind, the icon of the catalogue's first ammunition pack of that kind (none keeps the
  /// authored icon) and the run's collected count of it.
  void Setup(BulletType bulletType);
  /// The icon of the catalogue's first ammunition pack of that kind, or nullptr.
  static std::shared_ptr<const Image> IconOf(BulletType bulletType);

  static void Describe(Fields<PopupWin_ItemGizmo>& f) {
    f("imgIcon", &PopupWin_ItemGizmo::imgIcon);
    f("textValue", &PopupWin_ItemGizmo::textValue);
    f("currentBulletType", &PopupWin_ItemGizmo::currentBulletType);
  }
};

/// A price tag: a title, a price and an optional icon on an object that shows when a price is set.
class PricePanel : public Component {
 public:
  struct Price {
    Ref<GameObject> priceObject;
    Ref<Text> textTitle, textPrice;
    Ref<UiImage> imageIcon;

    /// Shows the tag; each text is set where it exists, the icon where both the image and the sprite exist.
    void Activate(const std::string& title, const std::string& price, std::shared_ptr<const Image> icon);
    void Deactivate();

    static void Describe(Fields<Price>& f) {
      f("priceObject", &Price::priceObject);
      f("textTitle", &Price::textTitle);
      f("textPrice", &Price::textPrice);
      f("imageIcon", &Price::imageIcon);
    }
  };

  Price priceInfo;

  void SetPrice(const std::string& title, const std::string& price, std::shared_ptr<const Image> sprite) {
    priceInfo.Activate(title, price, std::move(sprite));
  }

  static void Describe(Fields<PricePanel>& f) { f("priceInfo", &PricePanel::priceInfo); }
};

}  // namespace Brimvault::UI
