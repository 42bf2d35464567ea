// The base of all histograms (ROOT's TH1) and its kinds TH1F, TH1D and TH1I, declared here
// as in ROOT (TH1F.h and the other per-kind headers include this one): axes, bin storage
// through the kinds, running statistics, drawing attributes and directory membership.
//
// Statistics follow ROOT: Fill keeps the running sums fTsumw, fTsumw2, fTsumwx, fTsumwx2
// (under- and overflows count in fEntries but not in the sums, unless statistics of
// overflows are asked for); SetBinContent invalidates the sums so that they are
// recomputed from the bin contents.
#ifndef ROOTLITE_TH1_H
#define ROOTLITE_TH1_H

#include <algorithm>
#include <memory>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "TArrayD.h"
#include "TArrayF.h"
#include "TArrayI.h"
#include "TAttFill.h"
#include "TAttLine.h"
#include "TAttMarker.h"
#include "TAxis.h"
#include "TFitResultPtr.h"
#include "TNamed.h"

class TDirectory;
class TF1;
class TCollection;
class TList;

class TF1;
class TRandom;

class TH1 : public TNamed, public TAttLine, public TAttFill, public TAttMarker {
 public:
  enum EBinErrorOpt { kNormal = 0, kPoisson = 1, kPoisson2 = 2 };
  // Whether under- and overflows enter the statistics: kNeutral follows TH1::StatOverflows.
  enum EStatOverflows { kIgnore = 0, kConsider = 1, kNeutral = 2 };
  enum EStatusBits {
    kNoStats = BIT(9),
    kUserContour = BIT(10),
    kLogX = BIT(15),
    kIsZoomed = BIT(16),
    kNoTitle = BIT(17),
    kIsAverage = BIT(18),
    kIsNotW = BIT(19),
    kAutoBinPTwo = BIT(20),
    kIsHighlight = BIT(21)
  };
  // Number of statistics values GetStats fills.
  enum { kNstat = 13 };

  ~TH1() override;
  TH1(const TH1&) = delete;
  TH1& operator=(const TH1&) = delete;

  // Filling.
  virtual Int_t Fill(Double_t x);
  virtual Int_t Fill(Double_t x, Double_t w);
  // Fills x[0], x[stride], ... (ntimes values) with the weights at the same places of w (1
  // when w is null): the same bins and sums as that many Fill(x, w) calls, fEntries raised
  // by ntimes at once. Only for one-dimensional histograms.
  virtual void FillN(Int_t ntimes, const Double_t* x, const Double_t* w, Int_t stride = 1);
  virtual void AddBinContent(Int_t bin) = 0;
  virtual void AddBinContent(Int_t bin, Double_t w) = 0;

  // Bins. Global bin numbers run over all cells, under- and overflows included.
  virtual Int_t GetBin(Int_t binx, Int_t biny = 0, Int_t binz = 0) const;
  virtual Double_t GetBinContent(Int_t bin) const;
  virtual Double_t GetBinContent(Int_t binx, Int_t biny) const { return GetBinContent(GetBin(binx, biny)); }
  virtual Double_t GetBinContent(Int_t binx, Int_t biny, Int_t binz) const {
    return GetBinContent(GetBin(binx, biny, binz));
  }
  virtual void SetBinContent(Int_t bin, Double_t content);
  virtual void SetBinContent(Int_t binx, Int_t biny, Double_t content) { SetBinContent(GetBin(binx, biny), content); }
  virtual void SetBinContent(Int_t binx, Int_t biny, Int_t binz, Double_t content) {
    SetBinContent(GetBin(binx, biny, binz), content);
  }
  virtual Double_t GetBinError(Int_t bin) const;
  virtual Double_t GetBinError(Int_t binx, Int_t biny) const { return GetBinError(GetBin(binx, biny)); }
  virtual void SetBinError(Int_t bin, Double_t error);
  virtual void SetBinError(Int_t binx, Int_t biny, Double_t error) { SetBinError(GetBin(binx, biny), error); }
  virtual Double_t GetBinCenter(Int_t bin) const { return fXaxis.GetBinCenter(bin); }
  virtual Double_t GetBinLowEdge(Int_t bin) const { return fXaxis.GetBinLowEdge(bin); }
  virtual Double_t GetBinWidth(Int_t bin) const { return fXaxis.GetBinWidth(bin); }
  virtual Int_t FindBin(Double_t x, Double_t y = 0, Double_t z = 0);
  virtual Int_t FindFixBin(Double_t x, Double_t y = 0, Double_t z = 0) const;
  // The raw content of a global bin, without bounds checks (callers pass 0..fNcells-1).
  virtual Double_t RetrieveBinContent(Int_t bin) const = 0;
  virtual void UpdateBinContent(Int_t bin, Double_t content) = 0;

