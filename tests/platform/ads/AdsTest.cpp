#include <cstdlib>
#include <string>
#include <vector>

#include "platform/ads/AdsSubsystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "support/Headless.h"

namespace {

// The handlers append to `heard`, so comparing the whole list checks the order and the number of
// the notices as well as their text.
class FakeAdsTest : public HeadlessTest {
 protected:
  FakeAds& ads = runtime->AddSubsystem<FakeAds>();
  std::vector<std::string> heard;

  /// A Show whose results are written to `heard` as "<tag>:<result>".
  void ShowVideo(const std::string& tag) {
    Ads::Video().Show("rewardedVideo", [this, tag](ShowResult r) { heard.push_back(tag + ":" + ShowResultName(r)); });
  }
  void Listen(MobileAd& ad) {
    ad.OnAdLoaded.Add(nullptr, [this] { heard.push_back("loaded"); });
    ad.OnAdFailedToLoad.Add(nullptr, [this](const std::string& m) { heard.push_back("load failed: " + m); });
    ad.OnAdOpening.Add(nullptr, [this] { heard.push_back("opening"); });
    ad.OnAdClosed.Add(nullptr, [this] { heard.push_back("closed"); });
    ad.OnAdFailedToShow.Add(nullptr, [this](const std::string& m) { heard.push_back("show failed: " + m); });
  }
  void ListenRewards(RewardBasedVideoAd& ad) {
    Listen(ad);
    ad.OnAdStarted.Add(nullptr, [this] { heard.push_back("started"); });
    // The amount is cut to a whole number to keep the expected line short: "rewarded Reward 1".
    ad.OnAdRewarded.Add(nullptr, [this](const std::string& type, double amount) {
      heard.push_back("rewarded " + type + " " + std::to_string(static_cast<int>(amount)));
    });
  }
};

using Lines = std::vector<std::string>;

TEST_F(FakeAdsTest, VideoNeedsAnAppIdAndAnswersInALaterFrame) {
  Ads::Video().Initialize("", true);
  EXPECT_FALSE(Ads::Video().isInitialized());
  EXPECT_FALSE(log.errors().empty());
  // A Show without a successful Initialize still gets its one answer, Failed, on the next frame.
  ShowVideo("a");
  EXPECT_TRUE(heard.empty()) << "never inside the Show call";
  Step();
  EXPECT_EQ(heard, Lines{"a:Failed"});

  Ads::Video().Initialize("1234567", true);
  EXPECT_TRUE(Ads::Video().IsReady("rewardedVideo"));
  EXPECT_EQ(ads.videoStandIn().appId(), "1234567");
}

TEST_F(FakeAdsTest, ExactlyOneResultPerShow) {
  Ads::Video().Initialize("1234567", false);
  ShowVideo("first");
  Step();
  EXPECT_FALSE(Ads::Video().IsReady("rewardedVideo")) << "an ad is on screen";
  // The refused request is answered before the first, since the first runs until a result is
  // queued for it.
  ShowVideo("while-showing");
  Step(3);
  EXPECT_EQ(heard, Lines{"while-showing:Failed"}) << "refused, not queued; the first still runs";
  ads.QueueResult(ShowResult::Skipped);
  Step();
  EXPECT_EQ(heard, (Lines{"while-showing:Failed", "first:Skipped"}));

  // Twice in a row: the handler of one ad shows the next at once, and each gets a result of its own.
  heard.clear();
  // The handler asks for "third" while the result of "second" is being delivered, so the player
  // must already count as free at that point. The queued results are used in order: Finished for
  // "second", Failed for "third".
  Ads::Video().Show("rewardedVideo", [this](ShowResult r) {
    heard.push_back(std::string("second:") + ShowResultName(r));
    ShowVideo("third");
  });
  ads.QueueResult(ShowResult::Finished);
  ads.QueueResult(ShowResult::Failed);
  Step(5);
  EXPECT_EQ(heard, (Lines{"second:Finished", "third:Failed"}));
  // First, second and third started; the refused request does not count.
  EXPECT_EQ(ads.player().startedCount(), 3);
}

TEST_F(FakeAdsTest, ResultForADestroyedOwnerIsDropped) {
  Ads::Video().Initialize("1234567", false);
  GameObject* requester = GameObject::Create("TV");
  bool called = false;
  // The third argument ties the callback to an owner. Once that object is destroyed its result is
  // dropped, but the queued result must still end the ad and free the player.
  Ads::Video().Show("rewardedVideo", [&called](ShowResult) { called = true; }, requester);
  Step();
  Destroy(requester);
  Step();
  ads.QueueResult(ShowResult::Finished);
  Step(2);
  EXPECT_FALSE(called);
  EXPECT_FALSE(ads.player().busy());
}

TEST_F(FakeAdsTest, RewardVideoNoticesInOrder) {
  RewardBasedVideoAd& video = Ads::Mobile().RewardBasedVideo();
  ListenRewards(video);
  video.Load("ca-app-pub-3940256099942544/5224354917", AdRequest().AddTestDevice("DEVICE"));
  // Loading also completes in a later frame, so the ad is not ready straight after the call.
  EXPECT_FALSE(video.IsLoaded());
  Step();
  EXPECT_TRUE(video.IsLoaded());
  EXPECT_EQ(ads.mobileStandIn().lastTestDevices(), Lines{"DEVICE"});

  video.Show();
  // With the result queued before the step, a single frame brings the whole sequence: opening,
  // started, rewarded, closed.
  ads.QueueResult(ShowResult::Finished);
  Step();
  EXPECT_FALSE(video.IsLoaded()) << "a shown ad is used up";
  // No new Load came in between, so this Show fails.
  video.Show();
  Step();
  EXPECT_EQ(heard, (Lines{"loaded", "opening", "started", "rewarded Reward 1", "closed",
                          "show failed: The ad is not loaded"}));

  heard.clear();
  video.Load("unit");
  Step();
  video.Show();
  ads.QueueResult(ShowResult::Skipped);
  Step();
  EXPECT_EQ(heard, (Lines{"loaded", "opening", "started", "closed"})) << "no reward when skipped";
}

TEST_F(FakeAdsTest, MobileLoadFailuresAndABusyScreen) {
  std::shared_ptr<InterstitialAd> interstitial = Ads::Mobile().CreateInterstitial();
  Listen(*interstitial);
  // An empty unit id and a forced failure give different messages, so both lines can be told apart
  // in `heard`.
  interstitial->Load("");
  Step();
  ads.mobileStandIn().SetLoadsFail(true);
  interstitial->Load("unit");
  Step();
  EXPECT_EQ(heard, (Lines{"load failed: Invalid ad unit id", "load failed: No fill"}));
  ads.mobileStandIn().SetLoadsFail(false);
  interstitial->Load("unit");
  Step();

  // A video ad holds the screen: the interstitial is refused and stays loaded.
  Ads::Video().Initialize("1234567", false);
  ShowVideo("video");
  // Drops the lines of the loads above; the video has not answered yet, because no frame has
  // passed since its Show.
  heard.clear();
  interstitial->Show();
  Step();
  EXPECT_EQ(heard, Lines{"show failed: Another ad is on screen"});
  EXPECT_TRUE(interstitial->IsLoaded());

  // Let go of an ad while it shows: nothing reaches it, and the screen frees up.
  ads.QueueResult(ShowResult::Finished);
  Step();
  interstitial->Show();
  Step();
  // The test gives up its handle in the middle of the show; the result queued next must still
  // release the player.
  interstitial.reset();
  ads.QueueResult(ShowResult::Finished);
  Step();
  EXPECT_FALSE(ads.player().busy());
}

TEST_F(FakeAdsTest, AThrowingHandlerDoesNotCostTheCloseNotice) {
  RewardBasedVideoAd& video = Ads::Mobile().RewardBasedVideo();
  // The close notice follows the reward notice, so an exception escaping from this handler would
  // cut it off. It is expected in the log instead.
  video.OnAdRewarded.Add(nullptr, [](const std::string&, double) { throw std::runtime_error("bad handler"); });
  bool closed = false;
  video.OnAdClosed.Add(nullptr, [&closed] { closed = true; });
  video.Load("unit");
  Step();
  video.Show();
  ads.QueueResult(ShowResult::Finished);
  Step();
  EXPECT_TRUE(closed);
  EXPECT_TRUE(log.Contains("bad handler"));
}

class SimulatedAdsTest : public HeadlessTest {};

TEST_F(SimulatedAdsTest, CountdownInRealTimeUnderAnOverlay) {
  AdsSettings settings;
  settings.simulatedResult = "skipped";
  AdsSubsystem& ads = runtime->AddSubsystem<AdsSubsystem>(settings);
  Ads::Video().Initialize("1234567", false);
  std::vector<ShowResult> results;
  Ads::Video().Show("rewardedVideo", [&results](ShowResult r) { results.push_back(r); });

  Time::SetTimeScale(0);  // the game pauses while an ad plays; the ad does not
  // Time scale is 0, so the countdown has to use unscaled time. The steps of 0.1 s add up to 0.1,
  // then 2.1, then 2.9 with no result, and the thirtieth brings it at 3.0.
  Step(1, 0.1f);
  ASSERT_EQ(ads.overlay().quads().size(), 3u);
  const OverlayQuad& shade = ads.overlay().quads()[0];
  EXPECT_EQ(shade.screenRect, Rect(0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())));
  EXPECT_LT(shade.color.r + shade.color.g + shade.color.b, 0.3f);
  // Quad 0 is the dark shade over the whole screen and quad 2 the bar that shrinks. If its width
  // follows the time left, it goes from 2.9 s to 0.9 s, about 0.31 of the start and under the 0.4
  // limit.
  const float barAtStart = ads.overlay().quads()[2].screenRect.width;
  Step(20, 0.1f);
  EXPECT_LT(ads.overlay().quads()[2].screenRect.width, barAtStart * 0.4f);
  EXPECT_TRUE(results.empty());
  Step(8, 0.1f);
  EXPECT_TRUE(results.empty()) << "2.9 s in";
  Step(1, 0.1f);
  Time::SetTimeScale(1);
  EXPECT_EQ(results, std::vector<ShowResult>{ShowResult::Skipped});
  Step(1);
  EXPECT_TRUE(ads.overlay().quads().empty());
  // Many more frames must not deliver the result a second time.
  Step(200);
  EXPECT_EQ(results.size(), 1u);
  bool registered = false;
  // Compared by address: the overlay stays in the shared list even when it has no quads to draw.
  for (const OverlayDrawList* l : OverlayLayers::Lists()) registered |= (l == &ads.overlay());
  EXPECT_TRUE(registered);
}

