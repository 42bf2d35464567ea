// TMinuit driven as old fit macros drive it: a user chi-square minimised by MIGRAD agrees
// with TGraphErrors::Fit of the same points, MINOS with iminuit's minos, fixed parameters
// stay put, a contour of a quadratic chi-square lies on its ellipse, and bad calls answer
// with Minuit's messages and error flags.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "TF1.h"
#include "TFitResult.h"
#include "TFitResultPtr.h"
#include "TGraph.h"
#include "TGraphErrors.h"
#include "TMinuit.h"
#include "test_interop_util.h"
#include "test_reference.h"

namespace {

struct Points {
  std::vector<double> x, y, ey;
  bool gaus = false;
};
Points gPoints;

double Model(double x, const double* p) {
  return gPoints.gaus ? p[0] * std::exp(-0.5 * std::pow((x - p[1]) / p[2], 2)) : p[0] + p[1] * x;
}

void Chi2(Int_t&, Double_t*, Double_t& f, Double_t* p, Int_t) {
  f = 0;
  for (size_t i = 0; i < gPoints.x.size(); ++i) f += std::pow((gPoints.y[i] - Model(gPoints.x[i], p)) / gPoints.ey[i], 2);
}

// Points scattered about a line or a gaussian, deterministically.
Points MakePoints(bool gaus) {
  Points pts;
  pts.gaus = gaus;
  for (int i = 0; i < 20; ++i) {
    const double x = gaus ? -3 + 0.3 * i : 0.5 * i;
    const double truth = gaus ? 10 * std::exp(-0.5 * std::pow((x - 0.4) / 1.1, 2)) : 1.5 + 0.8 * x;
    const double e = gaus ? 0.3 + 0.05 * std::sqrt(std::fabs(truth)) : 0.4;
    pts.x.push_back(x);
    pts.y.push_back(truth + e * std::sin(2.7 * i + 1));
    pts.ey.push_back(e);
  }
  return pts;
}

struct Start {
  const char* name;
  double value, step;
};

std::unique_ptr<TMinuit> Minuit(const std::vector<Start>& starts, TMinuit::FCN fcn = Chi2) {
  auto m = std::make_unique<TMinuit>(Int_t(starts.size()));
  m->SetPrintLevel(-1);
  m->SetFCN(fcn);
  Int_t ierflg = 0;
  for (size_t i = 0; i < starts.size(); ++i) {
    m->mnparm(Int_t(i), starts[i].name, starts[i].value, starts[i].step, 0, 0, ierflg);
    EXPECT_EQ(ierflg, 0);
  }
  return m;
}

const std::vector<Start> kLine = {{"a", 0, 0.1}, {"b", 0, 0.1}};
const std::vector<Start> kGaus = {{"c", 8, 1}, {"mean", 0, 0.2}, {"sigma", 1.5, 0.2}};

TEST(TMinuit, MigradAgreesWithGraphFit) {
  for (bool gaus : {false, true}) {
    SCOPED_TRACE(gaus ? "gaus" : "line");
    gPoints = MakePoints(gaus);
    const std::vector<Start>& starts = gaus ? kGaus : kLine;
    auto m = Minuit(starts);
    EXPECT_EQ(gMinuit, m.get());
    Double_t arglist[1] = {1};
    Int_t ierflg = -1;
    m->mnexcm("SET ERR", arglist, 1, ierflg);
    EXPECT_EQ(ierflg, 0);
    EXPECT_EQ(m->Migrad(), 0);

    TGraphErrors g(Int_t(gPoints.x.size()), gPoints.x.data(), gPoints.y.data(), nullptr, gPoints.ey.data());
    TF1 f("f", gaus ? "[0]*exp(-0.5*((x-[1])/[2])^2)" : "[0]+[1]*x", -5, 15);
    for (size_t i = 0; i < starts.size(); ++i) f.SetParameter(Int_t(i), starts[i].value);
    TFitResultPtr r = g.Fit(&f, "QSN");
    ASSERT_EQ(int(r), 0);
    for (size_t i = 0; i < starts.size(); ++i) {
      Double_t v = 0, e = 0;
      EXPECT_EQ(m->GetParameter(Int_t(i), v, e), Int_t(i + 1));
      EXPECT_NEAR(v, r->Parameter(UInt_t(i)), 1e-3 * r->ParError(UInt_t(i)));
      EXPECT_NEAR(e, r->ParError(UInt_t(i)), 1e-2 * r->ParError(UInt_t(i)));
    }
    Double_t fmin = 0, fedm = 0, errdef = 0;
    Int_t npari = 0, nparx = 0, istat = 0;
    m->mnstat(fmin, fedm, errdef, npari, nparx, istat);
    EXPECT_NEAR(fmin, r->Chi2(), 1e-6 * r->Chi2());
    EXPECT_EQ(errdef, 1);
    EXPECT_EQ(npari, Int_t(starts.size()));
    EXPECT_EQ(nparx, Int_t(starts.size()));
    EXPECT_EQ(istat, 3);
    std::vector<double> emat(starts.size() * starts.size());
    m->mnemat(emat.data(), Int_t(starts.size()));
    for (size_t i = 0; i < starts.size(); ++i)
      for (size_t j = 0; j < starts.size(); ++j)
        EXPECT_NEAR(emat[i * starts.size() + j], r->CovMatrix(UInt_t(i), UInt_t(j)),
                    1e-2 * r->ParError(UInt_t(i)) * r->ParError(UInt_t(j)));
    // At print level 0 HESSE prints the minimum and a line a parameter.
    m->SetPrintLevel(0);
    testing::internal::CaptureStdout();
    EXPECT_EQ(m->Command("HESSE"), 0);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find(" FROM HESSE "), std::string::npos) << out;
    EXPECT_NE(out.find(std::string("   2  ") + starts[1].name), std::string::npos) << out;
  }
  EXPECT_EQ(gMinuit, nullptr);
}

