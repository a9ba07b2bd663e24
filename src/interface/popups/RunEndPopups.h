#pragma once
// The popups that end a floor: floor complete, the defeat with its last-chance offer, the final defeat,
// and the question whether leaving the run is meant.
#include "interface/popups/DefeatPopUp.h"
#include "interface/popups/PopupDefeat.h"
#include "interface/popups/PopupLostProgress.h"
#include "interface/popups/PopupWin.h"
#include "interface/popups/PopupWinParts.h"