  // Entries and statistics.
  // The filled entries, or the buffered ones while they are not yet in the bins.
  virtual Double_t GetEntries() const;
  virtual void SetEntries(Double_t n) { fEntries = n; }
  // (sum w)^2 / sum w^2, as ROOT defines it.
  virtual Double_t GetEffectiveEntries() const;
  // stats[0..3] = sum w, sum w^2, sum w x, sum w x^2 (2-D adds sum w y, w y^2, w x y).
  virtual void GetStats(Double_t* stats) const;
  virtual void PutStats(Double_t* stats);
  // Recomputes the sums from the bin contents and sets the entries to the effective entries.
  virtual void ResetStats();
  virtual Double_t GetSumOfWeights() const;
  virtual Double_t Integral(Option_t* option = "") const;
  virtual Double_t Integral(Int_t binx1, Int_t binx2, Option_t* option = "") const;
  // Axis 1, 2, 3; 11, 12, 13 give the errors.
  virtual Double_t GetMean(Int_t axis = 1) const;
  virtual Double_t GetMeanError(Int_t axis = 1) const { return GetMean(axis + 10); }
  virtual Double_t GetStdDev(Int_t axis = 1) const;
  virtual Double_t GetStdDevError(Int_t axis = 1) const { return GetStdDev(axis + 10); }
  Double_t GetRMS(Int_t axis = 1) const { return GetStdDev(axis); }
  Double_t GetRMSError(Int_t axis = 1) const { return GetStdDev(axis + 10); }
  virtual Double_t GetSkewness(Int_t axis = 1) const;
  virtual Double_t GetKurtosis(Int_t axis = 1) const;
  // Whether under- and overflows enter the statistics of all histograms (default off).
  static void StatOverflows(Bool_t flag = kTRUE);
  static Bool_t GetDefaultStatOverflows();
  void SetStatOverflows(EStatOverflows statOverflows) { fStatOverflows = statOverflows; }
  EStatOverflows GetStatOverflows() const { return fStatOverflows; }
  Bool_t GetStatOverflowsBehaviour() const;

  // Extremes over the displayed range; a value set by SetMaximum/SetMinimum wins.
  virtual Double_t GetMaximum(Double_t maxval = 3.40282346638528859812e+38) const;
  virtual Int_t GetMaximumBin() const;
  virtual Double_t GetMinimum(Double_t minval = -3.40282346638528859812e+38) const;
  virtual Int_t GetMinimumBin() const;
  virtual void SetMaximum(Double_t maximum = -1111) { fMaximum = maximum; }
  virtual void SetMinimum(Double_t minimum = -1111) { fMinimum = minimum; }
  virtual Double_t GetMaximumStored() const { return fMaximum; }
  virtual Double_t GetMinimumStored() const { return fMinimum; }

  // Multiplies contents (and errors) by c1; "width" also divides by the bin widths,
  // "nosw2" does not create the sum of squares of weights.
  virtual void Scale(Double_t c1 = 1, Option_t* option = "");
  virtual void Sumw2(Bool_t flag = kTRUE);
  virtual Int_t GetSumw2N() const { return fSumw2.fN; }
  virtual const TArrayD* GetSumw2() const { return &fSumw2; }
  virtual TArrayD* GetSumw2() { return &fSumw2; }
  static void SetDefaultSumw2(Bool_t sumw2 = kTRUE);
  static Bool_t GetDefaultSumw2();
  // Clears contents, errors and statistics (option "ICES" keeps the functions).
  virtual void Reset(Option_t* option = "");

  // Shape.
  virtual Int_t GetDimension() const { return fDimension; }
  virtual Int_t GetNbinsX() const { return fXaxis.GetNbins(); }
  virtual Int_t GetNbinsY() const { return fYaxis.GetNbins(); }
  virtual Int_t GetNbinsZ() const { return fZaxis.GetNbins(); }
  virtual Int_t GetNcells() const { return fNcells; }
  TAxis* GetXaxis() { return &fXaxis; }
  TAxis* GetYaxis() { return &fYaxis; }
  TAxis* GetZaxis() { return &fZaxis; }
  const TAxis* GetXaxis() const { return &fXaxis; }
  const TAxis* GetYaxis() const { return &fYaxis; }
  const TAxis* GetZaxis() const { return &fZaxis; }

  // Titles: "title;x title;y title;z title" sets the axis titles too ("#;" is a literal ;).
  void SetTitle(const char* title) override;
  void SetName(const char* name) override { fName = name; }
  virtual void SetXTitle(const char* title) { fXaxis.SetTitle(title); }
  virtual void SetYTitle(const char* title) { fYaxis.SetTitle(title); }
  virtual void SetZTitle(const char* title) { fZaxis.SetTitle(title); }