bool HaveIminuit() {
  int status = 0;
  interop_test::RunCommand("/usr/bin/python3 -c 'import iminuit' >/dev/null 2>&1", &status);
  return status == 0;
}

std::string JsonList(const std::vector<double>& v) {
  std::string s = "[";
  char buf[40];
  for (size_t i = 0; i < v.size(); ++i) {
    std::snprintf(buf, sizeof buf, "%s%.17g", i ? "," : "", v[i]);
    s += buf;
  }
  return s + "]";
}

TEST(TMinuit, MinosAgreesWithIminuit) {
  REQUIRE_REFERENCE(HaveIminuit(), "python3-iminuit is not installed");
  gPoints = MakePoints(true);
  auto m = Minuit(kGaus);
  EXPECT_EQ(m->Command("MIGRAD"), 0);
  EXPECT_EQ(m->Command("MINOS"), 0);
  const std::string input = "[{\"model\":\"p[0]*np.exp(-0.5*((x0-p[1])/p[2])**2)\",\"kind\":\"chi2\",\"x\":" +
                            JsonList(gPoints.x) + ",\"y\":" + JsonList(gPoints.y) + ",\"ey\":" + JsonList(gPoints.ey) +
                            ",\"start\":[8,0,1.5],\"names\":[\"c\",\"mean\",\"sigma\"],\"minos\":true}]";
  const std::string dir = ROOTLITE_BINARY_DIR "/fit-oracle";
  int status = 0;
  interop_test::RunCommand("mkdir -p " + interop_test::Quote(dir), &status);
  const std::string in = dir + "/tminuit-minos.json";
  FILE* f = std::fopen(in.c_str(), "w");
  ASSERT_NE(f, nullptr);
  std::fputs(input.c_str(), f);
  std::fclose(f);
  const std::string out = interop_test::RunCommand(
      "/usr/bin/python3 " + interop_test::Quote(ROOTLITE_SOURCE_DIR "/rootlite/tests/fit/fit_oracle.py") + " < " +
          interop_test::Quote(in),
      &status);
  ASSERT_EQ(status, 0) << out;
  const interop_test::Json a = interop_test::Json::Parse(out)[0];
  const std::vector<double> lower = a["lower"].numbers(), upper = a["upper"].numbers();
  ASSERT_EQ(lower.size(), 3u);
  ASSERT_EQ(upper.size(), 3u);
  for (Int_t i = 0; i < 3; ++i) {
    Double_t eplus = 0, eminus = 0, eparab = 0, gcc = 0;
    m->mnerrs(i, eplus, eminus, eparab, gcc);
    EXPECT_LT(eminus, 0);
    EXPECT_NEAR(eminus, lower[size_t(i)], 1e-2 * std::fabs(lower[size_t(i)])) << i;
    EXPECT_NEAR(eplus, upper[size_t(i)], 1e-2 * upper[size_t(i)]) << i;
    Double_t v = 0, e = 0;
    m->GetParameter(i, v, e);
    EXPECT_EQ(eparab, e);
  }
}

