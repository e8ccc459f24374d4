// Everything the device program includes from the platform.
#pragma once

#include "platform/Api.h"
#include "platform/Types.h"
