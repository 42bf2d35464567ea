// TMinuit, the interface of old-style fit macros: a user function (FCN) minimised over
// parameters defined one by one, driven by Minuit's commands (MIGRAD, HESSE, MINOS, FIX,
// RELEASE, SET ERR, SET PRINT) or the methods that wrap them. The minimisation is rootlite's
// (GSL's quasi-Newton minimiser with Minuit's treatment of limits and Minuit's errors, the
// same as TH1::Fit's), not Minuit's own algorithms; the printout says so. Parameter numbers
// are 0-based in the methods and 1-based in command arguments, as in ROOT.
#ifndef ROOTLITE_TMINUIT_H
#define ROOTLITE_TMINUIT_H

#include <string>
#include <vector>

#include "TNamed.h"

class TMinuit : public TNamed {
 public:
  using FCN = void (*)(Int_t& npar, Double_t* gin, Double_t& f, Double_t* par, Int_t flag);

  TMinuit();
  explicit TMinuit(Int_t maxpar);
  ~TMinuit() override;
  TMinuit(const TMinuit&) = delete;
  TMinuit& operator=(const TMinuit&) = delete;
  const char* ClassName() const override { return "TMinuit"; }

  virtual void SetFCN(FCN fcn) { fFCN = fcn; }
  // Calls the FCN with every parameter's current value; returns 0.
  virtual Int_t Eval(Int_t npar, Double_t* grad, Double_t& fval, Double_t* par, Int_t flag);

  // Defines (or redefines) parameter k: a step wk of 0 makes it constant; limits apply when
  // a < b (both 0: none). ierflg 0, or 1 for a number out of range or a bad definition.
  virtual void mnparm(Int_t k, const char* name, Double_t uk, Double_t wk, Double_t a, Double_t b, Int_t& ierflg);
  virtual Int_t DefineParameter(Int_t parNo, const char* name, Double_t initVal, Double_t initErr, Double_t lowerLimit,
                                Double_t upperLimit);

  // One command with its numeric arguments (plist, llist of them): MIGRAD (MINIMIZE), HESSE,
  // MINOS, FIX n..., RELEASE n..., SET ERR up, SET PRINT level, SET STRATEGY s,
  // SET NOWARNINGS, SET WARNINGS. ierflg: 0 done, 1 unknown command, 2 bad arguments,
  // 3 no FCN or no free parameter, 4 the minimisation failed.
  virtual void mnexcm(const char* command, Double_t* plist, Int_t llist, Int_t& ierflg);
  // The same, the arguments written after the command ("SET ERR 1"); returns ierflg.
  virtual Int_t Command(const char* command);

  virtual Int_t Migrad();
  virtual Int_t FixParameter(Int_t parNo);
  virtual Int_t Release(Int_t parNo);
  virtual Int_t SetErrorDef(Double_t up);
  virtual Int_t SetPrintLevel(Int_t printLevel = 0);

  // Value and error of parNo; returns its 1-based number among the free parameters, 0 for a
  // fixed or constant one, -1 for one not defined (value and error then 0).
  virtual Int_t GetParameter(Int_t parNo, Double_t& currentValue, Double_t& currentError) const;
  virtual Int_t GetNumPars() const;
  virtual Int_t GetNumFreePars() const;
  virtual Int_t GetNumFixedPars() const;
  Int_t GetStatus() const { return fStatus; }
  // The minimum, its EDM, up, the free and defined parameters' numbers, and the covariance's
  // quality: 0 none, 1 approximate, 2 forced positive-definite, 3 accurate.
  virtual void mnstat(Double_t& fmin, Double_t& fedm, Double_t& errdef, Int_t& npari, Int_t& nparx,
                      Int_t& istat);
  // The covariance of the free parameters into emat (ndim x ndim, rows ndim apart).
  virtual void mnemat(Double_t* emat, Int_t ndim);
  // Minos's errors of parameter number (0-based): eplus, eminus (negative), the parabolic
  // error and the global correlation (not computed: 0). 0 where MINOS has not run.
  virtual void mnerrs(Int_t number, Double_t& eplus, Double_t& eminus, Double_t& eparab, Double_t& gcc);

  // The contour F = Fmin + up of parameters pa1 and pa2 (0-based, both free), the others
  // minimised at each of npoints points (at least 4): a new TGraph, its last point the first
  // to close it, owned by the caller. Null, with GetStatus() non-zero, when it cannot be made.
  virtual TObject* Contour(Int_t npoints = 10, Int_t pa1 = 0, Int_t pa2 = 1);

 private:
  struct Par {
    bool defined = false, fixed = false, constant = false;
    std::string name;
    double value = 0, step = 0, error = 0, low = 0, high = 0;
  };
  bool ValidParameter(Int_t k) const;
  bool Minimise(const char* what, Int_t& ierflg);
  bool RunMinos(Int_t& ierflg);
  double Objective(const double* values) const;
  void PrintParameters(const char* what) const;

  std::vector<Par> fPars;
  FCN fFCN = nullptr;
  double fUp = 1, fAmin = 0, fEDM = 0;
  int fPrintLevel = 0, fStrategy = 1, fStatus = 0, fCovStatus = 0, fNcalls = 0;
  bool fMinimised = false, fWarnings = true;
  std::vector<double> fCovariance;  // over every parameter, rows of fixed ones zero
  std::vector<double> fMinosLow, fMinosHigh;
};

// The TMinuit made last (ROOT's global).
extern TMinuit* gMinuit;

#endif
