#pragma once
// The screen that stand-in ads play on: one ad at a time, every notice delivered from Tick (the engine's
// frame step), so callers are never re-entered from inside their own Show call.
#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "platform/ads/AdTypes.h"
#include "platform/render/OverlayDrawList.h"

class AdPlayer {
 public:
  struct Presentation {
    std::function<void()> onStart;            // the ad is on screen
    std::function<void(ShowResult)> onEnd;    // called exactly once
  };

  virtual ~AdPlayer() = default;

  /// An ad is on screen, or will be at the next tick.
  bool busy() const { return current_.has_value(); }
  /// Puts an ad on screen from the next tick on. Refused (false, nothing called) while one is showing.
  bool Begin(Presentation p);
  /// Runs `fn` at the next tick, before any ad starts or ends there.
  void Post(std::function<void()> fn);
  /// Once a frame with the real seconds that passed: posted calls, then the ad's start, then its end.
  void Tick(float realDelta);
  /// Ads started so far.
  int startedCount() const { return startedCount_; }

  /// What the overlay shows this frame (nothing when no ad is on screen).
  virtual void Fill(OverlayDrawList& list) const { list.Clear(); }

 protected:
  /// The ad on screen has just started.
  virtual void OnStarted() {}
  /// Asked every tick while an ad is on screen (the starting tick included); true ends it with `result`.
  virtual bool IsOver(float realDelta, ShowResult& result) = 0;

 private:
  std::optional<Presentation> current_;
  bool started_ = false;
  int startedCount_ = 0;
  std::vector<std::function<void()>> posted_;
};

/// The desktop stand-in: the ad lasts a few seconds of real time under a dark overlay with a shrinking
/// bar, then ends with a fixed result.
class CountdownAdPlayer : public AdPlayer {
 public:
  CountdownAdPlayer(ShowResult result, float seconds) : result_(result), seconds_(seconds) {}
  /// Share of the countdown still to run (1 at the start, 0 when over or idle).
  float remainingShare() const;
  void Fill(OverlayDrawList& list) const override;

 protected:
  void OnStarted() override { remaining_ = seconds_; }
  bool IsOver(float realDelta, ShowResult& result) override;

 private:
  ShowResult result_;
  float seconds_;
  float remaining_ = 0;
};

/// For tests: each ad ends with the next result the test queued, at the first tick that has one.
class ScriptedAdPlayer : public AdPlayer {
 public:
  void QueueResult(ShowResult r) { results_.push_back(r); }
  std::size_t queuedCount() const { return results_.size(); }

 protected:
  bool IsOver(float realDelta, ShowResult& result) override;

 private:
  std::deque<ShowResult> results_;
};
