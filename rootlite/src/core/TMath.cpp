// TMath functions with bodies too long to inline.
#include "TMath.h"

Double_t TMath::Gaus(Double_t x, Double_t mean, Double_t sigma, Bool_t norm) {
  if (sigma == 0) return 1.e30;
  const Double_t arg = (x - mean) / sigma;
  // Far tails underflow anyway; skip the exponential as ROOT does.
  if (arg < -39.0 || arg > 39.0) return 0.0;
  const Double_t res = std::exp(-0.5 * arg * arg);
  if (!norm) return res;
  return res / (2.50662827463100024 * sigma);  // sqrt(2 pi)
}
