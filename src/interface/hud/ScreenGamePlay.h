#pragma once
// The level HUD's screen: the pause button (the settings at home and in the tutorial), and the map,
// shown only while its button is held.
#include <string>

#include "core/screens/UIScreenAdapter.h"
#include "platform/content/Fields.h"
#include "platform/core/SingleInstance.h"
#include "platform/render/RenderTexture.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace Brimvault::UI {

/// The map popup: the minimap camera's picture and the floor reached.
class PopupMiniMap : public UIScreenAdapter {
 public:
  Ref<Text> textFloor;
  /// Shows the minimap camera's picture.
  Ref<UiImage> mapImage;
  std::shared_ptr<RenderTexture> mapTexture;

  void Awake() override;
  void Show() override;

  static void Describe(Fields<PopupMiniMap>& f) {
    f.Inherit<UIScreenAdapter>();
    f("textFloor", &PopupMiniMap::textFloor);
    f("mapImage", &PopupMiniMap::mapImage);
    f("mapTexture", &PopupMiniMap::mapTexture);
  }
};

class ScreenGamePlay : public UIScreenAdapter {
 public:
  static inline SingleInstance<ScreenGamePlay, InstancePolicy::NewestWins> inst;

  Ref<PopupMiniMap> popupMiniMap;
  Ref<GameObject> miniMapBtn;

  void Awake() override { inst.Claim(*this); }
  void Start() override;
  void Update() override;
  void Show() override;

  void OnPauseBtnClick();
  void OnMiniMapPointerDown();
  void OnMiniMapPointerUp();
  /// The hero's lives over its full lives, "3/5".
  static std::string GetLifesString();

  static void Describe(Fields<ScreenGamePlay>& f) {
    f.Inherit<UIScreenAdapter>();
    f("popupMiniMap", &ScreenGamePlay::popupMiniMap);
    f("miniMapBtn", &ScreenGamePlay::miniMapBtn);
    f.Bind("OnPauseBtnClick", &ScreenGamePlay::OnPauseBtnClick);
    f.Bind("OnMiniMapPointerDown", &ScreenGamePlay::OnMiniMapPointerDown);
    f.Bind("OnMiniMapPointerUp", &ScreenGamePlay::OnMiniMapPointerUp);
  }
};

/// Which of the pause and settings buttons the scene shows.
class GameScreenPauseBtn : public Component {
 public:
  Ref<GameObject> pauseBtn, settingsBtn;

  void Awake() override;
  void OnEnable() override;

  static void Describe(Fields<GameScreenPauseBtn>& f) {
    f("pauseBtn", &GameScreenPauseBtn::pauseBtn);
    f("settingsBtn", &GameScreenPauseBtn::settingsBtn);
  }

 private:
  Ref<ScreenGamePlay> gameScreen;
};

}  // namespace Brimvault::UI
