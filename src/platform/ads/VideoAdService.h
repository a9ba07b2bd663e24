#pragma once
// The video-ad service the game's advertising facade calls. Every Show gets exactly one result, always
// delivered in a later frame from the engine's frame step, never from inside the Show call.
#include <functional>
#include <string>

#include "platform/ads/AdTypes.h"

class Object;

class VideoAdService {
 public:
  virtual ~VideoAdService() = default;
  /// An empty app id is logged as an error and leaves the service uninitialised.
  virtual void Initialize(const std::string& appId, bool testMode) = 0;
  virtual bool isInitialized() const = 0;
  /// Whether an ad for this placement can be shown now (initialised, and no ad on screen).
  virtual bool IsReady(const std::string& placement) const = 0;
  /// Shows an ad. When it cannot be shown (not ready, or another ad is on screen) the result is Failed, in
  /// the next frame; a second Show while one is on screen is never queued. With an `owner`, the result is
  /// dropped if the owner has been destroyed by then.
  virtual void Show(const std::string& placement, std::function<void(ShowResult)> callback,
                    const Object* owner = nullptr) = 0;
};
