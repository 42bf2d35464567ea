// Channel geometry of the test stand: two Beetle chips of 128 channels each,
// every fourth channel bonded to a sensor strip.
#ifndef TOOLS_PAR_H
#define TOOLS_PAR_H

const int N = 256;       // readout channels
const int NBeetle = 128; // channels per Beetle chip
const int NSkip = 4;     // interval between channels bonded to the sensor

#endif
