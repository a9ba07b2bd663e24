/*
 * Gives each screen type a fixed number and a text name. UiScreen stores one of these values, and
 * ScreenCtrl searches by it and puts its name in the error when a lookup fails.
 */
#pragma once
// The screens and popups a screen controller can find by type.
#include "platform/content/EnumNames.h"

// The values are written out, so inserting or reordering an enumerator does not shift the others.
enum class ScreenType {
  None = 0,
  PopupPurchaseAmmo = 1,
  PopupBulletUpgrade = 2,
  ScreenGamePlay = 3,
  PopupUpdatesNews = 4,
  PopupShop = 5,
  PopupPurchaseAction = 6,
  PopupWin = 7,
  PopupDefeatCompletely = 8,
  PopupLevelScheme = 9,
  PopupGDPR = 10,
  PopupSettings = 11,
  PopupPause = 12,
  PopupExitDialogue = 13,
  PopupDefeat = 14,
  PopupLostProgress = 15,
};

// This list is separate from the enum: a new type needs its pair here as well as its enumerator.
ENUM_NAMES(ScreenType, {ScreenType::None, "None"}, {ScreenType::PopupPurchaseAmmo, "PopupPurchaseAmmo"},
           {ScreenType::PopupBulletUpgrade, "PopupBulletUpgrade"}, {ScreenType::ScreenGamePlay, "ScreenGamePlay"},
           {ScreenType::PopupUpdatesNews, "PopupUpdatesNews"}, {ScreenType::PopupShop, "PopupShop"},
           {ScreenType::PopupPurchaseAction, "PopupPurchaseAction"}, {ScreenType::PopupWin, "PopupWin"},
           {ScreenType::PopupDefeatCompletely, "PopupDefeatCompletely"},
           {ScreenType::PopupLevelScheme, "PopupLevelScheme"}, {ScreenType::PopupGDPR, "PopupGDPR"},
           {ScreenType::PopupSettings, "PopupSettings"}, {ScreenType::PopupPause, "PopupPause"},
           {ScreenType::PopupExitDialogue, "PopupExitDialogue"}, {ScreenType::PopupDefeat, "PopupDefeat"},
           {ScreenType::PopupLostProgress, "PopupLostProgress"});
