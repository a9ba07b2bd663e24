#pragma once
// Particles simulated on the CPU in scaled time (headless too) and drawn as camera-facing quads.
// Game code may read the live particles, change them (say, shorten their remaining lifetime) and write
// them back.
#include <memory>
#include <random>
#include <vector>

#include "platform/content/EnumNames.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/render/Renderer.h"

struct Particle {
  /// In the system's simulation space (world, or the object's local space).
  Vector3 position;
  Vector3 velocity;
  float remainingLifetime = 0;
  float startLifetime = 0;
  Color startColor = Color::white();
  float startSize = 1;
};

/// A value drawn uniformly from [min, max] for each particle; one number gives a constant.
struct ParticleRange {
  float min = 0, max = 0;
  ParticleRange() = default;
  ParticleRange(float v) : min(v), max(v) {}  // implicit: a constant reads best as a plain number
  ParticleRange(float a, float b) : min(a), max(b) {}
};

struct ParticleBurst {
  float time = 0;  // seconds into each cycle
  int count = 0;
  static void Describe(Fields<ParticleBurst>& f);
};

/// Where new particles start and which way they go, about the object (the axis is its local +z):
/// Sphere: anywhere inside the radius, outward. Hemisphere: the +z half of that. Cone: from a disc of the
/// radius, within `angle` degrees of +z. Circle: on the local x-y plane, outward.
enum class ParticleShape { Sphere, Hemisphere, Cone, Circle };
enum class ParticleSpace { Local, World };
ENUM_NAMES(ParticleShape, {ParticleShape::Sphere, "Sphere"}, {ParticleShape::Hemisphere, "Hemisphere"},
           {ParticleShape::Cone, "Cone"}, {ParticleShape::Circle, "Circle"});
ENUM_NAMES(ParticleSpace, {ParticleSpace::Local, "Local"}, {ParticleSpace::World, "World"});
enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };

class ParticleSystem : public Renderer {
 public:
  ParticleSystem();

  /// In content the modules are nested records ("main", "emission", "shape", ...); a range is a number
  /// or [min, max].
  static void Describe(Fields<ParticleSystem>& f);

  struct MainModule {
    float duration = 5;
    bool looping = true;
    ParticleRange startLifetime = 5;
    ParticleRange startSpeed = 5;
    ParticleRange startSize = 1;
    Color startColor = Color::white();
    /// Multiplies the world's gravity (0, -9.81, 0).
    float gravityModifier = 0;
    ParticleSpace simulationSpace = ParticleSpace::World;
    bool playOnAwake = true;
    int maxParticles = 1000;
    /// Run on real time, so that a paused game still shows it moving.
    bool useUnscaledTime = false;
    static void Describe(Fields<MainModule>& f);
  } main;

  struct EmissionModule {
    bool enabled = true;
    float rateOverTime = 10;
    std::vector<ParticleBurst> bursts;
    static void Describe(Fields<EmissionModule>& f);
  } emission;

  struct ShapeModule {
    ParticleShape shape = ParticleShape::Cone;
    float radius = 1;
    float angle = 25;
    static void Describe(Fields<ShapeModule>& f);
  } shape;

  /// Colour and size multipliers blended from birth to death.
  struct ColorOverLifetime {
    bool enabled = false;
    Color start = Color::white(), end = Color::white();
    static void Describe(Fields<ColorOverLifetime>& f);
  } colorOverLifetime;
  struct SizeOverLifetime {
    bool enabled = false;
    float start = 1, end = 1;
    static void Describe(Fields<SizeOverLifetime>& f);
  } sizeOverLifetime;

  /// Starts (or resumes) emitting from the start of a cycle; also this object's child systems.
  void Play(bool withChildren = true);
  /// Stops emitting; live particles finish their lives unless asked to clear them.
  void Stop(bool withChildren = true, ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
  /// Removes every live particle.
  void Clear(bool withChildren = true);
  /// Emits this many particles at once, whether or not the system is playing.
  void Emit(int count);

  /// From Play until it has stopped emitting and its last particle has died.
  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return emitting_; }
  bool isStopped() const { return !playing_ && particles_.empty(); }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  /// Seconds into the current cycle.
  float time() const { return cycleTime_; }

  /// Copies the live particles into `out` (resized) and returns how many there are.
  int GetParticles(std::vector<Particle>& out) const;
  /// Replaces the live particles with the first `count` of `in` (all when negative); those with no
  /// remaining lifetime die at once.
  void SetParticles(const std::vector<Particle>& in, int count = -1);

  /// Moves the simulation on by `dt` seconds (Update does this each frame).
  void Simulate(float dt);
  /// Fixes the random sequence (tests and replays).
  void SetRandomSeed(unsigned seed) { random_.seed(seed); }

  /// The colour and size a particle is drawn with now.
  Color CurrentColor(const Particle& p) const;
  float CurrentSize(const Particle& p) const;
  const std::vector<Particle>& particles() const { return particles_; }

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  Bounds bounds() const override;

 private:
  float Draw(const ParticleRange& r);
  void EmitOne();

  std::vector<Particle> particles_;
  std::mt19937 random_;
  bool playing_ = false;
  bool emitting_ = false;
  float cycleTime_ = 0;
  float emissionDebt_ = 0;
};