TEST(TMinuit, FixedParametersStayFixed) {
  gPoints = MakePoints(true);
  auto m = Minuit(kGaus);
  Double_t arglist[1] = {3};
  Int_t ierflg = -1;
  m->mnexcm("FIX", arglist, 1, ierflg);
  EXPECT_EQ(ierflg, 0);
  EXPECT_EQ(m->GetNumFreePars(), 2);
  EXPECT_EQ(m->GetNumFixedPars(), 1);
  EXPECT_EQ(m->Migrad(), 0);
  Double_t v = 0, e = 0;
  EXPECT_EQ(m->GetParameter(2, v, e), 0);
  EXPECT_EQ(v, 1.5);
  EXPECT_EQ(e, 0);
  Double_t mean = 0, meanFixedSigma = 0;
  m->GetParameter(1, meanFixedSigma, e);
  // A covariance with the fixed one's row left out: 2 x 2.
  std::vector<double> emat(9, -1);
  m->mnemat(emat.data(), 3);
  EXPECT_NEAR(emat[0 * 3 + 0], std::pow(m->GetParameter(0, v, e) ? e : 0, 2), 1e-12);
  EXPECT_EQ(emat[2 * 3 + 2], -1);

  EXPECT_EQ(m->Command("RELEASE 3"), 0);
  EXPECT_EQ(m->GetNumFreePars(), 3);
  EXPECT_EQ(m->Migrad(), 0);
  EXPECT_EQ(m->GetParameter(2, v, e), 3);
  EXPECT_NEAR(v, 1.1, 0.1);
  m->GetParameter(1, mean, e);
  EXPECT_NE(mean, meanFixedSigma);

  // A step of 0 defines a constant, which neither moves nor can be released.
  Int_t err = m->DefineParameter(1, "mean", 0.25, 0, 0, 0);
  EXPECT_EQ(err, 0);
  EXPECT_EQ(m->Migrad(), 0);
  EXPECT_EQ(m->GetParameter(1, v, e), 0);
  EXPECT_EQ(v, 0.25);
  testing::internal::CaptureStdout();
  EXPECT_NE(m->Release(1), 0);
  testing::internal::GetCapturedStdout();
}

// A quadratic chi-square in two parameters, its minimum at (1, -2), and a third parameter
// coupled to the first (profiled out in the contour of the first two).
constexpr double kA = 4, kB = 1.5, kC = 2, kD = 3, kE = 2;
bool gThird = false;
void Quadratic(Int_t&, Double_t*, Double_t& f, Double_t* p, Int_t) {
  const double dx = p[0] - 1, dy = p[1] + 2;
  f = kA * dx * dx + 2 * kB * dx * dy + kC * dy * dy + 7;
  if (gThird) f += kD * std::pow(p[2] - kE * dx, 2);
}

