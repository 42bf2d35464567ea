// ROOT::Fit::Fitter: a chi-square fit over BinData equals TH1::Fit of the same histogram; a
// combined fit of two data sets with a shared parameter through FitFCN equals the closed form
// of the joint linear least squares, with fixed and limited parameters; bad inputs are refused
// with ROOT-style messages.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "Fit/BinData.h"
#include "Fit/Chi2FCN.h"
#include "Fit/Fitter.h"
#include "HFitInterface.h"
#include "Math/Functor.h"
#include "Math/WrappedMultiTF1.h"
#include "TF1.h"
#include "TFitResult.h"
#include "TFitResultPtr.h"
#include "TGraphErrors.h"
#include "TH1D.h"
#include "TCanvas.h"
#include "TList.h"
#include "TRandom3.h"
#include "TStyle.h"
#include "test_interop_util.h"
#include "test_reference.h"

namespace {

// The fixed seed makes every call return the same contents, so the cases that each build a fresh
// histogram fit identical data.
std::unique_ptr<TH1D> GausHist() {
  auto h = std::make_unique<TH1D>("hfitter", "", 60, -4, 4);
  // Detached from the current directory, the histogram has the unique_ptr as its sole owner; a
  // directory that also owned it could delete it a second time.
  h->SetDirectory(nullptr);
  TRandom3 rng(17);
  for (int i = 0; i < 5000; ++i) h->Fill(rng.Gaus(0.3, 1.1));
  return h;
}

// Fits the same histogram by two roads, TH1::Fit as the reference and FillData plus Fitter::Fit as
// the subject, and compares values, errors, chi-square, probability and a covariance element.
TEST(FitFitter, BinDataFitEqualsTH1Fit) {
  struct Case {
    const char* name;
    double xmin, xmax;  // the fit range; xmin >= xmax for the whole axis
  };
  for (const Case& c : {Case{"whole axis", 0, 0}, Case{"range", -1.5, 2.5}}) {
    SCOPED_TRACE(c.name);
    auto h = GausHist();
    TF1 ref("fref", "gaus", -4, 4);
    if (c.xmin < c.xmax) ref.SetRange(c.xmin, c.xmax);
    // Option S makes Fit return the full result that the checks below read, and R restricts the
    // fit to the range set on the function. Q and 0 keep it quiet and undrawn.
    TFitResultPtr r = h->Fit(&ref, c.xmin < c.xmax ? "Q0SR" : "Q0S");
    ASSERT_TRUE(r->IsValid());

    TF1 f("fown", "gaus", -4, 4);
    // These are the start values of the second fit. The zero for parameter 1 is also what the last
    // check of the loop expects to find again, so change both together.
    f.SetParameters(100, 0, 1);
    ROOT::Math::WrappedMultiTF1 wf(f, 1);
    ROOT::Fit::DataOptions opt;
    ROOT::Fit::DataRange range;
    // The range has to be set before the data are built from it, because FillData picks the bins
    // by it. Left at its default it takes in the whole axis.
    if (c.xmin < c.xmax) range.SetRange(c.xmin, c.xmax);
    ROOT::Fit::BinData data(opt, range);
    ROOT::Fit::FillData(data, h.get());
    EXPECT_EQ(data.NDim(), 1u);
    // A gaus has three free parameters, so the reference used Ndf + 3 points. Equality here shows
    // that both roads selected the same number of bins before any fitted value is compared.
    EXPECT_EQ(int(data.Size()), r->Ndf() + 3);

    ROOT::Fit::Fitter fitter;
    ASSERT_TRUE(fitter.Fit(data, wf));
    const ROOT::Fit::FitResult& res = fitter.Result();
    for (unsigned i = 0; i < 3; ++i) {
      // Tolerances are fractions of the reference's parameter error, so they keep their meaning
      // for an amplitude in the hundreds as well as for a mean near 0.3.
      EXPECT_NEAR(res.Parameter(i), r->Parameter(i), 1e-5 * r->ParError(i)) << "p" << i;
      EXPECT_NEAR(res.ParError(i), r->ParError(i), 1e-4 * r->ParError(i)) << "error of p" << i;
      EXPECT_EQ(res.GetParameterName(i), ref.GetParName(int(i)));
    }
    EXPECT_NEAR(res.Chi2(), r->Chi2(), 1e-8 * r->Chi2());
    EXPECT_EQ(res.Ndf(), r->Ndf());
    EXPECT_NEAR(res.Prob(), r->Prob(), 1e-8);
    // A covariance may be negative, and a negative tolerance could never be met, hence the fabs.
    EXPECT_NEAR(res.GetCovarianceMatrix()(0, 2), r->CovMatrix(0, 2), 1e-4 * std::fabs(r->CovMatrix(0, 2)));
    // The fit leaves the caller's function as it was.
    EXPECT_EQ(f.GetParameter(1), 0);
  }
}

// Two straight lines a + b x and c + b x sharing their slope b, from points of different errors.
struct Lines {
  // The sine and cosine terms scatter the points reproducibly, so the chi-square is not zero. For
  // i = 2 the first line gets x = 1, y = 1.7 + 0.2 sin(6), about 1.644, with error 0.14; the
  // second gets x = 1.25 with error 0.2.
  ROOT::Fit::BinData a, b;
  Lines() {
    for (int i = 0; i < 12; ++i) {
      const double x = 0.5 * i;
      a.Add(x, 1.0 + 0.7 * x + 0.2 * std::sin(3.0 * i), 0.1 + 0.02 * i);
      b.Add(x + 0.25, -2.0 + 0.7 * (x + 0.25) + 0.15 * std::cos(2.0 * i), 0.2);
    }
  }
};

// The joint weighted least squares of (a, c, b), with b fixed at `fixB` when finite: values and
// errors (the inverse of the normal matrix).
void ClosedForm(const Lines& d, double fixB, double* p, double* e) {
  double m[3][3] = {}, v[3] = {};
  // Adds one data set to m and v, so it must run for both sets before anything is solved. The
  // offset says which intercept the set's points belong to.
  auto take = [&](const ROOT::Fit::BinData& data, int offset) {
    for (unsigned i = 0; i < data.Size(); ++i) {
      const double w = 1 / (data.Error(i) * data.Error(i)), x = data.Coords(i)[0], y = data.Value(i);
      // The derivatives of the model by a, c and b. A point at x = 1.5 gives {1, 0, 1.5} in the
      // first set and {0, 1, 1.5} in the second. No row has both intercepts, so m[0][1] stays 0.
      const double row[3] = {offset == 0 ? 1.0 : 0.0, offset == 1 ? 1.0 : 0.0, x};
      for (int j = 0; j < 3; ++j) {
        v[j] += w * row[j] * y;
        for (int k = 0; k < 3; ++k) m[j][k] += w * row[j] * row[k];
      }
    }
  };
  take(d.a, 0);
  take(d.b, 1);
  if (std::isfinite(fixB)) {
    // a and c alone: each the weighted mean of y - b x.
    for (int j = 0; j < 2; ++j) {
      // Since m[0][1] is 0, fixing b separates the two equations. Here v[j] is the sum of w y,
      // m[j][2] the sum of w x and m[j][j] the sum of w.
      p[j] = (v[j] - m[j][2] * fixB) / m[j][j];
      e[j] = 1 / std::sqrt(m[j][j]);
    }
    p[2] = fixB;
    // The zero marks a fixed parameter: the caller chooses its tolerance by whether the error is
    // positive.
    e[2] = 0;
    return;
  }
  const double det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) - m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                     m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
  double inv[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      // The cyclic indices give the cofactors their signs without a separate factor, and taking
      // rows from j and columns from i does the transposition. For i = 0, j = 1 the numerator is
      // m[2][1] m[0][2] - m[2][2] m[0][1].
      const int r0 = (j + 1) % 3, r1 = (j + 2) % 3, c0 = (i + 1) % 3, c1 = (i + 2) % 3;
      inv[i][j] = (m[r0][c0] * m[r1][c1] - m[r0][c1] * m[r1][c0]) / det;
    }
  for (int i = 0; i < 3; ++i) {
    p[i] = inv[i][0] * v[0] + inv[i][1] * v[1] + inv[i][2] * v[2];
    e[i] = std::sqrt(inv[i][i]);
  }
}

