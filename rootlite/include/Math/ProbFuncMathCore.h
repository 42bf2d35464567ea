// ROOT keeps these distribution functions in their own header; here they are all in DistFunc.h.
#include "Math/DistFunc.h"
