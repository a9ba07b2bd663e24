#include "interface/GameplayCanvas.h"

#include "platform/content/TypeRegistry.h"
#include "platform/core/Log.h"

void GameplayCanvas::ShowPopupDefeatCompletely() {
  ++defeatCompletelyShown;
  Log::Info("Popup defeat completely shown");
}

REGISTER_COMPONENT(GameplayCanvas, "GameplayCanvas");