// Minimises the sum of two chi-squares that share a slope and checks it against ClosedForm, for a
// free fit, a fixed slope and a limited intercept. It then hands the joint result back to two
// separate line functions.
TEST(FitFitter, CombinedFitThroughFitFCNEqualsClosedForm) {
  const Lines d;
  TF1 line("fline", "pol1", 0, 10);
  ROOT::Math::WrappedMultiTF1 wline(line, 1);
  ROOT::Fit::Chi2Function chiA(d.a, wline), chiB(d.b, wline);
  EXPECT_EQ(chiA.NDim(), 2u);
  // Positions of each line's intercept and slope in the joint vector (a, c, b). Both maps name
  // index 2, which is what makes the slope shared. The same maps serve SetFitResult further down,
  // so the two uses cannot drift apart.
  const int ia[2] = {0, 2}, ib[2] = {1, 2};
  auto joint = [&](const double* p) {
    const double pa[2] = {p[ia[0]], p[ia[1]]}, pb[2] = {p[ib[0]], p[ib[1]]};
    return chiA(pa) + chiB(pb);
  };
  struct Case {
    const char* name;
    double fixB;          // b fixed at this value when finite
    double low, high;     // limits of a when low < high
  };
  // In the last case the limits 0 to 3 enclose the minimum near 1 and so must not move it; that is
  // why the unlimited closed form still applies.
  const Case cases[] = {
      {"free", NAN, 0, 0},
      {"b fixed", 0.65, 0, 0},
      {"a limited around its minimum", NAN, 0.0, 3.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    double p[3], e[3];
    ClosedForm(d, c.fixB, p, e);
    ROOT::Fit::Fitter fitter;
    // Fix() holds a parameter at its current value, so the fixed case has to start b at fixB
    // itself.
    const double start[3] = {0.5, -1, std::isfinite(c.fixB) ? c.fixB : 1.0};
    // This creates the three settings, so it comes before the ParSettings calls; an index without
    // a setting is an error.
    fitter.Config().SetParamsSettings(3, start);
    if (std::isfinite(c.fixB)) fitter.Config().ParSettings(2).Fix();
    if (c.low < c.high) fitter.Config().ParSettings(0).SetLimits(c.low, c.high);
    fitter.Config().ParSettings(1).SetName("c");
    // The objective is a plain function that carries no point count, so the 24 points are passed
    // for the degrees of freedom. The null pointer leaves the start values to the settings, and
    // true marks the objective as a chi-square.
    ASSERT_TRUE(fitter.FitFCN(3, joint, nullptr, d.a.Size() + d.b.Size(), true));
    const ROOT::Fit::FitResult& r = fitter.Result();
    const int nfree = std::isfinite(c.fixB) ? 2 : 3;
    for (unsigned i = 0; i < 3; ++i) {
      // A fixed parameter has e = 0, which would leave no tolerance at all, so an absolute 1e-5
      // takes its place. The error check below has no such fallback: a fixed parameter's error
      // must be exactly 0.
      EXPECT_NEAR(r.Parameter(i), p[i], 1e-5 * (e[i] > 0 ? e[i] : 1)) << "p" << i;
      EXPECT_NEAR(r.ParError(i), e[i], 1e-3 * e[i]) << "error of p" << i;
    }
    EXPECT_EQ(r.IsParameterFixed(2), std::isfinite(c.fixB));
    EXPECT_EQ(r.IsParameterBound(0), c.low < c.high);
    EXPECT_EQ(r.GetParameterName(1), "c");
    EXPECT_EQ(r.GetParameterName(0), "Par_0");
    // Twelve points from each line make 24, so Ndf is 21 in the free and limited cases and 22 with
    // b fixed.
    EXPECT_EQ(int(r.Ndf()), 24 - nfree);
    EXPECT_NEAR(r.Chi2(), joint(r.GetParams()), 1e-12 * r.Chi2());
    EXPECT_DOUBLE_EQ(r.MinFcnValue(), r.Chi2());

    // Each line takes its parameters from the joint result.
    TF1 fa("fa", "pol1", 0, 10), fb("fb", "pol1", 0, 10);
    fa.SetFitResult(r, ia);
    fb.SetFitResult(r, ib);
    EXPECT_EQ(fa.GetParameter(0), r.Parameter(0));
    EXPECT_EQ(fb.GetParameter(0), r.Parameter(1));
    EXPECT_EQ(fb.GetParameter(1), r.Parameter(2));
    EXPECT_EQ(fb.GetParError(0), r.ParError(1));
    // Each line receives the chi-square and Ndf of the whole joint fit, not the share of its own
    // points.
    EXPECT_EQ(fa.GetNDF(), int(r.Ndf()));
    EXPECT_EQ(fa.GetChisquare(), r.Chi2());
  }
}

TEST(FitFitter, LimitsHoldTheParameterInside) {
  const Lines d;
  TF1 line("fline", "pol1", 0, 10);
  ROOT::Math::WrappedMultiTF1 wline(line, 1);
  ROOT::Fit::Chi2Function chiA(d.a, wline);
  // a's minimum lies near 1: limited to [1.5, 4] it ends at the lower limit.
  ROOT::Fit::Fitter fitter;
  // The start of 2 lies inside the limits set below; a value outside them would be moved to their
  // middle, as the end of this test shows.
  const double start[2] = {2, 0.5};
  fitter.Config().SetParamsSettings(2, start);
  fitter.Config().ParSettings(0).SetLimits(1.5, 4);
  fitter.FitFCN(chiA, nullptr, d.a.Size(), true);
  const double a = fitter.Result().Parameter(0);
  // The limit itself is checked without tolerance, because the fit may approach 1.5 but not step
  // below it. The next check allows 1e-3 for how closely it gets there.
  EXPECT_GE(a, 1.5);
  EXPECT_NEAR(a, 1.5, 1e-3);
  // A value outside the limits moves to their middle, as ROOT's.
  ROOT::Fit::ParameterSettings s("s", 10, 0.1);
  testing::internal::CaptureStderr();
  s.SetLimits(0, 2);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("Info in <ParameterSettings>: lower/upper bounds outside"),
            std::string::npos);
  // The start value 10 is outside [0, 2] and becomes (0 + 2) / 2 = 1.
  EXPECT_EQ(s.Value(), 1);
  EXPECT_TRUE(s.IsBound());
  // A lower limit above the upper one removes the limits. The parameter was bound just before, so
  // the check sees a real change.
  s.SetLimits(3, 2);
  EXPECT_FALSE(s.IsBound());
}

