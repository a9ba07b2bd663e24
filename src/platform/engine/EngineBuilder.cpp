/*
 * Gathers choices for an engine and then adds the chosen subsystems to a Runtime. The setters
 * write into one shared Options object and return the builder, so calls can be chained; nothing is
 * created until Build or BuildInto runs. Build makes the runtime itself and leaves the filling to
 * BuildInto. The HTTP transport, ads and analytics objects are moved out by the build that uses
 * them, so a later build from the same builder falls back to the defaults for them.
 */
#include "platform/engine/EngineBuilder.h"

#include "platform/ads/AdsSubsystem.h"
#include "platform/analytics/Analytics.h"
#include "platform/animation/AnimationSubsystem.h"
#include "platform/net/Http.h"
#include "platform/net/HttpTransport.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/services/DataDir.h"
#include "platform/services/Prefs.h"
#include "platform/ui/UiSubsystem.h"

namespace {
// Counts on Render being the last slot: one declared after it would index past the end of filled.
constexpr int kSlotCount = static_cast<int>(EngineSlot::Render) + 1;
}  // namespace

struct EngineBuilder::Options {
  bool filled[kSlotCount];
  InputSubsystem::Devices devices = InputSubsystem::Devices::None;
  AudioSubsystem::Output audio = AudioSubsystem::Output::Silent;
  RenderSettings render;
  std::unique_ptr<HttpTransport> http;
  std::unique_ptr<AdsSubsystem> ads;
  std::unique_ptr<AnalyticsService> analytics;
  // Starts with all slots on, so Without subtracts from a full engine.
  Options() { std::fill(std::begin(filled), std::end(filled), true); }
};

EngineBuilder::EngineBuilder() : o_(std::make_unique<Options>()) {}
// Defined here because Options is incomplete in the header and unique_ptr needs the full type to
// delete it.
EngineBuilder::~EngineBuilder() = default;
EngineBuilder::EngineBuilder(EngineBuilder&&) noexcept = default;
EngineBuilder& EngineBuilder::operator=(EngineBuilder&&) noexcept = default;

// Forgets earlier choices: Only after Without brings the removed slot back if it is listed, while
// Without after Only takes it out.
EngineBuilder& EngineBuilder::Only(std::initializer_list<EngineSlot> slots) {
  std::fill(std::begin(o_->filled), std::end(o_->filled), false);
  for (EngineSlot s : slots) o_->filled[static_cast<int>(s)] = true;
  return *this;
}

EngineBuilder& EngineBuilder::Without(EngineSlot slot) {
  o_->filled[static_cast<int>(slot)] = false;
  return *this;
}

EngineBuilder& EngineBuilder::InputDevices(InputSubsystem::Devices devices) {
  o_->devices = devices;
  return *this;
}
EngineBuilder& EngineBuilder::Audio(AudioSubsystem::Output output) {
  o_->audio = output;
  return *this;
}
EngineBuilder& EngineBuilder::Render(RenderSettings settings) {
  o_->render = std::move(settings);
  return *this;
}
EngineBuilder& EngineBuilder::Http(std::unique_ptr<HttpTransport> transport) {
  o_->http = std::move(transport);
  return *this;
}
EngineBuilder& EngineBuilder::Ads(std::unique_ptr<AdsSubsystem> ads) {
  o_->ads = std::move(ads);
  return *this;
}
EngineBuilder& EngineBuilder::Analytics(std::unique_ptr<AnalyticsService> service) {
  o_->analytics = std::move(service);
  return *this;
}

Engine EngineBuilder::Build() {
  auto runtime = std::make_unique<Runtime>();
  Engine e = BuildInto(*runtime);
  // The runtime lives on the heap, so moving the Engine does not change its address. If BuildInto
  // throws, the local pointer destroys the half-filled runtime.
  e.runtime = std::move(runtime);
  return e;
}

// Leaves e.runtime null, since the caller keeps ownership of rt.
Engine EngineBuilder::BuildInto(Runtime& rt) {
  Options& o = *o_;
  const auto has = [&](EngineSlot s) { return o.filled[static_cast<int>(s)]; };
  Engine e;
  if (has(EngineSlot::Prefs)) e.prefs = &rt.AddSubsystem<PrefsSubsystem>();
  if (has(EngineSlot::Input)) e.input = &rt.AddSubsystem<InputSubsystem>(o.devices);
  if (has(EngineSlot::Ui)) e.ui = &rt.AddSubsystem<UiSubsystem>();
  if (has(EngineSlot::Audio)) e.audio = &rt.AddSubsystem<AudioSubsystem>(o.audio);
  if (has(EngineSlot::Http)) e.http = &rt.AddSubsystem<HttpSubsystem>(std::move(o.http));
  if (has(EngineSlot::Ads)) e.ads = o.ads ? &rt.Adopt(std::move(o.ads)) : &rt.AddSubsystem<AdsSubsystem>();
  if (has(EngineSlot::Analytics)) {
    // The file-backed default is made only for a filled slot without a service, so an engine given
    // its own service does not ask for the data folder here.
    if (!o.analytics) o.analytics = std::make_unique<JsonLinesAnalytics>(DataDir::Get());
    e.analytics = &rt.AddSubsystem<AnalyticsSubsystem>(std::move(o.analytics));
  }
  if (has(EngineSlot::Physics)) e.physics = &rt.AddSubsystem<PhysicsWorld>();
  if (has(EngineSlot::Animation)) e.animation = &rt.AddSubsystem<AnimationSubsystem>();
  if (has(EngineSlot::Render)) e.render = &rt.AddSubsystem<RenderSystem>(o.render);
  return e;
}
