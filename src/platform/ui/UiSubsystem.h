#pragma once
// The UI in the frame: pointers are routed before the physics steps (frame step 2), and layout and the
// draw list are made in frame step 7. The draw list is an overlay layer the window backend draws;
// headless, everything but the drawing itself runs. Pointers come from the engine's input unless another
// source is set.
#include <memory>
#include <vector>

#include "platform/core/Subsystem.h"
#include "platform/render/OverlayDrawList.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InputPointerSource.h"
#include "platform/ui/PointerSource.h"
#include "platform/ui/UiTree.h"

class UiSubsystem : public Subsystem {
 public:
  /// The overlay order of the UI's draw list (other overlays, such as a loading screen, go above).
  static constexpr int kOverlayOrder = 0;

  UiSubsystem();
  ~UiSubsystem() override;
  UiSubsystem(const UiSubsystem&) = delete;
  UiSubsystem& operator=(const UiSubsystem&) = delete;

  void BeforeFrame() override;
  void Render() override;
  /// Drops the frame's element list: destroyed objects leave at the end of the frame.
  void EndFrame() override;

  /// Where pointers come from (not owned; nullptr: none). The engine's input until set.
  void SetPointerSource(PointerSource* source) { source_ = source; }
  /// Goes back to reading the engine's input.
  void UseInputPointers() { source_ = &fromInput_; }
  /// Installs (once) and returns a scripted pointer source owned by the UI, for tests and scripted runs.
  ScriptedPointerSource& UseScriptedPointers();

  EventSystem& eventSystem() { return events_; }
  UiTree& tree() { return tree_; }
  const OverlayDrawList& drawList() const { return drawList_; }
  /// This frame's world-space canvases, drawn with the scene.
  const std::vector<WorldOverlay>& worldOverlays() const { return worldOverlays_; }
  /// Whether Render makes quads (rasterising texts); off, only layout runs.
  bool drawing = true;

 private:
  UiTree tree_;
  EventSystem events_;
  OverlayDrawList drawList_;
  std::vector<WorldOverlay> worldOverlays_;
  std::vector<OverlayDrawList> worldLists_;
  InputPointerSource fromInput_;
  PointerSource* source_ = &fromInput_;
  std::unique_ptr<ScriptedPointerSource> scripted_;
  std::vector<PointerSample> samples_;
};
