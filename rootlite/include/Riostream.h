// ROOT's header for the standard streams.
#ifndef ROOTLITE_RIOSTREAM_H
#define ROOTLITE_RIOSTREAM_H

#include <fstream>
#include <iomanip>
#include <iostream>

#endif