  // Per-axis attributes: setters take any of "x", "y", "z" (any case); getters the first letter.
  Int_t AxisChoice(Option_t* axis) const;
  virtual Int_t GetNdivisions(Option_t* axis = "X") const;
  virtual Color_t GetAxisColor(Option_t* axis = "X") const;
  virtual Color_t GetLabelColor(Option_t* axis = "X") const;
  virtual Style_t GetLabelFont(Option_t* axis = "X") const;
  virtual Float_t GetLabelOffset(Option_t* axis = "X") const;
  virtual Float_t GetLabelSize(Option_t* axis = "X") const;
  virtual Float_t GetTickLength(Option_t* axis = "X") const;
  virtual Style_t GetTitleFont(Option_t* axis = "X") const;
  virtual Float_t GetTitleOffset(Option_t* axis = "X") const;
  virtual Float_t GetTitleSize(Option_t* axis = "X") const;
  virtual Float_t GetBarOffset() const { return Float_t(0.001 * Float_t(fBarOffset)); }
  virtual Float_t GetBarWidth() const { return Float_t(0.001 * Float_t(fBarWidth)); }
  virtual void SetNdivisions(Int_t n = 510, Option_t* axis = "X");
  virtual void SetAxisColor(Color_t color = 1, Option_t* axis = "X");
  virtual void SetAxisRange(Double_t xmin, Double_t xmax, Option_t* axis = "X");
  virtual void SetLabelColor(Color_t color = 1, Option_t* axis = "X");
  virtual void SetLabelFont(Style_t font = 62, Option_t* axis = "X");
  virtual void SetLabelOffset(Float_t offset = 0.005, Option_t* axis = "X");
  virtual void SetLabelSize(Float_t size = 0.02, Option_t* axis = "X");
  virtual void SetTickLength(Float_t length = 0.02, Option_t* axis = "X");
  virtual void SetTitleFont(Style_t font = 62, Option_t* axis = "X");
  virtual void SetTitleOffset(Float_t offset = 1, Option_t* axis = "X");
  virtual void SetTitleSize(Float_t size = 0.02, Option_t* axis = "X");
  virtual void SetBarOffset(Float_t offset = 0.25) { fBarOffset = Short_t(1000 * offset); }
  virtual void SetBarWidth(Float_t width = 0.5) { fBarWidth = Short_t(1000 * width); }

  // Statistics box on or off (off also removes a "stats" object from the functions).
  virtual void SetStats(Bool_t stats = kTRUE);
  virtual void SetOption(Option_t* option = " ") { fOption = option; }
  Option_t* GetOption() const { return fOption.Data(); }
  virtual void SetNormFactor(Double_t factor = 1) { fNormFactor = factor; }
  Double_t GetNormFactor() const { return fNormFactor; }
  virtual Int_t GetContour(Double_t* levels = nullptr);
  virtual void SetContour(Int_t nlevels, const Double_t* levels = nullptr);
  virtual Double_t GetContourLevel(Int_t level) const;
  TList* GetListOfFunctions() const { return fFunctions; }
  // The object of that name among the functions (a fit's function, a statistics box), or null.
  TObject* FindObject(const char* name) const;
  TObject* FindObject(const TObject* obj) const;

  // Fitting (TH1Fit.cpp). Fits f1 (or the function of that name: ROOT's predefined gaus,
  // expo, landau, polN, or one made earlier under the name) to the bins in [xmin, xmax]
  // (the displayed range when xmin >= xmax; the function's range with "R"). Options as
  // ROOT's: Q V R L WL W I E M N 0 + S B EX0. Returns the status (0: converged), with "S"
  // also the TFitResult. Unless "N", a copy of the function joins the list of functions,
  // replacing the previous fit unless "+".
  virtual TFitResultPtr Fit(TF1* f1, Option_t* option = "", Option_t* goption = "", Double_t xmin = 0,
                            Double_t xmax = 0);
  virtual TFitResultPtr Fit(const char* formula, Option_t* option = "", Option_t* goption = "", Double_t xmin = 0,
                            Double_t xmax = 0);
  // The function of that name in the list of functions, or null.
  TF1* GetFunction(const char* name) const;

  // A deleted object (a statistics box, a function) leaves the list of functions.
  void RecursiveRemove(TObject* obj) override;
  // Takes the current style's histogram, marker and axis attributes.
  void UseCurrentStyle() override;

  // Drawing: without "same" the pad is cleared first; the option is kept with the primitive.
  void Draw(Option_t* option = "") override;

  // ---- Drawing copies (TH1Draw.cpp)
  // A clone named <name><postfix>, in no directory, drawn with `option` (the pad cleared
  // first without "same"); the pad owns it.
  virtual TH1* DrawCopy(Option_t* option = "", const char* name_postfix = "_copy") const;
  // A clone scaled to integral `norm` (errors from Sumw2; drawn "hist" when the histogram had
  // no errors of its own and no option asks for them), drawn and owned by the pad; null, with a
  // message, when the sum of weights is 0.
  virtual TH1* DrawNormalized(Option_t* option = "", Double_t norm = 1) const;
  // ---- end of drawing copies

  // Directory membership. A histogram made while AddDirectoryStatus() is on belongs to the
  // current directory; deleting the histogram removes it from there.
  TDirectory* GetDirectory() const { return fDirectory; }
  virtual void SetDirectory(TDirectory* dir);
  // What a directory reading the histogram from a file calls: joins `dir` when adding is on.
  virtual void DirectoryAutoAdd(TDirectory* dir);
  static void AddDirectory(Bool_t add = kTRUE);
  static Bool_t AddDirectoryStatus();

