// The house plot style "trelkStyle".
#ifndef TOOLS_TRELKSTYLE_H
#define TOOLS_TRELKSTYLE_H

#include "Lib.h"

// Builds a new house style, makes it current (forced), prints the style
// announcement and returns the style. ROOT's list of styles owns it.
TStyle* getTrelkStyle();

#endif
