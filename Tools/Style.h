// Personal tweaks of the house style and the alternative style "vantlestyle".
#ifndef TOOLS_STYLE_H
#define TOOLS_STYLE_H

#include "Lib.h"
#include "trelkStyle.h"

// Builds the house style again and adds the statistics-box contents and a
// wider y-axis title offset; the result stays the current style.
void PersonalStyle();

// Builds "vantlestyle" and makes it current. Prints nothing.
void vantle();

#endif