TEST(AdsSettings, ResultFromTextAndEnvironment) {
  LogCapture log;
  struct Case {
    const char* text;
    // Case does not matter, and an unknown word falls back to Finished and is named in the log.
    ShowResult result;
  } cases[] = {{"finished", ShowResult::Finished}, {"Skipped", ShowResult::Skipped},
               {"FAILED", ShowResult::Failed}, {"bogus", ShowResult::Finished}};
  for (const Case& c : cases) {
    AdsSettings s;
    s.simulatedResult = c.text;
    EXPECT_EQ(s.result(), c.result) << c.text;
  }
  EXPECT_TRUE(log.Contains("bogus"));

  setenv("BRIMVAULT_ADS_RESULT", "failed", 1);
  const AdsSettings fromEnv = AdsSettings::FromEnvironment();
  // Cleared before the results are read: the first settings must have kept their value, and the
  // next read must find the default again. It also keeps the variable from reaching later tests in
  // the process.
  unsetenv("BRIMVAULT_ADS_RESULT");
  EXPECT_EQ(fromEnv.result(), ShowResult::Failed);
  EXPECT_EQ(AdsSettings::FromEnvironment().result(), ShowResult::Finished);
}

// A runtime without an ads subsystem makes the access throw, so a missing setup shows at the first
// use.
TEST(AdsWithoutSubsystem, AccessThrows) {
  Runtime runtime;
  EXPECT_THROW(Ads::Video(), std::runtime_error);
}

}  // namespace
