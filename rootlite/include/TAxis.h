// A histogram axis: its binning (fixed or variable bins), the displayed range, the title and
// the TAttAxis drawing attributes, as ROOT's TAxis.
//
// Bin 0 is the underflow, bins 1..fNbins the axis, fNbins+1 the overflow. A bin holds
// [low edge, up edge): a value equal to fXmax lands in the overflow.
#ifndef ROOTLITE_TAXIS_H
#define ROOTLITE_TAXIS_H

#include "TArrayD.h"
#include "TAttAxis.h"
#include "TNamed.h"

class THashList;
class TList;

class TAxis : public TNamed, public TAttAxis {
 public:
  // Status bits, as ROOT numbers them.
  enum EStatusBits {
    kDecimals = BIT(7),
    kTickPlus = BIT(9),
    kTickMinus = BIT(10),
    kAxisRange = BIT(11),
    kCenterTitle = BIT(12),
    kCenterLabels = BIT(14),
    kRotateTitle = BIT(15),
    kPalette = BIT(16),
    kNoExponent = BIT(17),
    kLabelsHori = BIT(18),
    kLabelsVert = BIT(19),
    kLabelsDown = BIT(20),
    kLabelsUp = BIT(21),
    kIsInteger = BIT(22),
    kMoreLogLabels = BIT(23)
  };

  TAxis();
  TAxis(Int_t nbins, Double_t xmin, Double_t xmax);
  TAxis(Int_t nbins, const Double_t* xbins);
  ~TAxis() override;
  TAxis(const TAxis&) = delete;
  TAxis& operator=(const TAxis&) = delete;

  // Fixed bins over [xmin, xmax).
  virtual void Set(Int_t nbins, Double_t xmin, Double_t xmax);
  // Variable bins: nbins+1 edges in increasing order.
  virtual void Set(Int_t nbins, const Double_t* xbins);
  virtual void Set(Int_t nbins, const Float_t* xbins);
  // Changes the limits only (the number of bins stays).
  virtual void SetLimits(Double_t xmin, Double_t xmax) { fXmin = xmin; fXmax = xmax; }

  virtual Int_t FindBin(Double_t x);
  virtual Int_t FindBin(Double_t x) const { return FindFixBin(x); }
  virtual Int_t FindFixBin(Double_t x) const;
  virtual Double_t GetBinCenter(Int_t bin) const;
  virtual Double_t GetBinLowEdge(Int_t bin) const;
  virtual Double_t GetBinUpEdge(Int_t bin) const;
  virtual Double_t GetBinWidth(Int_t bin) const;
  Int_t GetNbins() const { return fNbins; }
  Double_t GetXmin() const { return fXmin; }
  Double_t GetXmax() const { return fXmax; }
  const TArrayD* GetXbins() const { return &fXbins; }
  Bool_t IsVariableBinSize() const { return fXbins.fN != 0; }

  // The displayed range, in bins. Without a range, GetFirst is 1 and GetLast is fNbins.
  Int_t GetFirst() const;
  Int_t GetLast() const;
  virtual void SetRange(Int_t first = 0, Int_t last = 0);
  // The range in axis units; on the y axis of a 1-D histogram (z of a 2-D one) it sets the
  // histogram's minimum and maximum instead.
  virtual void SetRangeUser(Double_t ufirst, Double_t ulast);

  virtual void CenterTitle(Bool_t center = kTRUE) { SetBit(kCenterTitle, center); }
  Bool_t GetCenterTitle() const { return TestBit(kCenterTitle); }
  virtual void CenterLabels(Bool_t center = kTRUE) { SetBit(kCenterLabels, center); }
  Bool_t GetCenterLabels() const { return TestBit(kCenterLabels); }
  virtual void RotateTitle(Bool_t rotate = kTRUE) { SetBit(kRotateTitle, rotate); }
  Bool_t GetRotateTitle() const { return TestBit(kRotateTitle); }
  virtual void SetNoExponent(Bool_t noExponent = kTRUE) { SetBit(kNoExponent, noExponent); }
  Bool_t GetNoExponent() const { return TestBit(kNoExponent); }
  virtual void SetMoreLogLabels(Bool_t more = kTRUE) { SetBit(kMoreLogLabels, more); }
  Bool_t GetMoreLogLabels() const { return TestBit(kMoreLogLabels); }
  virtual void SetDecimals(Bool_t dot = kTRUE) { SetBit(kDecimals, dot); }
  Bool_t GetDecimals() const { return TestBit(kDecimals); }
  // "+" ticks on the positive side, "-" on the negative side, "+-" on both.
  virtual void SetTicks(Option_t* option = "+");
  const char* GetTicks() const;

