#include "BombPath.h"