  // ---- Copies, arithmetic, access and statistical tests (TH1Arithmetic.cpp, TH1Rebin.cpp,
  // TH1Access.cpp, TH1Tests.cpp) ----
  // A deep copy with `newname` (the name kept when empty); as in ROOT, it joins the current
  // directory when AddDirectoryStatus() is on.
  TObject* Clone(const char* newname = "") const override;
  // this += c1*h1; this = c1*h1 + c2*h2 (errors added in quadrature when kept). False, with
  // a message, when the bins differ.
  virtual Bool_t Add(const TH1* h1, Double_t c1 = 1);
  virtual Bool_t Add(const TH1* h1, const TH1* h2, Double_t c1 = 1, Double_t c2 = 1);
  // Adds every histogram of `list` to this one (TH1Merge.cpp), as ROOT's Merge: cells of
  // one binning are added with their errors, statistics and entries; profiles add their
  // sums; labelled x axes add bin by label. Histograms whose axes differ are refused with a
  // message, and this one is left unchanged. Returns the entries, -1 on refusal.
  virtual Long64_t Merge(TCollection* list);
  // this += c1*f(x) at the bin centres ("I": the function's average over each bin).
  virtual Bool_t Add(TF1* f1, Double_t c1 = 1, Option_t* option = "");
  // this *= c1*f (this /= c1*f) at the bin centres inside the function's range.
  virtual Bool_t Multiply(TF1* f1, Double_t c1 = 1);
  virtual Bool_t Divide(TF1* f1, Double_t c1 = 1);
  virtual Bool_t Multiply(const TH1* h1);
  virtual Bool_t Multiply(const TH1* h1, const TH1* h2, Double_t c1 = 1, Double_t c2 = 1, Option_t* option = "");
  // Bin by bin; a bin divided by zero is 0. Option "B": binomial errors (h1 a subset of h2).
  virtual Bool_t Divide(const TH1* h1);
  virtual Bool_t Divide(const TH1* h1, const TH1* h2, Double_t c1 = 1, Double_t c2 = 1, Option_t* option = "");
  // Merges ngroup bins into one: in place when newname is empty, else into a new histogram
  // of that name; with xbins (ngroup + 1 edges), into the new histogram of those bins.
  virtual TH1* Rebin(Int_t ngroup = 2, const char* newname = "", const Double_t* xbins = nullptr);
  // The integral of bins binx1..binx2 and its error ("width": times the bin widths).
  virtual Double_t IntegralAndError(Int_t binx1, Int_t binx2, Double_t& err, Option_t* option = "") const;
  // Linear interpolation between the centres of the bins around x (1-D).
  virtual Double_t Interpolate(Double_t x) const;
  // The x below which the fractions probSum[i] of the contents lie (nprobSum equidistant
  // fractions 0..1 when probSum is null: nprobSum + 1 values). Returns the number of values.
  virtual Int_t GetQuantiles(Int_t nprobSum, Double_t* q, const Double_t* probSum = nullptr);
  // ROOT's 353QH smoothing of the bin contents, ntimes over ("R": only the axis range).
  virtual void Smooth(Int_t ntimes = 1, Option_t* option = "");
  static void SmoothArray(Int_t nn, Double_t* xx, Int_t ntimes = 1);
  // binx gets the first bin in [firstx, lastx] (all bins by default) whose content is c,
  // else the closest one within maxdiff (0 when none is); returns that smallest difference
  // (1e240 when no bin is within maxdiff).
  virtual Double_t GetBinWithContent(Double_t c, Int_t& binx, Int_t firstx = 0, Int_t lastx = 0,
                                     Double_t maxdiff = 0) const;
  // Kolmogorov-Smirnov probability that both come from one distribution (options "U", "O",
  // "N", "D", "M" as ROOT's).
  virtual Double_t KolmogorovTest(const TH1* h2, Option_t* option = "") const;
  // The two-sample Anderson-Darling test of Scholz and Stephens, each bin's content taken as
  // that many observations at its centre (bins with no error left out, as a fit leaves them):
  // the probability that both come from one distribution; "T" returns the standardised
  // statistic instead, "D" prints both. The second form returns the probability and sets
  // advalue to the statistic. -1 when the test cannot be made (the reason on stderr).
  virtual Double_t AndersonDarlingTest(const TH1* h2, Option_t* option = "") const;
  virtual Double_t AndersonDarlingTest(const TH1* h2, Double_t& advalue) const;
  // Pearson's chi-square comparison: "UU", "UW", "WW" (deduced when absent), "P", "CHI2",
  // "CHI2/NDF", "OF", "UF", "NORM"; res (if given) gets the normalised residuals.
  virtual Double_t Chi2Test(const TH1* h2, Option_t* option = "UU", Double_t* res = nullptr) const;
  virtual Double_t Chi2TestX(const TH1* h2, Double_t& chi2, Int_t& ndf, Int_t& igood, Option_t* option = "UU",
                             Double_t* res = nullptr) const;
  // New x bins for a 1-D histogram: contents and errors cleared, the axis range reset.
  virtual void SetBins(Int_t nx, Double_t xmin, Double_t xmax);
  virtual void SetBins(Int_t nx, const Double_t* xBins);
  // ---- end of the copies, arithmetic and tests ----

