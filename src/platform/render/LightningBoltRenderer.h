#pragma once
// A jagged bolt between a start and an end point, redrawn in a new shape every `duration` seconds.
// In manual mode it is idle (draws nothing and does no work) until Trigger() flashes one shape.
#include <random>
#include <vector>

#include "platform/core/Transform.h"
#include "platform/math/Color.h"
#include "platform/render/Renderer.h"

class LightningBoltRenderer : public Renderer {
 public:
  LightningBoltRenderer();

  /// The bolt runs from startObject's position plus startPosition (startPosition alone when there is no
  /// start object) to the same for the end.
  Ref<Transform> startObject;
  Vector3 startPosition;
  Ref<Transform> endObject;
  Vector3 endPosition;
  /// Each generation halves every segment: 2^generations segments (1..8).
  int generations = 6;
  /// How far the bolt may stray from the straight line, as a share of its length.
  float chaosFactor = 0.15f;
  /// Seconds one shape shows.
  float duration = 0.05f;
  float width = 0.08f;
  Color color{0.65f, 0.85f, 1.0f, 1.0f};
  bool manualMode = false;

  static void Describe(Fields<LightningBoltRenderer>& f);

  /// Shows one new shape for `duration` seconds, in manual mode too.
  void Trigger();
  /// Whether a shape shows now.
  bool visible() const { return showFor_ > 0 && !points_.empty(); }
  /// The current shape in world space (empty when nothing shows).
  const std::vector<Vector3>& points() const { return points_; }
  /// How many shapes have been made so far.
  int shapeCount() const { return shapes_; }

  Vector3 StartPoint() const;
  Vector3 EndPoint() const;

  void Update() override;
  void OnDisable() override;
  Bounds bounds() const override;

 private:
  void MakeShape();

  std::vector<Vector3> points_;
  std::mt19937 random_;
  float showFor_ = 0;
  float untilNext_ = 0;
  int shapes_ = 0;
};
