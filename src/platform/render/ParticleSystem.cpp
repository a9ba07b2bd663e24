/*
 * Simulates particles held in one vector. Each frame Update hands its time step to Simulate, which
 * ages and moves the live particles, drops the dead ones and then emits new ones from the rate and
 * the bursts. Two flags carry the state: emitting_ says whether new particles are due, while
 * playing_ stays set until the last live particle is gone as well. Whatever empties the vector or
 * ends emission therefore has to bring playing_ up to date.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace {
constexpr Vector3 kGravity(0, -9.81f, 0);
// Gives each new system a different seed, and the same one on every run if systems are created in
// the same order. The unsigned product wraps around.
unsigned NextSeed() {
  static unsigned counter = 1;
  return counter++ * 2654435761u;
}
}  // namespace

ParticleSystem::ParticleSystem() : Renderer(RendererKind::Particles), random_(NextSeed()) {}

float ParticleSystem::Draw(const ParticleRange& r) {
  // A constant takes nothing from the random sequence. The bounds are sorted below because the
  // distribution requires the lower one first.
  if (r.min == r.max) return r.min;
  std::uniform_real_distribution<float> d(std::min(r.min, r.max), std::max(r.min, r.max));
  return d(random_);
}

void ParticleSystem::EmitOne() {
  // At the limit the particle is dropped, not postponed, and no random numbers are used up.
  if (static_cast<int>(particles_.size()) >= main.maxParticles) return;
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  std::normal_distribution<float> gauss(0.0f, 1.0f);
  Vector3 offset, direction;
  switch (shape.shape) {
    case ParticleShape::Sphere:
    case ParticleShape::Hemisphere: {
      // Three normally distributed components, normalised, point evenly in all directions; a zero
      // vector has none, so it falls back to forward.
      direction = Vector3(gauss(random_), gauss(random_), gauss(random_)).normalized();
      if (direction == Vector3()) direction = Vector3::forward();
      if (shape.shape == ParticleShape::Hemisphere) direction.z = std::fabs(direction.z);
      // The cube root spreads particles evenly through the volume: a draw of 0.125 lands at half
      // the radius, within which an eighth of the sphere lies.
      offset = direction * (shape.radius * std::cbrt(unit(random_)));
      break;
    }
    case ParticleShape::Cone: {
      // The square root does the same for a disc: a draw of 0.25 lands at half the radius.
      const float a = unit(random_) * 2 * Mathf::PI, r = shape.radius * std::sqrt(unit(random_));
      offset = Vector3(std::cos(a) * r, std::sin(a) * r, 0);
      // Particles at the rim lean out by the full angle, those at the centre go straight.
      const float lean = std::tan(std::clamp(shape.angle, 0.0f, 89.0f) * Mathf::Deg2Rad);
      // With no radius there is no rim to measure against, so the lean is drawn at random. At 45
      // degrees, a particle halfway out gets 1 * 0.5 sideways per unit forward, about 26.6
      // degrees.
      const float spread = shape.radius > 0 ? r / shape.radius : unit(random_);
      direction = Vector3(std::cos(a) * lean * spread, std::sin(a) * lean * spread, 1).normalized();
      break;
    }
    case ParticleShape::Circle: {
      const float a = unit(random_) * 2 * Mathf::PI;
      direction = Vector3(std::cos(a), std::sin(a), 0);
      offset = direction * (shape.radius * std::sqrt(unit(random_)));
      break;
    }
  }
  Particle p;
  // The floor keeps a lifetime of zero or less from reaching the age divisions.
  p.startLifetime = p.remainingLifetime = std::max(Draw(main.startLifetime), 1e-4f);
  p.startSize = Draw(main.startSize);
  p.startColor = main.startColor;
  const float speed = Draw(main.startSpeed);
  // World particles take the object's position and rotation once, at birth, and then no longer
  // follow it.
  if (main.simulationSpace == ParticleSpace::World) {
    const Transform& t = transform();
    p.position = t.position() + t.rotation() * offset;
    p.velocity = t.rotation() * direction * speed;
  } else {
    p.position = offset;
    p.velocity = direction * speed;
  }
  particles_.push_back(p);
}

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::Play(bool withChildren) {
  // Calling Play on a system that already emits must not restart its cycle or repeat its opening
  // bursts.
  if (!emitting_) {
    cycleTime_ = 0;
    emissionDebt_ = 0;
    // Bursts at time 0 go off at once.
    for (const ParticleBurst& b : emission.bursts) {
      if (emission.enabled && b.time <= 0) Emit(b.count);
    }
  }
  playing_ = emitting_ = true;
  if (withChildren) {
    for (ParticleSystem* child : GetComponentsInChildren<ParticleSystem>(true)) {
      // The search can return this system too; passing false keeps each child from walking its own
      // subtree again.
      if (child != this) child->Play(false);
    }
  }
}

void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
  emitting_ = false;
  // Clearing comes before the empty test, so that a cleared system stops playing at once.
  if (behavior == ParticleStopBehavior::StopEmittingAndClear) particles_.clear();
  if (particles_.empty()) playing_ = false;
  if (withChildren) {
    for (ParticleSystem* child : GetComponentsInChildren<ParticleSystem>(true)) {
      if (child != this) child->Stop(false, behavior);
    }
  }
}

void ParticleSystem::Clear(bool withChildren) {
  particles_.clear();
  if (!emitting_) playing_ = false;
  if (withChildren) {
    for (ParticleSystem* child : GetComponentsInChildren<ParticleSystem>(true)) {
      if (child != this) child->Clear(false);
    }
  }
}

int ParticleSystem::GetParticles(std::vector<Particle>& out) const {
  out = particles_;
  return static_cast<int>(out.size());
}

void ParticleSystem::SetParticles(const std::vector<Particle>& in, int count) {
  const std::size_t n = count < 0 ? in.size() : std::min(in.size(), static_cast<std::size_t>(count));
  particles_.assign(in.begin(), in.begin() + static_cast<std::ptrdiff_t>(n));
  // Dead particles go first, so that they take no places under the limit.
  std::erase_if(particles_, [](const Particle& p) { return p.remainingLifetime <= 0; });
  if (static_cast<int>(particles_.size()) > main.maxParticles) particles_.resize(static_cast<std::size_t>(std::max(0, main.maxParticles)));
  if (!emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::Simulate(float dt) {
  if (dt <= 0) return;
  const Vector3 pull = kGravity * (main.gravityModifier * dt);
  for (Particle& p : particles_) {
    p.remainingLifetime -= dt;
    p.velocity += pull;
    p.position += p.velocity * dt;
  }
  // Removal precedes emission: it frees places under maxParticles, and new particles are not aged
  // by the step that made them.
  std::erase_if(particles_, [](const Particle& p) { return p.remainingLifetime <= 0; });

  if (emitting_) {
    const float before = cycleTime_;
    float after = before + dt;
    const float duration = std::max(main.duration, 1e-3f);
    if (emission.enabled) {
      emissionDebt_ += emission.rateOverTime * dt;
      // The fraction is carried over: at 10 per second and steps of 0.016 the debt grows by 0.16,
      // reaches 1.12 on the seventh step, emits one and keeps 0.12.
      const int due = static_cast<int>(emissionDebt_ + 1e-4f);  // sums of frame times fall a hair short
      emissionDebt_ -= static_cast<float>(due);
      Emit(due);
      // Bursts whose time falls in (before, after], across a cycle end too.
      for (const ParticleBurst& b : emission.bursts) {
        // With a duration of 5 and a step from 4.9 to 5.1, this test fires a burst at 5 and the
        // next one a burst at 0.05. A burst at 0 fires there on each wrap; Play fires it for the
        // first cycle.
        if (b.time > before && b.time <= std::min(after, duration)) Emit(b.count);
        if (main.looping && after >= duration && b.time <= after - duration) Emit(b.count);
      }
    }
    if (after >= duration) {
      if (main.looping) {
        after = std::fmod(after, duration);
      } else {
        after = duration;
        emitting_ = false;
      }
    }
    cycleTime_ = after;
  }
  if (!emitting_ && particles_.empty()) playing_ = false;
}

Color ParticleSystem::CurrentColor(const Particle& p) const {
  if (!colorOverLifetime.enabled) return p.startColor;
  // Runs from 0 at birth to 1 at death: 1 second left of 4 gives 0.75.
  const float age = p.startLifetime > 0 ? 1 - p.remainingLifetime / p.startLifetime : 1;
  return p.startColor * Color::Lerp(colorOverLifetime.start, colorOverLifetime.end, age);
}

float ParticleSystem::CurrentSize(const Particle& p) const {
  if (!sizeOverLifetime.enabled) return p.startSize;
  const float age = p.startLifetime > 0 ? 1 - p.remainingLifetime / p.startLifetime : 1;
  return p.startSize * Mathf::Lerp(sizeOverLifetime.start, sizeOverLifetime.end, age);
}

void ParticleSystem::OnEnable() {
  Renderer::OnEnable();
  // Children are left out because each has its own OnEnable and playOnAwake.
  if (main.playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
  Renderer::OnDisable();
  // A room going dark takes its effects with it; a playOnAwake system starts afresh when it comes back.
  particles_.clear();
  playing_ = emitting_ = false;
}

void ParticleSystem::Update() { Simulate(main.useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()); }

Bounds ParticleSystem::bounds() const {
  const Transform& t = transform();
  // With no particles the box shrinks to a point at the object.
  if (particles_.empty()) return Bounds(t.position(), Vector3());
  auto world = [&](const Vector3& p) { return main.simulationSpace == ParticleSpace::World ? p : t.TransformPoint(p); };
  Bounds b(world(particles_[0].position), Vector3());
  for (const Particle& p : particles_) b.Encapsulate(world(p.position));
  return b;
}
