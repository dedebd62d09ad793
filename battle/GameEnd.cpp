#include "GameEnd.h"
