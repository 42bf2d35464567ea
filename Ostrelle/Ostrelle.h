// Laser-delay scan.
#ifndef OSTRELLE_OSTRELLE_H
#define OSTRELLE_OSTRELLE_H

#include "Lib.h"

// Analysis entry: receives the input text file and the optional extra folder
// (null when absent). It does no work yet.
void Ostrelle(char* filename, char* externalPath);

#endif