  virtual void SetTimeDisplay(Int_t value) { fTimeDisplay = (value != 0); }
  Bool_t GetTimeDisplay() const { return fTimeDisplay; }
  virtual void SetTimeFormat(const char* format = "") { fTimeFormat = format; }
  const char* GetTimeFormat() const { return fTimeFormat.Data(); }

  // The alphanumeric bin labels (null when none): a TObjString per labelled bin, its
  // unique ID the bin number, as ROOT keeps them.
  THashList* GetLabels() const { return fLabels; }
  // The bin labelled `label`. An axis without labels becomes alphanumeric and extendable
  // (unless SetNoAlphanumeric forbade it); a new label on an extendable axis takes the next
  // bin, the histogram doubling the axis' bins (TH1::LabelsInflate) when all are labelled.
  // A new label on an axis that cannot be extended goes to the underflow (0); -1 when the
  // label cannot be placed (an axis with unlabelled bins, or one without a histogram).
  virtual Int_t FindBin(const char* label);
  // Whether some bin has no label.
  Bool_t HasBinWithoutLabel() const;
  virtual void SetBinLabel(Int_t bin, const char* label);
  // The label of `bin`, "" when it has none.
  const char* GetBinLabel(Int_t bin) const;
  // How bin labels are drawn: "h" horizontal, "v" vertical, "u" tilted up, "d" tilted down
  // (ROOT's sorting options "a", ">", "<" are not offered).
  virtual void LabelsOption(Option_t* option = "h");
  TList* GetModifiedLabels() const { return fModLabs; }
  // Changes label `labNum` (1 the first drawn, -1 the last, 0 undoes every change): its
  // angle, size (0 hides it), alignment, colour, font and text; -1 and "" leave one as it is.
  void ChangeLabel(Int_t labNum = 0, Double_t labAngle = -1., Double_t labSize = -1., Int_t labAlign = -1,
                   Int_t labColor = -1, Int_t labFont = -1, const TString& labText = "");

  // Alphanumeric and extendable axes, as ROOT keeps them in fBits2.
  enum { kAlphanumeric = BIT(4), kCanExtend = BIT(5), kNotAlpha = BIT(6) };
  Bool_t CanExtend() const { return (fBits2 & kCanExtend) != 0; }
  void SetCanExtend(Bool_t canExtend) { fBits2 = canExtend ? (fBits2 | kCanExtend) : (fBits2 & ~kCanExtend); }
  Bool_t IsAlphanumeric() const { return (fBits2 & kAlphanumeric) != 0; }
  void SetAlphanumeric(Bool_t alphanumeric = kTRUE);
  Bool_t CanBeAlphanumeric() const { return !(fBits2 & kNotAlpha); }
  void SetNoAlphanumeric(Bool_t noalpha = kTRUE);

  // The object (histogram) this axis belongs to.
  TObject* GetParent() const { return fParent; }
  void SetParent(TObject* obj) { fParent = obj; }

  // Attributes from the style for this axis' letter (its name's first character).
  virtual void SetDefaults();
  void ImportAttributes(const TAxis* axis);

 protected:
  Int_t fNbins = 1;
  Double_t fXmin = 0;
  Double_t fXmax = 1;
  TArrayD fXbins;
  Int_t fFirst = 0;
  Int_t fLast = 0;
  UShort_t fBits2 = 0;
  Bool_t fTimeDisplay = kFALSE;
  TString fTimeFormat;
  TObject* fParent = nullptr;   //! not streamed
  THashList* fLabels = nullptr;
  TList* fModLabs = nullptr;

  ROOTLITE_CLASSDEF(TAxis, 10)
};

#endif