TEST(TMinuit, ContourIsTheEllipse) {
  for (bool third : {false, true}) {
    for (double up : {1.0, 2.3}) {
      SCOPED_TRACE(std::string(third ? "profiled " : "") + "up " + std::to_string(up));
      gThird = third;
      std::vector<Start> starts = {{"x", 0, 0.5}, {"y", 0, 0.5}};
      if (third) starts.push_back({"z", 0.3, 0.5});
      auto m = Minuit(starts, Quadratic);
      EXPECT_EQ(m->SetErrorDef(up), 0);
      EXPECT_EQ(m->Migrad(), 0);
      std::unique_ptr<TObject> obj(m->Contour(12, 0, 1));
      auto* g = dynamic_cast<TGraph*>(obj.get());
      ASSERT_NE(g, nullptr);
      EXPECT_EQ(m->GetStatus(), 0);
      ASSERT_EQ(g->GetN(), 13);
      EXPECT_EQ(g->GetX()[0], g->GetX()[12]);
      EXPECT_EQ(g->GetY()[0], g->GetY()[12]);
      for (Int_t k = 0; k < 12; ++k) {
        const double dx = g->GetX()[k] - 1, dy = g->GetY()[k] + 2;
        // Profiling z leaves the (x, y) form unchanged: z follows kE dx at no cost.
        const double q = kA * dx * dx + 2 * kB * dx * dy + kC * dy * dy;
        EXPECT_NEAR(q, up, 1e-4 * up) << k;
      }
    }
  }
  gThird = false;
}

TEST(TMinuit, BadCallsGiveMinuitMessages) {
  gPoints = MakePoints(false);
  auto m = Minuit(kLine);
  struct Case {
    const char* name;
    std::function<Int_t()> call;
    Int_t flag;
    const char* message;  // a part of what is printed
  };
  const std::vector<Case> cases = {
      {"parameter past the end",
       [&] {
         Int_t e = 0;
         m->mnparm(5, "p", 1, 0.1, 0, 0, e);
         return e;
       },
       1, " MINUIT USER ERROR.  PARAMETER NUMBER IS   6  ALLOWED RANGE IS ONE TO    2"},
      {"negative parameter", [&] { return m->FixParameter(-1); }, 1, "PARAMETER NUMBER IS   0"},
      {"unknown command",
       [&] {
         Int_t e = 0;
         m->mnexcm("FOO", nullptr, 0, e);
         return e;
       },
       1, " UNKNOWN COMMAND IGNORED:FOO"},
      {"unknown command by Command", [&] { return m->Command("MIGRATE 3"); }, 1, " UNKNOWN COMMAND IGNORED:MIGRATE"},
      {"FIX of an undefined parameter", [&] { return m->Command("FIX 9"); }, 2, "PARAMETER NUMBER IS   9"},
      {"SET ERR without a value", [&] { return m->Command("SET ERR"); }, 2, "SET ERR"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::internal::CaptureStdout();
    const Int_t flag = c.call();
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(flag, c.flag);
    EXPECT_NE(out.find(c.message), std::string::npos) << out;
  }
  // Nothing was changed by them: the fit still runs on two parameters.
  EXPECT_EQ(m->GetNumPars(), 2);
  EXPECT_EQ(m->Migrad(), 0);
  Double_t v = 1, e = 1;
  EXPECT_EQ(m->GetParameter(7, v, e), -1);
  EXPECT_EQ(v, 0);

  TMinuit noFcn(2);
  noFcn.SetPrintLevel(-1);
  noFcn.DefineParameter(0, "a", 1, 0.1, 0, 0);
  testing::internal::CaptureStdout();
  EXPECT_EQ(noFcn.Migrad(), 3);
  testing::internal::GetCapturedStdout();
  testing::internal::CaptureStderr();
  EXPECT_EQ(noFcn.Contour(3, 0, 1), nullptr);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("Contour"), std::string::npos);
}

}  // namespace
