#pragma once
// The engine in one place: a runtime with its subsystems in their fixed slots, for the executable, the
// benches and the tests alike.
//
//   Engine engine = EngineBuilder().Window(settings).InputDevices(InputSubsystem::Devices::Sdl).Build();
//   Engine bench = EngineBuilder().Only({EngineSlot::Physics}).Build();
//   Engine game = EngineBuilder().Http(std::make_unique<FakeHttpTransport>()).Ads(std::make_unique<FakeAds>())
//                     .Analytics(std::make_unique<RecordingAnalytics>()).Build();
//
// The slots are added in this order, whatever order the options come in, because the runtime drives its
// subsystems in the order they were added within each step of the frame: preferences (committed at the
// end of the frame), input (polled first), the UI (routes this frame's pointers), audio, network, ads,
// analytics, physics, animators, and drawing last (everything has filled its overlays by then).
// Unless told otherwise every slot is filled, headless: no window, no devices, silent audio, the real
// HTTP client, the desktop ad stand-in and analytics written to the data folder.
#include <initializer_list>
#include <memory>
#include <optional>

#include "platform/audio/AudioSubsystem.h"
#include "platform/core/Runtime.h"
#include "platform/input/InputSubsystem.h"
#include "platform/render/RenderSystem.h"

class PrefsSubsystem;
class UiSubsystem;
class HttpSubsystem;
class HttpTransport;
class AdsSubsystem;
class AnalyticsSubsystem;
class AnalyticsService;
class PhysicsWorld;
class AnimationSubsystem;

enum class EngineSlot { Prefs, Input, Ui, Audio, Http, Ads, Analytics, Physics, Animation, Render };

/// A built engine: the runtime and its subsystems (null for a slot left empty).
struct Engine {
  std::unique_ptr<Runtime> runtime;
  PrefsSubsystem* prefs = nullptr;
  InputSubsystem* input = nullptr;
  UiSubsystem* ui = nullptr;
  AudioSubsystem* audio = nullptr;
  HttpSubsystem* http = nullptr;
  AdsSubsystem* ads = nullptr;
  AnalyticsSubsystem* analytics = nullptr;
  PhysicsWorld* physics = nullptr;
  AnimationSubsystem* animation = nullptr;
  RenderSystem* render = nullptr;
};

class EngineBuilder {
 public:
  EngineBuilder();
  ~EngineBuilder();
  EngineBuilder(EngineBuilder&&) noexcept;
  EngineBuilder& operator=(EngineBuilder&&) noexcept;

  /// Fills only these slots (in their fixed order).
  EngineBuilder& Only(std::initializer_list<EngineSlot> slots);
  /// Leaves one slot empty.
  EngineBuilder& Without(EngineSlot slot);

  EngineBuilder& InputDevices(InputSubsystem::Devices devices);
  EngineBuilder& Audio(AudioSubsystem::Output output);
  /// Drawing settings; a window is opened when they ask for one.
  EngineBuilder& Render(RenderSettings settings);
  EngineBuilder& Http(std::unique_ptr<HttpTransport> transport);
  EngineBuilder& Ads(std::unique_ptr<AdsSubsystem> ads);
  EngineBuilder& Analytics(std::unique_ptr<AnalyticsService> service);

  /// Builds a new runtime with the chosen subsystems. Throws WindowError when a window was asked for
  /// and cannot be opened.
  Engine Build();
  /// Adds the chosen subsystems to a runtime that has none yet.
  Engine BuildInto(Runtime& runtime);

 private:
  struct Options;
  std::unique_ptr<Options> o_;
};
