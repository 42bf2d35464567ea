// Storage of the current pad and of the hook that makes the default canvas.
#include "TVirtualPad.h"

TVirtualPad*& TVirtualPad::Pad() {
  static TVirtualPad* current = nullptr;
  return current;
}

TVirtualPad* (*TVirtualPad::fgMakeDefCanvas)() = nullptr;
