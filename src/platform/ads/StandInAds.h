#pragma once
// The ad services on top of an AdPlayer: what the game gets on the desktop (countdown player) and in tests
// (scripted player). The SDK rules live here once: readiness, one result per Show, loads used up by Show.
#include <memory>
#include <string>
#include <vector>

#include "platform/ads/AdPlayer.h"
#include "platform/ads/MobileAds.h"
#include "platform/ads/VideoAdService.h"

class StandInVideoAdService : public VideoAdService {
 public:
  explicit StandInVideoAdService(AdPlayer& player) : player_(player) {}

  void Initialize(const std::string& appId, bool testMode) override;
  bool isInitialized() const override { return initialized_; }
  bool IsReady(const std::string& placement) const override;
  void Show(const std::string& placement, std::function<void(ShowResult)> callback,
            const Object* owner = nullptr) override;

  /// Off: no placement is ever ready (an ad network with nothing to offer).
  void SetAvailable(bool value) { available_ = value; }
  const std::string& appId() const { return appId_; }
  bool testMode() const { return testMode_; }
  /// Placements of the ads that went on screen.
  const std::vector<std::string>& shownPlacements() const { return shown_; }

 private:
  AdPlayer& player_;
  std::string appId_;
  bool testMode_ = false;
  bool initialized_ = false;
  bool available_ = true;
  std::vector<std::string> shown_;
};

class StandInMobileAds : public MobileAdsService {
 public:
  StandInMobileAds(AdPlayer& player, bool loadsFail);
  ~StandInMobileAds() override;

  void Initialize(const std::string& appId) override;
  bool isInitialized() const override { return initialized_; }
  std::shared_ptr<InterstitialAd> CreateInterstitial() override;
  RewardBasedVideoAd& RewardBasedVideo() override;

  /// On: every load ends in OnAdFailedToLoad ("No fill").
  void SetLoadsFail(bool value) { shared_->loadsFail = value; }
  bool loadsFail() const { return shared_->loadsFail; }
  const std::string& appId() const { return appId_; }
  /// Test devices named by the last load request of any ad.
  const std::vector<std::string>& lastTestDevices() const { return shared_->lastTestDevices; }

  /// What the ads reach of their service; they hold it weakly, as the game may keep an ad longer.
  struct Shared {
    AdPlayer& player;
    bool loadsFail = false;
    std::vector<std::string> lastTestDevices;
  };

 private:
  std::shared_ptr<Shared> shared_;
  std::shared_ptr<RewardBasedVideoAd> rewardVideo_;
  std::string appId_;
  bool initialized_ = false;
};
