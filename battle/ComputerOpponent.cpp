#include "ComputerOpponent.h"
