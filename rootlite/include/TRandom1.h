// ROOT's TRandom1: RANLUX (Lüscher's luxury version of Marsaglia and Zaman's subtract-with-
// borrow generator, F. James's implementation, as CLHEP and ROOT carry it): 24 floats of 24
// bits, a lag of 10 and 24, and after every 24 numbers fNskip more drawn and thrown away by
// the luxury level (0: 0, 1: 24, 2: 73, 3: 199 (the default), 4: 365; a level of 24 or more
// skips level - 24). Seeded as ROOT seeds it (L'Ecuyer's multiplicative congruential
// generator over the seed), it draws ROOT's numbers.
#ifndef ROOTLITE_TRANDOM1_H
#define ROOTLITE_TRANDOM1_H

#include "TRandom.h"

class TRandom1 : public TRandom {
 public:
  // The next of ROOT's 215 table seeds (one after the other for each generator made so), at
  // luxury level 3.
  TRandom1();
  // Seed 0: a seed of its own from fresh entropy.
  explicit TRandom1(UInt_t seed, Int_t lux = 3);
  // Seed from ROOT's table: row rowIndex (cycling past 215 with a mask), column colIndex.
  TRandom1(Int_t rowIndex, Int_t colIndex, Int_t lux);
  ~TRandom1() override;

  virtual Int_t GetLuxury() const { return fLuxury; }
  // The first number of the state, as a 24-bit integer.
  UInt_t GetSeed() const override { return UInt_t(fFloatSeedTable[0] / fMantissaBit24); }
  const UInt_t* GetTheSeeds() const { return fTheSeeds; }
  // The pair of seeds in ROOT's table at index (0 to 214); seeds untouched otherwise.
  static void GetTableSeeds(UInt_t* seeds, Int_t index);
  using TRandom::Rndm;
  Double_t Rndm() override;
  void RndmArray(Int_t size, Float_t* vect) override;
  void RndmArray(Int_t size, Double_t* vect) override;
  // The state from one seed and a luxury level (seed 0: fresh entropy).
  virtual void SetSeed2(UInt_t seed, Int_t lux = 3);
  // The state from up to 24 seeds, ended by a 0 when fewer; the rest from the last of them.
  virtual void SetSeeds(const UInt_t* seeds, Int_t lux = 3);
  // SetSeed2(seed) at the generator's own luxury level.
  void SetSeed(ULong_t seed = 0) override;

 private:
  // One step of the subtract-with-borrow recurrence: the new number at fIlag.
  Float_t Step();
  Double_t Next();
  void SetLuxury(Int_t lux);

  Int_t fNskip = 199;
  Int_t fLuxury = 3;
  Int_t fIlag = 23;
  Int_t fJlag = 9;
  Int_t fCount24 = 0;
  Float_t fFloatSeedTable[24] = {};
  Float_t fCarry = 0;
  // Constants in ROOT's class, streamed with the state: read back, they must be these.
  Int_t fIntModulus = 0x1000000;
  const UInt_t* fTheSeeds = nullptr;  //! the seeds last given
  Double_t fMantissaBit24 = 1.0 / 16777216.0;
  Double_t fMantissaBit12 = 1.0 / 4096.0;

  ROOTLITE_CLASSDEF(TRandom1, 2)
};

#endif
