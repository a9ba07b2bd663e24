#pragma once
// What an animator state plays: a length, a loop flag, events at set times that call named operations,
// and simple tweens of the animated object (position, scale, alpha, child activation) with linear keys.
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/content/ContentError.h"
#include "platform/core/Component.h"
#include "platform/math/Vector3.h"

/// A fault in animation data; the message names the file and the field.
class AnimationDataError : public ContentError {
 public:
  using ContentError::ContentError;
};

struct AnimationEvent {
  float time = 0;            // seconds into the clip
  std::string functionName;  // the operation called on the animator's object
  OperationArg arg;
};

enum class AnimatedProperty {
  LocalPosition,     // "localPosition"
  LocalScale,        // "localScale"
  GraphicAlpha,      // "alpha": the alpha of the UI graphic on the target
  CanvasGroupAlpha,  // "canvasGroupAlpha"
  Active,            // "active": the target is active while the value is at least 0.5
};

struct PropertyKey {
  float time = 0;
  Vector3 value;  // scalars in x
};

struct PropertyTrack {
  /// The animated object: a path of child names below the animator's object ("" for the object itself).
  std::string path;
  AnimatedProperty property = AnimatedProperty::LocalPosition;
  std::vector<PropertyKey> keys;  // ascending times
  /// The value at a time: linear between keys (activation steps at each key), held before the first and
  /// after the last.
  Vector3 Evaluate(float time) const;
};

struct AnimationClip {
  std::string name;
  float length = 0;
  bool loop = false;
  std::vector<AnimationEvent> events;  // ascending times
  std::vector<PropertyTrack> tracks;

  /// Reads a clip record. `field` is the record's place in the file, for error messages.
  static AnimationClip FromJson(const nlohmann::json& j, const std::string& name, const std::string& fileName,
                                const std::string& field);
};
