/*
 * Builds one player with both ad services on top of it, then steps and draws that player with the
 * engine's frames. The static accessors look up the running subsystem on each call, so they keep
 * no pointer to it.
 */
#include "platform/ads/AdsSubsystem.h"

#include <cstdlib>
#include <stdexcept>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"

AdsSettings AdsSettings::FromEnvironment() {
  AdsSettings s;
  // A variable that is set but empty counts as unset and keeps the default.
  if (const char* v = std::getenv("BRIMVAULT_ADS_RESULT"); v && *v) s.simulatedResult = v;
  return s;
}

ShowResult AdsSettings::result() const {
  if (auto r = ParseShowResult(simulatedResult)) return *r;
  Log::Warning("Simulated ads: unknown result '{}' (finished, skipped or failed); using finished", simulatedResult);
  return ShowResult::Finished;
}

namespace {
std::unique_ptr<AdPlayer> CountdownFor(const AdsSettings& s, ShowResult r) {
  return std::make_unique<CountdownAdPlayer>(r, s.showSeconds);
}
}  // namespace

// The text is parsed once here, so an unknown one is logged once, and the countdown's result and
// the load failures follow from the same value.
AdsSubsystem::AdsSubsystem(const AdsSettings& settings) : AdsSubsystem(settings, settings.result()) {}

AdsSubsystem::AdsSubsystem(const AdsSettings& settings, ShowResult result)
    : AdsSubsystem(CountdownFor(settings, result), result == ShowResult::Failed) {}

// Both services keep a reference to the player, so player_ has to stay declared before them.
AdsSubsystem::AdsSubsystem(std::unique_ptr<AdPlayer> player, bool loadsFail)
    : player_(std::move(player)), video_(*player_), mobile_(*player_, loadsFail) {
  OverlayLayers::Register(&overlay_, kOverlayOrder);
}

// The layer list was given the address of overlay_, which is about to go.
AdsSubsystem::~AdsSubsystem() { OverlayLayers::Unregister(&overlay_); }

// Unscaled time lets the ad run on while game time is slowed or stopped.
void AdsSubsystem::BeforeFrame() { player_->Tick(Time::unscaledDeltaTime()); }

void AdsSubsystem::Render() { player_->Fill(overlay_); }

// The cast holds because the base was given a ScriptedAdPlayer on this same line.
FakeAds::FakeAds()
    : AdsSubsystem(std::make_unique<ScriptedAdPlayer>(), false), scripted_(static_cast<ScriptedAdPlayer&>(player())) {}

namespace {
AdsSubsystem& Running() {
  AdsSubsystem* ads = Runtime::Exists() ? Runtime::Current().FindSubsystem<AdsSubsystem>() : nullptr;
  if (!ads) throw std::runtime_error("No advertising service is running");
  return *ads;
}
}  // namespace

VideoAdService& Ads::Video() { return Running().video(); }
MobileAdsService& Ads::Mobile() { return Running().mobile(); }
