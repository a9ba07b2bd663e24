#pragma once
// Stands in for a 2D skeletal animation: it keeps the named skins, the current skin and animation, and a
// play clock, and shows itself as one tinted sprite (the current skin's picture), which the sprite
// renderer draws. An unknown skin name is logged and the current skin kept.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/render/Image.h"

template <class T> class Fields;

struct SkeletonSkin {
  std::string name;
  std::shared_ptr<const Image> sprite;
  Color tint = Color::white();
  static void Describe(Fields<SkeletonSkin>& f);
};

class SkeletonAnimation : public Component {
 public:
  std::vector<SkeletonSkin> skins;
  /// Multiplies the skin's tint.
  Color color = Color::white();
  float timeScale = 1;

  /// In content, "skin" names the skin shown first and "animation" / "loop" the animation playing.
  static void Describe(Fields<SkeletonAnimation>& f);
  ~SkeletonAnimation() override;
  void OnEnable() override;
  void OnDisable() override;

  /// The current skin's name; the first skin until one is chosen ("" without skins).
  const std::string& skinName() const;
  /// Switches to the skin of that name; returns false (and logs) when there is none.
  bool SetSkin(std::string_view name);

  void SetAnimation(std::string name, bool loop);
  const std::string& animationName() const { return animation_; }
  bool animationLoops() const { return loop_; }
  /// Seconds the current animation has played (times the time scale).
  float animationTime() const { return time_; }

  struct DrawnSprite {
    std::shared_ptr<const Image> sprite;
    Color tint;
  };
  /// What to draw now.
  DrawnSprite drawnSprite() const;

  void Advance(float deltaTime) { time_ += deltaTime * timeScale; }
  static const std::vector<SkeletonAnimation*>& enabledSkeletons();

 private:
  const SkeletonSkin* current() const;
  int skin_ = 0;
  std::string animation_;
  bool loop_ = true;
  float time_ = 0;
};
