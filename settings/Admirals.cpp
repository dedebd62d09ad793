#include "Admirals.h"
