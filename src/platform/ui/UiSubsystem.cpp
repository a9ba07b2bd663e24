#include "platform/ui/UiSubsystem.h"

UiSubsystem::UiSubsystem() : events_(tree_) { OverlayLayers::Register(&drawList_, kOverlayOrder); }

UiSubsystem::~UiSubsystem() { OverlayLayers::Unregister(&drawList_); }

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
  drawList_.Clear();
  if (drawing) tree_.Draw(drawList_);
}

void UiSubsystem::EndFrame() { tree_.Clear(); }