  // Entry buffer (TH1Buffer.cpp), as ROOT's: a one-dimensional histogram made with
  // xmax <= xmin keeps its first GetDefaultBufferSize() fills, as (w, x) pairs after a count
  // at fBuffer[0], and chooses its x range from them (THLimitsFinder's rule, the number of
  // bins kept) when the buffer is full or when its bins, statistics, drawing, fit or record
  // are first asked for. SetBuffer(n) (at least 100) buffers the fills of a histogram with
  // a range too; n <= 0 empties the buffer into the bins and drops it.
  virtual void SetBuffer(Int_t bufsize, Option_t* option = "");
  // Fills the bins from the buffered entries (choosing the range first if the axis has
  // none). action 0 keeps the buffer (and the entries in it, marked as filled, so that a
  // later call fills nothing twice), action 1 drops it. Returns the number of entries.
  virtual Int_t BufferEmpty(Int_t action = 0);
  // The entries buffered and not yet in the bins (0 without a buffer).
  Int_t GetBufferLength() const;
  // How many entries the buffer holds (0 without one).
  Int_t GetBufferSize() const { return fBuffer ? (fBufferSize - 1) / (fDimension + 1) : 0; }
  const Double_t* GetBuffer() const { return fBuffer; }
  static void SetDefaultBufferSize(Int_t bufsize = 1000);
  static Int_t GetDefaultBufferSize();

  // Random numbers (TH1Random.cpp); rng null means gRandom.
  // Fills ntimes with numbers following the function over the bins of the x range (the
  // function's range when the axis has none): its integral per bin, a uniform searched in it,
  // then linear within the bin. The name is a function's made by name (the latest of that
  // name), else one of ROOT's predefined functions (gaus, gausn, landau, landaun, expo, pol0
  // to pol9, with ROOT's default parameters).
  virtual void FillRandom(const char* fname, Int_t ntimes = 5000, TRandom* rng = nullptr);
  virtual void FillRandom(TF1* f1, Int_t ntimes = 5000, TRandom* rng = nullptr);
  // Fills ntimes with numbers drawn from h; with the same binning and ntimes over ten times
  // the bins, a Poisson number per bin, then numbers added or taken to make ntimes exactly.
  virtual void FillRandom(TH1* h, Int_t ntimes = 5000, TRandom* rng = nullptr);
  // A number following the bin contents, linear within the bin; 0 for an empty histogram,
  // NaN when a bin is negative.
  virtual Double_t GetRandom(TRandom* rng = nullptr) const;
  // The normalised cumulative sum of the cells (x fastest) that GetRandom searches: returns
  // the sum before normalisation (0 for none, NaN for a negative cell with onlyPositive).
  virtual Double_t ComputeIntegral(Bool_t onlyPositive = false);
  // The table of ComputeIntegral (0, the normalised sums, the entries, as ROOT's), made if needed.
  virtual Double_t* GetIntegral();

  // Axes that grow: a mask of kXaxis, kYaxis, kZaxis (kAllAxes); returns the previous mask.
  enum { kNoAxis = 0, kXaxis = BIT(0), kYaxis = BIT(1), kZaxis = BIT(2), kAllAxes = kXaxis | kYaxis | kZaxis };
  virtual UInt_t SetCanExtend(UInt_t extendBitMask);
  virtual UInt_t GetAxisCanExtend() const;
  // Whether every axis of the histogram's dimension can grow.
  virtual Bool_t CanExtendAllAxes() const;
  // Fills the bin labelled `name` (see TAxis::FindBin(const char*)) with weight w; the x
  // sums count the bin centre only while the axes cannot grow, as in ROOT.
  virtual Int_t Fill(const char* name, Double_t w);
  // Labelled axes: "X", "Y" or "Z". Deflate keeps as many bins as the highest labelled one;
  // Inflate doubles the bins and the range (the axis' under- and overflow are dropped).
  // The contents keep their bin numbers; the statistics and entries are kept.
  virtual void LabelsDeflate(Option_t* axis = "X");
  virtual void LabelsInflate(Option_t* axis = "X");
  // How the labels of `axis` are drawn ("h", "v", "u", "d"; see TAxis::LabelsOption).
  virtual void LabelsOption(Option_t* option = "h", Option_t* axis = "X");
  // A clone (named name + suffix) whose cells hold the running sum of this one's cells in
  // the axes' ranges, x fastest, from the first cell on (`forward`) or from the last one
  // back; with Sumw2, the squared errors are summed alike. Cells outside the ranges are empty.
  virtual TH1* GetCumulative(Bool_t forward = kTRUE, const char* suffix = "_cumulative") const;

