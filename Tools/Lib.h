// The ROOT and standard headers every toolkit and program unit starts from.
#ifndef TOOLS_LIB_H
#define TOOLS_LIB_H

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

#include "TROOT.h"
#include "TString.h"
#include "TStyle.h"
#include "TSystem.h"

#include "Par.h"

#endif