TEST(FitFitter, GraphDataAndPrint) {
  TGraphErrors g(5);
  // The points alternate by 0.1 around 2x + 1, giving 0.9, 3.1, 4.9 and so on, each with error 0.5
  // in y and none in x.
  for (int i = 0; i < 5; ++i) g.SetPoint(i, i, 2.0 * i + 1 + (i % 2 ? 0.1 : -0.1)), g.SetPointError(i, 0, 0.5);
  g.SetPointError(2, 0, 0);  // a point of error 0 weighs nothing
  ROOT::Fit::BinData data;
  ROOT::Fit::FillData(data, &g);
  // The point of error 0 is left out on filling, not merely ignored by the fit. This also gives
  // Ndf = 4 - 2 = 2 below.
  EXPECT_EQ(data.Size(), 4u);
  TF1 line("fgline", "pol1", 0, 5);
  ROOT::Fit::Fitter fitter;
  ASSERT_TRUE(fitter.Fit(data, ROOT::Math::WrappedMultiTF1(line)));
  EXPECT_EQ(fitter.Result().Ndf(), 2u);
  std::ostringstream os;
  fitter.Result().Print(os);
  // The searched texts include the padding, so these checks pin the column layout of Print as well
  // as its labels.
  EXPECT_NE(os.str().find("Chi2                      = "), std::string::npos) << os.str();
  EXPECT_NE(os.str().find("NDf                       =            2"), std::string::npos) << os.str();
  EXPECT_NE(os.str().find("p1                        = "), std::string::npos) << os.str();
}

