/*
 * Runs the UI's share of a frame: BeforeFrame feeds pointer samples to the event system, Render
 * rebuilds the tree and its quads, and EndFrame empties the tree.
 */
#include "platform/ui/UiSubsystem.h"

UiSubsystem::UiSubsystem() : events_(tree_) {
  OverlayLayers::Register(&drawList_, kOverlayOrder);
  WorldOverlays::Register(&worldOverlays_);
}

UiSubsystem::~UiSubsystem() {
  OverlayLayers::Unregister(&drawList_);
  WorldOverlays::Unregister(&worldOverlays_);
}

ScriptedPointerSource& UiSubsystem::UseScriptedPointers() {
  if (!scripted_) scripted_ = std::make_unique<ScriptedPointerSource>();
  source_ = scripted_.get();
  return *scripted_;
}

void UiSubsystem::BeforeFrame() {
  events_.BeginFrame();
  if (!source_) return;
  samples_.clear();
  source_->ReadPointers(samples_);
  for (const PointerSample& s : samples_) events_.Process(s);
}

void UiSubsystem::Render() {
  tree_.Refresh();
  // Emptied even when drawing is off, so no quads of an earlier frame stay in the registered
  // layer.
  drawList_.Clear();
  worldOverlays_.clear();
  if (drawing) tree_.Draw(drawList_, worldOverlays_, worldLists_);
}

void UiSubsystem::EndFrame() { tree_.Clear(); }
