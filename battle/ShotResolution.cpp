#include "ShotResolution.h"