 protected:
  TH1();
  TH1(const char* name, const char* title, Int_t nbinsx, Double_t xlow, Double_t xup);
  TH1(const char* name, const char* title, Int_t nbinsx, const Double_t* xbins);
  TH1(const char* name, const char* title, Int_t nbinsx, const Float_t* xbins);

  // Copy constructors: this becomes a deep copy of `other` (read back from the record that
  // `stream`, the copied class's own streamer, writes of it: a copy of a derived object takes
  // the copied class's part, as ROOT's) and joins the current directory when
  // AddDirectoryStatus() is on.
  typedef void (*KindStreamer)(TH1& h, TBuffer& b);
  void CopyFrom(const TH1& other, KindStreamer stream);
  // Whether h has this histogram's number of bins on each axis (Error naming `method` if
  // not); a warning when the limits differ.
  Bool_t SameBins(const TH1* h, const char* method, const char* verb) const;
  // Gives the x axis `nbins` bins between xmin and xmax (or the edges xbins), storage and
  // errors resized and cleared.
  // Lays axis `iaxis` (1..3) out again as nbins over [xmin, xmax): each cell keeps its bin
  // numbers (those past the new last bin go to the overflow), the old under- and overflow of
  // that axis are dropped when `dropFlows`.
  void RelayAxis(Int_t iaxis, Int_t nbins, Double_t xmin, Double_t xmax, bool dropFlows);
  void ResizeXBins(Int_t nbins, Double_t xmin, Double_t xmax, const Double_t* xbins);

  // The bin storage (TArrayF/D/I) of the concrete kind.
  virtual Int_t StorageSize() const = 0;
  virtual void SetStorageSize(Int_t n) = 0;
  // After reading: makes cells, storage, errors and axes agree; an inconsistent record is
  // reported on the buffer and the histogram reset to one empty bin per axis.
  void CheckConsistency(TBuffer& b);
  // Reading: the list of functions, which the histogram owns.
  void ReadFunctions(TBuffer& b);
  Double_t GetBinErrorSqUnchecked(Int_t bin) const {
    return fSumw2.fN ? fSumw2.fArray[bin] : RetrieveBinContent(bin);
  }
  // First and last bins per axis that statistics loop over.
  void StatRange(const TAxis& axis, Int_t& first, Int_t& last) const;

