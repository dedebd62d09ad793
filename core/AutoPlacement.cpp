#include "AutoPlacement.h"
