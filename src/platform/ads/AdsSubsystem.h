#pragma once
// Advertising as the engine offers it. The vendor SDKs cannot be shipped here, so both services run on a
// stand-in: on the desktop an ad is a short countdown under a dark overlay that ends with the result the
// settings choose; tests use FakeAds, whose ads end with results the test queues.
//
// One ad is on screen at a time, across both services. A Show while one is on screen is refused (Failed,
// or OnAdFailedToShow), not queued, and the ad already showing still delivers its own single result.
#include <memory>
#include <string>

#include "platform/ads/AdPlayer.h"
#include "platform/ads/StandInAds.h"
#include "platform/core/Subsystem.h"

struct AdsSettings {
  /// How simulated ads end: "finished", "skipped" or "failed". With "failed" the mobile ads fail to load.
  std::string simulatedResult = "finished";
  /// Real seconds an ad stays on screen.
  float showSeconds = 3;

  /// The defaults, with BRIMVAULT_ADS_RESULT (finished|skipped|failed) applied when set.
  static AdsSettings FromEnvironment();
  /// The parsed result; an unknown text is logged and read as Finished.
  ShowResult result() const;
};

class AdsSubsystem : public Subsystem {
 public:
  /// The desktop stand-in.
  explicit AdsSubsystem(const AdsSettings& settings = AdsSettings::FromEnvironment());
  ~AdsSubsystem() override;

  VideoAdService& video() { return video_; }
  MobileAdsService& mobile() { return mobile_; }
  StandInVideoAdService& videoStandIn() { return video_; }
  StandInMobileAds& mobileStandIn() { return mobile_; }
  AdPlayer& player() { return *player_; }
  /// What the overlay shows this frame.
  const OverlayDrawList& overlay() const { return overlay_; }

  /// Draw order of the overlay: above the game's UI and the loading screen.
  static constexpr int kOverlayOrder = 10000;

  void BeforeFrame() override;
  void Render() override;

 protected:
  AdsSubsystem(std::unique_ptr<AdPlayer> player, bool loadsFail);

 private:
  AdsSubsystem(const AdsSettings& settings, ShowResult result);

 private:
  std::unique_ptr<AdPlayer> player_;
  StandInVideoAdService video_;
  StandInMobileAds mobile_;
  OverlayDrawList overlay_;
};

/// For tests: ads start at the next frame and end at the first frame that has a queued result.
class FakeAds : public AdsSubsystem {
 public:
  FakeAds();
  void QueueResult(ShowResult r) { scripted_.QueueResult(r); }
  ScriptedAdPlayer& script() { return scripted_; }

 private:
  ScriptedAdPlayer& scripted_;
};

/// The running services, for the game's ad adapters. Throws when no AdsSubsystem is running.
class Ads {
 public:
  static VideoAdService& Video();
  static MobileAdsService& Mobile();
};
