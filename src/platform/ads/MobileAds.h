#pragma once
// The mobile-ads SDK the game's advertising facade calls: interstitials and the one shared reward-based
// video. Notices are raised from the engine's frame step on the main thread, never inside the call that
// caused them. Every Show ends in exactly one of OnAdClosed or OnAdFailedToShow.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Event.h"

/// Options of one load request.
struct AdRequest {
  std::vector<std::string> testDevices;
  AdRequest& AddTestDevice(std::string id) {
    testDevices.push_back(std::move(id));
    return *this;
  }
};

class MobileAd {
 public:
  virtual ~MobileAd() = default;
  /// Fetches an ad: OnAdLoaded or OnAdFailedToLoad follows.
  virtual void Load(const std::string& adUnitId, const AdRequest& request = {}) = 0;
  virtual bool IsLoaded() const = 0;
  /// Shows the loaded ad, which is used up by it: OnAdOpening, then OnAdClosed when the user is back.
  /// Not loaded, or another ad on screen: OnAdFailedToShow.
  virtual void Show() = 0;

  Event<> OnAdLoaded;
  Event<const std::string&> OnAdFailedToLoad;
  Event<> OnAdOpening;
  Event<> OnAdClosed;
  Event<const std::string&> OnAdFailedToShow;
  Event<> OnAdLeavingApplication;
};

class InterstitialAd : public MobileAd {};

class RewardBasedVideoAd : public MobileAd {
 public:
  Event<> OnAdStarted;
  /// Watched to the end: the reward's type and amount, raised before OnAdClosed.
  Event<const std::string&, double> OnAdRewarded;
};

class MobileAdsService {
 public:
  virtual ~MobileAdsService() = default;
  virtual void Initialize(const std::string& appId) = 0;
  virtual bool isInitialized() const = 0;
  virtual std::shared_ptr<InterstitialAd> CreateInterstitial() = 0;
  /// The one reward-based video of the app.
  virtual RewardBasedVideoAd& RewardBasedVideo() = 0;
};
