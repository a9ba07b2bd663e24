#include "core/hero/PelvisRotationAnim.h"

#include "platform/content/TypeRegistry.h"

REGISTER_COMPONENT(PelvisRotationAnim, "PelvisRotationAnim");