  // The x bin of x, as TAxis::FindBin finds it; computed here for fixed bins, where filling
  // spends most of its time.
  Int_t FindXBin(Double_t x) const {
    if (fXaxis.IsVariableBinSize()) return fXaxis.FindFixBin(x);
    const Double_t xmin = fXaxis.GetXmin(), xmax = fXaxis.GetXmax();
    if (x < xmin) return 0;
    // Written so that NaN lands in the overflow too.
    if (!(x < xmax)) return fXaxis.GetNbins() + 1;
    return 1 + Int_t(fXaxis.GetNbins() * (x - xmin) / (xmax - xmin));
  }
  // Fill(x, w) of a one-dimensional histogram; add(bin, w) adds to the bin storage. TH1F and
  // TH1D pass their arrays, so that a fill makes no virtual call but Fill's own.
  template <class Add>
  Int_t FillWeighted(Double_t x, Double_t w, Add add) {
    if (fBuffer) return BufferFill(x, w);
    fEntries++;
    const Int_t bin = FindXBin(x);
    if (bin < 0) return -1;
    if (!fSumw2.fN && w != 1.0 && !TestBit(kIsNotW)) Sumw2();
    if (fSumw2.fN) fSumw2.fArray[bin] += w * w;
    add(bin, w);
    if (bin == 0 || bin > fXaxis.GetNbins()) {
      if (!GetStatOverflowsBehaviour()) return -1;
    }
    fTsumw += w;
    fTsumw2 += w * w;
    fTsumwx += w * x;
    fTsumwx2 += w * x * x;
    return bin;
  }
  // FillN with the bins at `bins` (TH1F, TH1D). For fixed bins the values are filled by a
  // loop that calls nothing, keeping the sums in registers; they are added to in the same
  // order as by single fills, so the results are the same to the bit.
  template <class T>
  void FillNInto(T* bins, Int_t ntimes, const Double_t* x, const Double_t* w, Int_t stride) {
    if (fBuffer && FillNBuffered(ntimes, x, w, stride)) return;
    if (fXaxis.IsVariableBinSize() || stride <= 0 || ntimes <= 0) {
      FillNGeneric(ntimes, x, w, stride);
      return;
    }
    fEntries += ntimes;
    const Long64_t n = Long64_t(ntimes) * stride;
    Long64_t from = 0;
    if (!fSumw2.fN && !TestBit(kIsNotW)) {
      // The first weight other than 1 makes the error sums, from the bins filled so far.
      Long64_t k = 0;
      if (w)
        while (k < n && w[k] == 1.0) k += stride;
      else
        k = n;
      FillRun(bins, nullptr, x, w, 0, k, stride);
      if (k >= n) return;
      Sumw2();
      from = k;
    }
    FillRun(bins, fSumw2.fN ? fSumw2.fArray : nullptr, x, w, from, n, stride);
  }
  // The values [from, to) of FillNInto, on fixed bins, with the error sums at sumw2 if any.
  template <class T>
  void FillRun(T* bins, Double_t* sumw2, const Double_t* x, const Double_t* w, Long64_t from,
               Long64_t to, Int_t stride) {
    const Int_t nbins = fXaxis.GetNbins();
    const Double_t xmin = fXaxis.GetXmin(), xmax = fXaxis.GetXmax();
    const Bool_t statOverflows = GetStatOverflowsBehaviour();
    Double_t sumw = fTsumw, sumw2x = fTsumw2, sumwx = fTsumwx, sumwx2 = fTsumwx2;
    // The bins of a chunk of values first, two at a time (the division dominates), then the
    // additions in order.
    constexpr Long64_t kChunk = 64;
    Int_t chunk[kChunk];
    for (Long64_t i = from; i < to;) {
      const Long64_t m = std::min(kChunk, (to - i + stride - 1) / stride);
      FixedBins(x + i, m, stride, nbins, xmin, xmax, chunk);
      for (Long64_t j = 0; j < m; ++j, i += stride) {
        const Double_t xi = x[i];
        const Double_t ww = w ? w[i] : 1.0;
        const Int_t bin = chunk[j];
        if (sumw2) sumw2[bin] += ww * ww;
        bins[bin] += T(ww);
        if ((bin == 0 || bin > nbins) && !statOverflows) continue;
        sumw += ww;
        sumw2x += ww * ww;
        sumwx += ww * xi;
        sumwx2 += ww * xi * xi;
      }
    }
    fTsumw = sumw;
    fTsumw2 = sumw2x;
    fTsumwx = sumwx;
    fTsumwx2 = sumwx2;
  }
  // The fixed-width x bins of m values xs[0], xs[stride], ... into bin[0..m), as FindXBin
  // finds them.
  static void FixedBins(const Double_t* xs, Long64_t m, Long64_t stride, Int_t nbins,
                        Double_t xmin, Double_t xmax, Int_t* bin) {
    Long64_t j = 0;
#if defined(__SSE2__)
    const __m128d vmin = _mm_set1_pd(xmin), vmax = _mm_set1_pd(xmax);
    const __m128d vn = _mm_set1_pd(Double_t(nbins)), width = _mm_set1_pd(xmax - xmin);
    const __m128d under = _mm_set1_pd(-1.0);
    for (; j + 1 < m; j += 2) {
      const __m128d v = _mm_set_pd(xs[(j + 1) * stride], xs[j * stride]);
      __m128d r = _mm_div_pd(_mm_mul_pd(vn, _mm_sub_pd(v, vmin)), width);
      // At or above xmax (NaN too): nbins, which becomes the overflow; below xmin: -1.
      const __m128d inAxis = _mm_cmplt_pd(v, vmax);
      r = _mm_or_pd(_mm_and_pd(inAxis, r), _mm_andnot_pd(inAxis, vn));
      const __m128d below = _mm_cmplt_pd(v, vmin);
      r = _mm_or_pd(_mm_and_pd(below, under), _mm_andnot_pd(below, r));
      Int_t two[4];
      _mm_storeu_si128(reinterpret_cast<__m128i*>(two), _mm_cvttpd_epi32(r));
      bin[j] = 1 + two[0];
      bin[j + 1] = 1 + two[1];
    }
#endif
    for (; j < m; ++j) {
      const Double_t xj = xs[j * stride];
      bin[j] = xj < xmin ? 0 : !(xj < xmax) ? nbins + 1 : 1 + Int_t(nbins * (xj - xmin) / (xmax - xmin));
    }
  }
  // Puts (x, w) in the buffer, emptying it first when full (the fill then goes to the bins).
  // Returns -2 for a buffered entry, as ROOT, else Fill's bin.
  Int_t BufferFill(Double_t x, Double_t w);
  // FillN of a histogram with a buffer: the values buffered until it is full, the rest
  // filled into the bins. Returns false (nothing done) for a stride or count FillN refuses.
  Bool_t FillNBuffered(Int_t ntimes, const Double_t* x, const Double_t* w, Int_t stride);
  // Empties the buffer before a read of bins or statistics of a histogram shown as const.
  void FlushBuffer() const {
    if (fBuffer) const_cast<TH1*>(this)->BufferEmpty();
  }
  // FillN through AddBinContent, one value after another.
  void FillNGeneric(Int_t ntimes, const Double_t* x, const Double_t* w, Int_t stride);

