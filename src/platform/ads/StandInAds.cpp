/*
 * Turns Load and Show calls into posted calls and presentations on one shared AdPlayer, whose Tick
 * later delivers the outcome. Because both services use the same player, an ad from one makes the
 * other refuse. Whatever a notice needs may be gone by the time it arrives, so video results check
 * their owner through a Ref and mobile notices lock a weak pointer first.
 */
#include "platform/ads/StandInAds.h"

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Runtime.h"

namespace {
/// Each handler of each notice is its own callback: one that throws is logged and the rest still hear it.
template <class... Args, class... Values>
void Notify(Event<Args...>& event, Values&&... values) {
  event.RaiseGuarded("Ad notice", nullptr, std::forward<Values>(values)...);
}
}  // namespace

// ---- video-ad service ----

void StandInVideoAdService::Initialize(const std::string& appId, bool testMode) {
  if (appId.empty()) {
    Log::Error("Video ads: no app id given; the service stays uninitialised");
    return;
  }
  appId_ = appId;
  testMode_ = testMode;
  initialized_ = true;
}

// The placement is ignored: every placement gets the same answer.
bool StandInVideoAdService::IsReady(const std::string&) const {
  return initialized_ && available_ && !player_.busy();
}

void StandInVideoAdService::Show(const std::string& placement, std::function<void(ShowResult)> callback,
                                 const Object* owner) {
  // Kept apart from the Ref, because an empty Ref alone cannot tell "no owner was given" from "the
  // owner has been destroyed". Only the second case drops the result.
  const bool hasOwner = owner != nullptr;
  Ref<const Object> ownerRef(owner);
  auto deliver = [callback = std::move(callback), hasOwner, ownerRef](ShowResult r) {
    if (hasOwner && !ownerRef) return;
    if (callback) callback(r);
  };
  if (!IsReady(placement)) {
    // Goes through the same deliver as a real ending, so the owner is checked at delivery and not
    // now.
    player_.Post([deliver] { deliver(ShowResult::Failed); });
    return;
  }
  // Recorded only past the readiness check, so refused calls do not appear in shownPlacements.
  shown_.push_back(placement);
  AdPlayer::Presentation p;
  p.onStart = [placement] { Log::Info("Video ad on screen: {}", placement.empty() ? "(default)" : placement); };
  p.onEnd = [deliver, placement](ShowResult r) {
    Log::Info("Video ad ended: {}", ShowResultName(r));
    deliver(r);
  };
  // IsReady has just seen the player idle, so Begin accepts this and its return value is not
  // needed.
  player_.Begin(std::move(p));
}

// ---- mobile ads ----

namespace {

/// One stand-in ad. Its notices hold it weakly, so an ad the game has let go of is never called.
template <class Base>
class StandInAd : public Base, public std::enable_shared_from_this<StandInAd<Base>> {
 public:
  explicit StandInAd(std::weak_ptr<StandInMobileAds::Shared> s) : shared_(std::move(s)) {}

  void Load(const std::string& adUnitId, const AdRequest& request) override {
    auto s = shared_.lock();
    if (!s) return;
    s->lastTestDevices = request.testDevices;
    // Read at the time of the request: a later SetLoadsFail does not change a load already under
    // way.
    const bool fail = s->loadsFail;
    s->player.Post([self = this->weak_from_this(), adUnitId, fail] {
      auto a = self.lock();
      if (!a) return;
      // Tested before the failure switch, so an empty id is reported as invalid even when loads
      // are set to fail.
      if (adUnitId.empty()) {
        Notify(a->OnAdFailedToLoad, "Invalid ad unit id");
      } else if (fail) {
        Notify(a->OnAdFailedToLoad, "No fill");
      } else {
        // Set before the notice, so a handler of OnAdLoaded can call Show at once.
        a->loaded_ = true;
        Notify(a->OnAdLoaded);
      }
    });
  }

  bool IsLoaded() const override { return loaded_; }

  void Show() override {
    auto s = shared_.lock();
    if (!s) return;
    auto self = this->weak_from_this();
    if (!loaded_) {
      s->player.Post([self] {
        if (auto a = self.lock()) Notify(a->OnAdFailedToShow, "The ad is not loaded");
      });
      return;
    }
    AdPlayer::Presentation p;
    p.onStart = [self] {
      auto a = self.lock();
      if (!a) return;
      Notify(a->OnAdOpening);
      // Resolved at compile time, because an InterstitialAd has no OnAdStarted member.
      if constexpr (std::is_same_v<Base, RewardBasedVideoAd>) Notify(a->OnAdStarted);
    };
    p.onEnd = [self](ShowResult r) {
      auto a = self.lock();
      if (!a) return;
      Log::Info("Mobile ad closed: {}", ShowResultName(r));
      if constexpr (std::is_same_v<Base, RewardBasedVideoAd>) {
        // A skipped or failed video goes straight to OnAdClosed without a reward.
        if (r == ShowResult::Finished) Notify(a->OnAdRewarded, "Reward", 1.0);
      }
      Notify(a->OnAdClosed);
    };
    // A refusal returns before loaded_ is cleared, so the ad stays loaded and can be shown later
    // without another Load.
    if (!s->player.Begin(std::move(p))) {
      s->player.Post([self] {
        if (auto a = self.lock()) Notify(a->OnAdFailedToShow, "Another ad is on screen");
      });
      return;
    }
    loaded_ = false;  // a shown ad is used up
  }

 private:
  std::weak_ptr<StandInMobileAds::Shared> shared_;
  bool loaded_ = false;
};

}  // namespace

// The reward video is built from shared_, which must therefore stay declared before it. It has to
// be made by make_shared, since its notices rely on weak_from_this.
StandInMobileAds::StandInMobileAds(AdPlayer& player, bool loadsFail)
    : shared_(std::make_shared<Shared>(Shared{player, loadsFail, {}})),
      rewardVideo_(std::make_shared<StandInAd<RewardBasedVideoAd>>(shared_)) {}

StandInMobileAds::~StandInMobileAds() = default;

void StandInMobileAds::Initialize(const std::string& appId) {
  if (appId.empty()) {
    Log::Error("Mobile ads: no app id given; the service stays uninitialised");
    return;
  }
  appId_ = appId;
  initialized_ = true;
}

// Each call makes a new ad and the service keeps no pointer to it. The caller's pointer keeps it
// alive; once that is dropped, its pending notices do nothing.
std::shared_ptr<InterstitialAd> StandInMobileAds::CreateInterstitial() {
  return std::make_shared<StandInAd<InterstitialAd>>(shared_);
}

RewardBasedVideoAd& StandInMobileAds::RewardBasedVideo() { return *rewardVideo_; }
