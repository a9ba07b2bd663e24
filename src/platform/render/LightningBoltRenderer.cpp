/*
 * Builds a jagged polyline by repeated midpoint displacement and times how long it shows. Update()
 * counts the current shape down and, outside manual mode, calls Trigger() for the next one;
 * Trigger() gets its points from MakeShape(). An empty point list means that nothing shows.
 */
#include "platform/render/LightningBoltRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace {
unsigned NextSeed() {
  static unsigned counter = 7;
  return counter++ * 2246822519u;
}
}  // namespace

LightningBoltRenderer::LightningBoltRenderer() : Renderer(RendererKind::Lightning), random_(NextSeed()) {}

Vector3 LightningBoltRenderer::StartPoint() const {
  const Transform* t = startObject.Get();
  return t ? t->position() + startPosition : startPosition;
}

Vector3 LightningBoltRenderer::EndPoint() const {
  const Transform* t = endObject.Get();
  return t ? t->position() + endPosition : endPosition;
}

void LightningBoltRenderer::MakeShape() {
  const Vector3 a = StartPoint(), b = EndPoint();
  const int gens = std::clamp(generations, 1, 8);
  points_.assign({a, b});
  std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
  // The offset limit halves with each generation: a bolt 10 long with chaos 0.15 strays by up to
  // 1.5, then 0.75, then 0.375. Both ends stay fixed.
  float reach = Vector3::Distance(a, b) * chaosFactor;
  for (int g = 0; g < gens; ++g) {
    std::vector<Vector3> next;
    next.reserve(points_.size() * 2);
    for (std::size_t i = 0; i + 1 < points_.size(); ++i) {
      const Vector3 p = points_[i], q = points_[i + 1];
      const Vector3 along = (q - p).normalized();
      // A random direction square to the segment.
      Vector3 side = Vector3::Cross(along, Vector3(unit(random_), unit(random_), unit(random_))).normalized();
      if (side == Vector3()) side = Vector3::Cross(along, Vector3::up()).normalized();
      next.push_back(p);
      next.push_back((p + q) * 0.5f + side * (reach * unit(random_)));
    }
    next.push_back(points_.back());
    points_ = std::move(next);
    reach *= 0.5f;
  }
  ++shapes_;
}

void LightningBoltRenderer::Trigger() {
  MakeShape();
  // The minimum keeps a shape visible even when `duration` is zero or negative.
  showFor_ = std::max(duration, 1e-3f);
}

void LightningBoltRenderer::Update() {
  const float dt = Time::deltaTime();
  // Runs before the manual mode check so that a triggered flash still expires there.
  if (showFor_ > 0) {
    showFor_ -= dt;
    if (showFor_ <= 0) points_.clear();
  }
  if (manualMode) return;
  untilNext_ -= dt;
  if (untilNext_ <= 0 || points_.empty()) {
    Trigger();
    // Both timers now run out together, so a new shape replaces the old one within the same
    // update.
    untilNext_ = showFor_;
  }
}

void LightningBoltRenderer::OnDisable() {
  Renderer::OnDisable();
  points_.clear();
  showFor_ = 0;
}

Bounds LightningBoltRenderer::bounds() const {
  if (points_.empty()) return Bounds(StartPoint(), Vector3());
  Bounds b(points_[0], Vector3());
  for (const Vector3& p : points_) b.Encapsulate(p);
  return b;
}