  Int_t fNcells = 0;
  TAxis fXaxis;
  TAxis fYaxis;
  TAxis fZaxis;
  Short_t fBarOffset = 0;
  Short_t fBarWidth = 1000;
  Double_t fEntries = 0;
  Double_t fTsumw = 0;
  Double_t fTsumw2 = 0;
  Double_t fTsumwx = 0;
  Double_t fTsumwx2 = 0;
  Double_t fMaximum = -1111;
  Double_t fMinimum = -1111;
  Double_t fNormFactor = 0;
  TArrayD fContour;
  TArrayD fSumw2;
  TString fOption;
  TList* fFunctions = nullptr;
  Int_t fBufferSize = 0;
  Double_t* fBuffer = nullptr;
  TDirectory* fDirectory = nullptr;  //! not streamed
  Int_t fDimension = 1;              //! not streamed
  EBinErrorOpt fBinStatErrOpt = kNormal;
  EStatOverflows fStatOverflows = kNeutral;
  // ROOT's fIntegral: GetRandom's cumulative table, shared by copies until one remakes it.
  mutable std::shared_ptr<std::vector<Double_t>> fIntegral;  //! not streamed

 private:
  void Build();

  ROOTLITE_CLASSDEF(TH1, 8)
};

// One-dimensional histogram with one Float_t per bin, as ROOT's TH1F.
class TH1F : public TH1, public TArrayF {
 public:
  TH1F();
  TH1F(const char* name, const char* title, Int_t nbinsx, Double_t xlow, Double_t xup);
  TH1F(const char* name, const char* title, Int_t nbinsx, const Float_t* xbins);
  TH1F(const char* name, const char* title, Int_t nbinsx, const Double_t* xbins);
  TH1F(const TH1F& other);
  ~TH1F() override = default;

  using TH1::Fill;
  Int_t Fill(Double_t x, Double_t w) override {
    return FillWeighted(x, w, [this](Int_t bin, Double_t v) { fArray[bin] += Float_t(v); });
  }
  void FillN(Int_t ntimes, const Double_t* x, const Double_t* w, Int_t stride = 1) override {
    FillNInto(fArray, ntimes, x, w, stride);
  }
  void AddBinContent(Int_t bin) override;
  void AddBinContent(Int_t bin, Double_t w) override;
  Double_t RetrieveBinContent(Int_t bin) const override { return Double_t(fArray[bin]); }
  void UpdateBinContent(Int_t bin, Double_t content) override { fArray[bin] = Float_t(content); }
  void Reset(Option_t* option = "") override;

 protected:
  Int_t StorageSize() const override { return fN; }
  void SetStorageSize(Int_t n) override { TArrayF::Set(n); }

  ROOTLITE_CLASSDEF(TH1F, 3)
};

// One-dimensional histogram with one Double_t per bin, as ROOT's TH1D.
class TH1D : public TH1, public TArrayD {
 public:
  TH1D();
  TH1D(const char* name, const char* title, Int_t nbinsx, Double_t xlow, Double_t xup);
  TH1D(const char* name, const char* title, Int_t nbinsx, const Float_t* xbins);
  TH1D(const char* name, const char* title, Int_t nbinsx, const Double_t* xbins);
  TH1D(const TH1D& other);
  ~TH1D() override = default;

  using TH1::Fill;
  Int_t Fill(Double_t x, Double_t w) override {
    return FillWeighted(x, w, [this](Int_t bin, Double_t v) { fArray[bin] += v; });
  }
  void FillN(Int_t ntimes, const Double_t* x, const Double_t* w, Int_t stride = 1) override {
    FillNInto(fArray, ntimes, x, w, stride);
  }
  void AddBinContent(Int_t bin) override;
  void AddBinContent(Int_t bin, Double_t w) override;
  Double_t RetrieveBinContent(Int_t bin) const override { return Double_t(fArray[bin]); }
  void UpdateBinContent(Int_t bin, Double_t content) override { fArray[bin] = Double_t(content); }
  void Reset(Option_t* option = "") override;

 protected:
  Int_t StorageSize() const override { return fN; }
  void SetStorageSize(Int_t n) override { TArrayD::Set(n); }

  ROOTLITE_CLASSDEF(TH1D, 3)
};

// One-dimensional histogram with one Int_t per bin, as ROOT's TH1I.
class TH1I : public TH1, public TArrayI {
 public:
  TH1I();
  TH1I(const char* name, const char* title, Int_t nbinsx, Double_t xlow, Double_t xup);
  TH1I(const char* name, const char* title, Int_t nbinsx, const Float_t* xbins);
  TH1I(const char* name, const char* title, Int_t nbinsx, const Double_t* xbins);
  TH1I(const TH1I& other);
  ~TH1I() override = default;

  // Contents saturate at +-INT_MAX instead of wrapping around.
  void AddBinContent(Int_t bin) override;
  void AddBinContent(Int_t bin, Double_t w) override;
  Double_t RetrieveBinContent(Int_t bin) const override { return Double_t(fArray[bin]); }
  void UpdateBinContent(Int_t bin, Double_t content) override { fArray[bin] = Int_t(content); }
  void Reset(Option_t* option = "") override;

 protected:
  Int_t StorageSize() const override { return fN; }
  void SetStorageSize(Int_t n) override { TArrayI::Set(n); }

  ROOTLITE_CLASSDEF(TH1I, 3)
};

#endif
