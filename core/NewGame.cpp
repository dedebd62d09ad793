#include "NewGame.h"
