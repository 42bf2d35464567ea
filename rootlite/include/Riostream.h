// ROOT's Riostream.h: the standard streams, with their names brought in as ROOT's does.
#ifndef ROOTLITE_RIOSTREAM_H
#define ROOTLITE_RIOSTREAM_H

#include <fstream>
#include <iomanip>
#include <iostream>

using std::cerr;
using std::cout;
using std::endl;
using std::ifstream;
using std::ofstream;

#endif