// The histogram has one bin of each kind: bin 1 empty, bin 2 with 4 ± 2, and bin 3 with content 3
// but error 0. The table lists which of them enter the data, and with what error, under each
// option.
TEST(FitFitter, FillDataTakesBinsByTheOptions) {
  TH1D h("hfill", "", 3, 0, 3);
  h.SetDirectory(nullptr);
  h.SetBinContent(2, 4);
  h.SetBinError(2, 2);
  h.SetBinContent(3, 3);
  h.SetBinError(3, 0);  // content without error; bin 1 is empty
  struct Case {
    const char* name;
    bool errors1, useEmpty;
    std::vector<double> values, errors;
  };
  // By default a bin of error 0 is dropped, leaving bin 2. With fErrors1 the bins with content
  // enter with error 1. With fUseEmpty all three enter, and the zero errors of bins 1 and 3 become
  // 1.
  const Case cases[] = {
      {"default", false, false, {4}, {2}},
      {"errors 1", true, false, {4, 3}, {1, 1}},
      {"empty bins", false, true, {0, 4, 3}, {1, 2, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ROOT::Fit::DataOptions opt;
    opt.fErrors1 = c.errors1;
    opt.fUseEmpty = c.useEmpty;
    // The options are handed over at construction, so they must be set before this line.
    ROOT::Fit::BinData data(opt);
    ROOT::Fit::FillData(data, &h);
    // An assertion rather than an expectation, since the loop indexes the expected vectors by the
    // size of the data.
    ASSERT_EQ(data.Size(), c.values.size());
    for (unsigned i = 0; i < data.Size(); ++i) {
      EXPECT_EQ(data.Value(i), c.values[i]);
      EXPECT_EQ(data.Error(i), c.errors[i]);
    }
  }
}

// Each case passes one bad input and returns true if it was accepted or left a trace. The loop at
// the end requires false together with the expected message on stderr.
TEST(FitFitter, BadInputsAreRefusedWithMessages) {
  TF1 line("fbline", "pol1", 0, 5);
  ROOT::Math::WrappedMultiTF1 wline(line, 1);
  struct Case {
    const char* name;
    std::function<bool()> run;  // false where the call is refused
    const char* message;
  };
  const Case cases[] = {
      {"parameter out of range",
       [] {
         ROOT::Fit::Fitter f;
         f.Config().SetParamsSettings(2, nullptr);
         // The refused index still yields something Fix() can be called on, so the return line
         // checks that neither the last real parameter nor the number of parameters was changed.
         f.Config().ParSettings(7).Fix();
         return f.Config().ParSettings(1).IsFixed() || f.Config().NPar() != 2;
       },
       "Error in <FitConfig::ParSettings>: parameter 7 does not exist: there are 2"},
      {"objective of no parameters",
       [] {
         ROOT::Fit::Fitter f;
         return f.FitFCN(ROOT::Math::Functor([](const double*) { return 0.0; }, 0));
       },
       "Error in <Fitter::SetFCN>: FCN function has zero parameters"},
      {"settings of another number",
       [] {
         ROOT::Fit::Fitter f;
         f.Config().SetParamsSettings(2, nullptr);
         // The objective reads three parameters while two settings exist.
         auto g = [](const double* p) { return p[0] * p[0] + p[1] * p[1] + p[2] * p[2]; };
         return f.FitFCN(3, g);
       },
       "Error in <Fitter::SetFCN>: wrong fit parameter settings"},
      {"empty data",
       [&] {
         ROOT::Fit::Fitter f;
         return f.Fit(ROOT::Fit::BinData(), wline);
       },
       "Error in <Fitter::Fit>: the fit data are empty"},
      {"negative error",
       [] {
         ROOT::Fit::BinData d;
         d.Add(1, 2, -1);
         // A value that is not a number must be refused as well, although the message looked for
         // belongs to the negative error. The size stays 0 if neither point was added.
         d.Add(1, NAN, 1);
         return d.Size() != 0;
       },
       "Error in <BinData::Add>: value 2 with error -1: not added"},
      {"null histogram",
       [] {
         ROOT::Fit::BinData d;
         ROOT::Fit::FillData(d, static_cast<const TH1*>(nullptr));
         return d.Size() != 0;
       },
       "Error in <ROOT::Fit::FillData>: histogram may not be null pointer"},
      {"result of another number of parameters",
       [] {
         ROOT::Fit::BinData d;
         for (int i = 0; i < 4; ++i) d.Add(i, i, 1);
         TF1 l("fl1", "pol1", 0, 5), q("fq", "pol2", 0, 5);
         ROOT::Fit::Fitter f;
         f.Fit(d, ROOT::Math::WrappedMultiTF1(l));
         // The sevens are markers. The fit of y = x has an intercept near 0, so a parameter 0
         // other than 7 would show that the refused result had been copied.
         q.SetParameters(7, 7, 7);
         q.SetFitResult(f.Result());
         return q.GetParameter(0) != 7;
       },
       "Error in <TF1::SetFitResult>: Invalid Fit result passed - number of parameter is 2 , different than "
       "TF1::GetNpar() = 3"},
      {"index beyond the result",
       [] {
         ROOT::Fit::BinData d;
         for (int i = 0; i < 4; ++i) d.Add(i, i, 1);
         TF1 l("fl2", "pol1", 0, 5);
         ROOT::Fit::Fitter f;
         f.Fit(d, ROOT::Math::WrappedMultiTF1(l));
         // Index 0 is valid and 5 is not. Parameter 0 must still keep its 7, which shows that all
         // indices are checked before anything is written.
         const int idx[2] = {0, 5};
         l.SetParameters(7, 7);
         l.SetFitResult(f.Result(), idx);
         return l.GetParameter(0) != 7;
       },
       "Error in <TF1::SetFitResult>: parameter 1 takes the result's parameter 5, of 2: nothing is set"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::internal::CaptureStderr();
    const bool accepted = c.run();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(accepted);
    EXPECT_NE(err.find(c.message), std::string::npos) << err;
  }
}


// Writes a JSON array for the oracle's input: {1.5, 5} becomes [1.5,5] and an empty vector [].
// Seventeen significant digits let a double be read back unchanged, so both fits see the same
// data.
std::string Numbers(const std::vector<double>& v) {
  std::ostringstream os;
  os.precision(17);
  os << "[";
  for (size_t i = 0; i < v.size(); ++i) os << (i ? "," : "") << v[i];
  return os.str() + "]";
}

// ROOT's combined fit of a background histogram and a signal-plus-background one sharing the
// slope of their exponential, as its tutorial writes it, held against iminuit minimising the
// same joint chi-square (the second coordinate tells the data sets apart).
TEST(FitFitter, CombinedFitOfTwoHistogramsAgreesWithIminuit) {
  int status = 0;
  // Tries the import in a process of its own; its exit status is 0 when the module can be loaded.
  interop_test::RunCommand("/usr/bin/python3 -c 'import iminuit' >/dev/null 2>&1", &status);
  REQUIRE_REFERENCE(status == 0, "python3-iminuit is not installed");
  // FillRandom draws from gRandom, so the seed fixes the contents of both histograms.
  gRandom->SetSeed(4357);
  TH1D hB("hBcomb", "histo B", 100, 0, 100), hSB("hSBcomb", "histo S+B", 100, 0, 100);
  hB.SetDirectory(nullptr);
  hSB.SetDirectory(nullptr);
  // fB and fSB are allocated with new because the histograms' function lists take them over at the
  // end and delete them. fS is never put in a list and can live on the stack.
  TF1* fB = new TF1("fBcomb", "expo", 0, 100);
  fB->SetParameters(1, -0.05);
  hB.FillRandom("fBcomb");
  TF1 fS("fScomb", "gaus", 0, 100);
  fS.SetParameters(1, 30, 5);
  hSB.FillRandom("fBcomb", 2000);
  hSB.FillRandom("fScomb", 1000);
  // gaus(2) numbers its parameters from 2, after the two of expo, so the function has five:
  // constant, slope, amplitude, mean and width.
  TF1* fSB = new TF1("fSBcomb", "expo + gaus(2)", 0, 100);

  ROOT::Math::WrappedMultiTF1 wfB(*fB, 1), wfSB(*fSB, 1);
  ROOT::Fit::DataOptions opt;
  ROOT::Fit::DataRange rangeB, rangeSB;
  rangeB.SetRange(10, 90);
  rangeSB.SetRange(10, 50);
  ROOT::Fit::BinData dataB(opt, rangeB), dataSB(opt, rangeSB);
  ROOT::Fit::FillData(dataB, &hB);
  ROOT::Fit::FillData(dataSB, &hSB);
  ROOT::Fit::Chi2Function chi2B(dataB, wfB), chi2SB(dataSB, wfSB);
  // The joint vector holds the background constant, the constant of the second histogram, the
  // shared slope, then amplitude, mean and width. Index 2 stands in both maps and ties the slopes
  // together.
  static const int iparB[2] = {0, 2}, iparSB[5] = {1, 2, 3, 4, 5};
  auto global = [&](const double* par) {
    double p1[2], p2[5];
    for (int i = 0; i < 2; ++i) p1[i] = par[iparB[i]];
    for (int i = 0; i < 5; ++i) p2[i] = par[iparSB[i]];
    return chi2B(p1) + chi2SB(p2);
  };
  ROOT::Fit::Fitter fitter;
  const double par0[6] = {5, 5, -0.1, 100, 30, 10};
  fitter.Config().SetParamsSettings(6, par0);
  // The mean stays at its start value of 30, leaving five free parameters out of six.
  fitter.Config().ParSettings(4).Fix();
  fitter.Config().ParSettings(2).SetLimits(-10, -1.E-4);
  fitter.Config().ParSettings(3).SetLimits(0, 10000);
  fitter.Config().ParSettings(3).SetStepSize(5);
  fitter.Config().MinimizerOptions().SetPrintLevel(0);
  testing::internal::CaptureStderr();
  fitter.Config().SetMinimizer("Minuit2", "Migrad");
  EXPECT_NE(testing::internal::GetCapturedStderr().find("Info in <FitConfig::SetMinimizer>: Minuit2 / Migrad asked for"),
            std::string::npos);
  ASSERT_TRUE(fitter.FitFCN(6, global, 0, dataB.Size() + dataSB.Size(), true));
  ROOT::Fit::FitResult result = fitter.Result();
  std::ostringstream printed;
  result.Print(printed);
  EXPECT_NE(printed.str().find("Par_4                     =           30                      \t (fixed)"),
            std::string::npos)
      << printed.str();

  // The oracle's case: x0 the bin centre, x1 the data set.
  std::vector<double> x, y, ey;
  // The background points go first. The loop that writes the coordinates relies on this order, as
  // it tells the sets apart by comparing the index with dataB.Size().
  for (unsigned set = 0; set < 2; ++set) {
    const ROOT::Fit::BinData& d = set ? dataSB : dataB;
    for (unsigned i = 0; i < d.Size(); ++i) {
      x.push_back(d.Coords(i)[0]);
      y.push_back(d.Value(i));
      ey.push_back(d.Error(i));
    }
  }
  std::string xs = "[";
  for (size_t i = 0; i < y.size(); ++i) {
    std::ostringstream os;
    os.precision(17);
    // Each point becomes a pair, for example [10.5,0] for a background bin centred at 10.5 and
    // [10.5,1] for the same bin of the second set.
    os << (i ? "," : "") << "[" << x[i] << "," << (i < dataB.Size() ? 0 : 1) << "]";
    xs += os.str();
  }
  xs += "]";
  // Start values, fixed flag and limits repeat the Fitter's configuration by hand, so a change
  // there must be made here too. The steps are 0.3 times the size of the start values, except for
  // p3, which has the 5 given to SetStepSize.
  const std::string input =
      "[{\"model\":\"np.where(x1 == 0, np.exp(p[0] + p[2]*x0), np.exp(p[1] + p[2]*x0) + "
      "p[3]*np.exp(-0.5*((x0-p[4])/p[5])**2))\",\"slope\":\"\",\"kind\":\"chi2\",\"x\":" +
      xs + ",\"y\":" + Numbers(y) + ",\"ey\":" + Numbers(ey) + ",\"start\":" + Numbers({5, 5, -0.1, 100, 30, 10}) +
      ",\"steps\":" + Numbers({1.5, 1.5, 0.03, 5, 9, 3}) +
      ",\"names\":[\"p0\",\"p1\",\"p2\",\"p3\",\"p4\",\"p5\"],\"fixed\":[false,false,false,false,true,false],"
      "\"limits\":[null,null,[-10,-0.0001],[0,10000],null,null]}]";
  const std::string dir = ROOTLITE_BINARY_DIR "/fit-oracle";
  interop_test::RunCommand("mkdir -p " + interop_test::Quote(dir), &status);
  const std::string in = dir + "/combined.json";
  FILE* f = std::fopen(in.c_str(), "w");
  ASSERT_NE(f, nullptr);
  std::fputs(input.c_str(), f);
  std::fclose(f);
  const std::string out = interop_test::RunCommand(
      "/usr/bin/python3 " + interop_test::Quote(ROOTLITE_SOURCE_DIR "/rootlite/tests/fit/fit_oracle.py") + " < " +
          interop_test::Quote(in),
      &status);
  ASSERT_EQ(status, 0) << out;
  const interop_test::Json answers = interop_test::Json::Parse(out);
  ASSERT_EQ(answers.size(), 1u);
  const interop_test::Json& a = answers[0];
  ASSERT_TRUE(a["valid"].num() != 0);
  const std::vector<double> values = a["values"].numbers(), errors = a["errors"].numbers();
  ASSERT_EQ(values.size(), 6u);
  for (unsigned k = 0; k < 6; ++k) {
    // Parameter 4 is fixed, so it must equal 30 exactly in both programs. Its error is left out,
    // as a tolerance relative to it would mean nothing.
    EXPECT_NEAR(result.Parameter(k), values[k], k == 4 ? 0 : 1e-3 * errors[k]) << "p" << k;
    if (k != 4) EXPECT_NEAR(result.ParError(k), errors[k], 0.01 * errors[k]) << "error of p" << k;
  }
  EXPECT_NEAR(result.Chi2(), a["fval"].num(), 1e-6 * result.Chi2());
  EXPECT_EQ(int(result.Ndf()), int(y.size()) - 5);

  // The tutorial's drawing: each histogram with its function from the joint result.
  TCanvas c1("Simfitcomb", "Simultaneous fit of two histograms", 10, 10, 700, 700);
  c1.Divide(1, 2);
  c1.cd(1);
  // gStyle is shared by the whole process, so its setting is kept here and put back at the end for
  // the tests that follow.
  const Int_t optFit = gStyle->GetOptFit();
  gStyle->SetOptFit(1111);
  fB->SetFitResult(result, iparB);
  // Limits the drawn curve to the interval that was fitted, 10 to 90 here and 10 to 50 for the
  // second histogram.
  fB->SetRange(rangeB().first, rangeB().second);
  // From here the histogram owns the function, so it must not be deleted by hand.
  hB.GetListOfFunctions()->Add(fB);
  hB.Draw();
  c1.cd(2);
  fSB->SetFitResult(result, iparSB);
  fSB->SetRange(rangeSB().first, rangeSB().second);
  hSB.GetListOfFunctions()->Add(fSB);
  hSB.Draw();
  // Parameter 1 of either function is its slope, and both must be joint parameter 2. Parameter 4
  // of fSB is the width, joint parameter 5 through iparSB.
  EXPECT_EQ(fSB->GetParameter(1), result.Parameter(2));
  EXPECT_EQ(fB->GetParameter(1), result.Parameter(2));
  EXPECT_EQ(fSB->GetParameter(4), result.Parameter(5));
  gStyle->SetOptFit(optFit);
}

}  // namespace
