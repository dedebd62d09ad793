#include "ManualPlacement.h"
