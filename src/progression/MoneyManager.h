#pragma once
#include "platform/core/Component.h"

/// A marker component with no behaviour of its own.
class MoneyManager : public Component {};
