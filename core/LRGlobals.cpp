/*
 * Defines the version text; the header's extern declaration gives this const external linkage.
 */
#include "core/LRGlobals.h"

const char LRversionstring[] = "2.6.2";

