#include "functions/LRPendingFunctions.h"
