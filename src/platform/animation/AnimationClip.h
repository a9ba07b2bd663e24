#pragma once
// What an animator state plays: a length, a loop flag, events at set times that call named operations,
// and tracks that key properties of the animated object or its children (see AnimatedProperty.h).
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/animation/AnimatedProperty.h"
#include "platform/content/ContentError.h"
#include "platform/core/Component.h"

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

enum class TrackInterpolation { Linear, Step };

struct PropertyKey {
  float time = 0;
  AnimatedValue value;
};

struct PropertyTrack {
  /// The animated object: a path of child names below the animator's object ("" for the object itself).
  std::string path;
  const AnimatedPropertyType* property = nullptr;
  /// The component type a property such as "enabled" acts on.
  std::string component;
  /// Linear blends between keys; Step holds each key's value until the next. Properties that cannot
  /// blend (flags, sprites) always step.
  TrackInterpolation interpolation = TrackInterpolation::Linear;
  std::vector<PropertyKey> keys;  // ascending times
  /// The value at a time, held before the first key and after the last.
  AnimatedValue Evaluate(float time) const;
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
