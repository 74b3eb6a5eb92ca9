/*
 * Defines the one presenter, its three hooks null until filled in.
 */
#include "display/LRMenuPresenter.h"

LRMenuPresenter LRmenupresenter;
