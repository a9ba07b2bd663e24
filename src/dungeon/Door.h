#pragma once
// A door cut into a room wall; the hero's corridor events name the doors passed.
#include "platform/core/Component.h"

class Door : public Component {};
