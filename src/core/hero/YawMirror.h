#pragma once
// Keeps the pictures under it unturned when its parent turns round (a yaw of about 180), mirroring them
// left to right instead: pictures that lean toward the camera and are laid out along the view would
// otherwise show upside down. Put it on an empty object between the turning object and its pictures.
#include "platform/content/Fields.h"
#include "platform/core/Component.h"

class YawMirror : public Component {
 public:
  /// The pictures are drawn facing right, while an unturned parent faces left.
  bool picturesFaceRight = false;

  void LateUpdate() override;

  static void Describe(Fields<YawMirror>& f) { f("picturesFaceRight", &YawMirror::picturesFaceRight); }

 private:
  int mirrored_ = -1;  // unknown until the first frame
};
