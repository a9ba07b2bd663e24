/*
 * Plays one ad at a time as a small state machine: Begin stores the presentation, Tick starts it,
 * and Tick then asks IsOver until the ad ends and its result is reported. The subclasses decide
 * when that is, one by counting down seconds and the other by taking results from a queue.
 */
#include "platform/ads/AdPlayer.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "platform/core/Runtime.h"
#include "platform/core/Screen.h"

const char* ShowResultName(ShowResult r) {
  switch (r) {
    case ShowResult::Finished: return "Finished";
    case ShowResult::Skipped: return "Skipped";
    case ShowResult::Failed: return "Failed";
  }
  return "Failed";
}

std::optional<ShowResult> ParseShowResult(std::string_view text) {
  std::string t(text);
  // The character goes in as unsigned char because tolower is undefined for negative values.
  std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (t == "finished") return ShowResult::Finished;
  if (t == "skipped") return ShowResult::Skipped;
  if (t == "failed") return ShowResult::Failed;
  return std::nullopt;
}

bool AdPlayer::Begin(Presentation p) {
  if (current_) return false;
  current_ = std::move(p);
  started_ = false;
  return true;
}

void AdPlayer::Post(std::function<void()> fn) { posted_.push_back(std::move(fn)); }

void AdPlayer::Tick(float realDelta) {
  std::vector<std::function<void()>> due;
  // Swapping first keeps the loop valid when a call posts another one; the new call waits for the
  // next tick.
  due.swap(posted_);
  for (auto& fn : due) Runtime::Guarded("Ad notice", nullptr, fn);

  // Tested after the posted calls, since one of them may have begun an ad, which then starts in
  // this same tick.
  if (!current_) return;
  if (!started_) {
    started_ = true;
    ++startedCount_;
    OnStarted();
    if (current_->onStart) Runtime::Guarded("Ad notice", nullptr, current_->onStart);
  }
  ShowResult result = ShowResult::Failed;
  if (current_ && started_ && IsOver(realDelta, result)) {
    // The screen is free again before the caller hears the result, so it may show the next ad at once.
    Presentation ended = std::move(*current_);
    current_.reset();
    if (ended.onEnd) Runtime::Guarded("Ad notice", nullptr, [&] { ended.onEnd(result); });
  }
}

float CountdownAdPlayer::remainingShare() const {
  if (!busy() || seconds_ <= 0) return 0;
  // With 1.5 of 3 seconds left this gives 0.5.
  return std::clamp(remaining_ / seconds_, 0.0f, 1.0f);
}

bool CountdownAdPlayer::IsOver(float realDelta, ShowResult& result) {
  // The starting tick counts too: a 3 second ad stepped by 0.5 ends on its sixth tick.
  remaining_ -= realDelta;
  if (remaining_ > 1e-4f) return false;  // frame deltas summed in floats land a hair off
  result = result_;
  return true;
}

void CountdownAdPlayer::Fill(OverlayDrawList& list) const {
  list.Clear();
  // The list is already cleared, so the overlay disappears once the ad is over.
  if (!busy()) return;
  const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  OverlayQuad shade;
  shade.screenRect = Rect(0, 0, w, h);
  shade.color = Color(0.02f, 0.02f, 0.04f, 0.92f);
  list.Add(shade);

  const float barWidth = w * 0.6f, barHeight = std::max(6.0f, h * 0.015f);
  const float x = (w - barWidth) * 0.5f, y = h * 0.12f;
  OverlayQuad track;
  track.screenRect = Rect(x, y, barWidth, barHeight);
  track.color = Color(0.25f, 0.25f, 0.3f, 1);
  list.Add(track);
  OverlayQuad bar;
  // On a screen 1000 wide the track is 600 wide from x = 200; at half time the bar is 300 wide
  // from the same left edge.
  bar.screenRect = Rect(x, y, barWidth * remainingShare(), barHeight);
  bar.color = Color(0.95f, 0.75f, 0.2f, 1);
  list.Add(bar);
}

bool ScriptedAdPlayer::IsOver(float, ShowResult& result) {
  // With nothing queued the ad stays on screen; each ad uses up one result, oldest first.
  if (results_.empty()) return false;
  result = results_.front();
  results_.pop_front();
  return true;
}
