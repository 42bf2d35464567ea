// Fits held against iminuit (Minuit2, the minimiser ROOT fits with) on the same points:
// parameters within 1e-4 relative (or 1e-6 of their error), errors within 1 %, the
// chi-square within 1e-6 relative (1e-9 absolute at a zero minimum). The oracle is
// tests/fit/fit_oracle.py; without iminuit the test skips, and under CI=true fails.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "TF1.h"
#include "TF2.h"
#include "TFitResult.h"
#include "TFitResultPtr.h"
#include "TGraph2DErrors.h"
#include "TGraphErrors.h"
#include "TList.h"
#include "TH1D.h"
#include "TH2D.h"
#include "test_interop_util.h"

namespace {

using interop_test::Json;

// A small deterministic generator for the test data (64-bit LCG, Box-Muller).
class Draws {
 public:
  explicit Draws(unsigned long long seed) : s_(seed) {}
  double Uniform() {
    s_ = s_ * 6364136223846793005ULL + 1442695040888963407ULL;
    return (double((s_ >> 11) & ((1ULL << 53) - 1)) + 0.5) / double(1ULL << 53);
  }
  double Gaus(double mean, double sigma) {
    const double r = std::sqrt(-2 * std::log(Uniform())), phi = 6.283185307179586 * Uniform();
    return mean + sigma * r * std::cos(phi);
  }

 private:
  unsigned long long s_;
};

// What the oracle fits: the points as the fit used them, and the model as Python.
struct OracleCase {
  std::string model;  // a numpy expression in x0, x1 (coordinates) and p (parameters)
  std::string slope;  // d model / d x0, for x errors
  std::string slope1;  // d model / d x1, for errors in x1 (ex1)
  std::string kind = "chi2";
  std::vector<std::vector<double>> x;
  std::vector<double> y, ey, ex, ex1;
  std::vector<double> start;
  std::vector<double> steps;  // first steps; empty: iminuit's own
  std::vector<double> weights;  // each bin's weight in a weighted likelihood
  std::vector<std::string> names;
  std::vector<bool> fixed;
  std::vector<std::pair<double, double>> limits;  // (0, 0): none
  bool minos = false;
};

struct Ours {
  std::vector<double> values, errors;
  double chi2 = 0;
  std::vector<double> lower, upper;  // Minos's, with "E"
};

struct FitCase {
  const char* name;
  std::function<void(Ours*, OracleCase*)> run;
};

std::string JsonList(const std::vector<double>& v) {
  std::ostringstream os;
  os.precision(17);
  os << "[";
  for (size_t i = 0; i < v.size(); ++i) os << (i ? "," : "") << v[i];
  return os.str() + "]";
}

std::string ToJson(const OracleCase& c) {
  std::ostringstream os;
  os.precision(17);
  os << "{\"model\":\"" << c.model << "\",\"slope\":\"" << c.slope << "\",\"kind\":\"" << c.kind
     << "\",\"x\":[";
  for (size_t i = 0; i < c.x.size(); ++i) os << (i ? "," : "") << JsonList(c.x[i]);
  os << "],\"y\":" << JsonList(c.y) << ",\"ey\":" << JsonList(c.ey);
  if (!c.ex.empty()) os << ",\"ex\":" << JsonList(c.ex);
  if (!c.ex1.empty()) os << ",\"ex1\":" << JsonList(c.ex1) << ",\"slope1\":\"" << c.slope1 << "\"";
  if (!c.steps.empty()) os << ",\"steps\":" << JsonList(c.steps);
  if (!c.weights.empty()) os << ",\"weights\":" << JsonList(c.weights);
  os << ",\"start\":" << JsonList(c.start) << ",\"names\":[";
  for (size_t i = 0; i < c.names.size(); ++i) os << (i ? "," : "") << "\"" << c.names[i] << "\"";
  os << "],\"fixed\":[";
  for (size_t i = 0; i < c.fixed.size(); ++i) os << (i ? "," : "") << (c.fixed[i] ? "true" : "false");
  os << "],\"limits\":[";
  for (size_t i = 0; i < c.limits.size(); ++i) {
    os << (i ? "," : "");
    if (c.limits[i].first < c.limits[i].second)
      os << "[" << c.limits[i].first << "," << c.limits[i].second << "]";
    else
      os << "null";
  }
  return os.str() + "]" + (c.minos ? ",\"minos\":true" : "") + "}";
}

// The parameters of the fitted function: values, errors, how the oracle should treat them.
void TakeFunction(const TF1& f, Ours* ours, OracleCase* oc) {
  for (Int_t i = 0; i < f.GetNpar(); ++i) {
    ours->values.push_back(f.GetParameter(i));
    ours->errors.push_back(f.GetParError(i));
    oc->names.push_back("p" + std::to_string(i));
    // The oracle starts off the answer, so that it finds the minimum itself.
    oc->start.push_back(f.GetParameter(i) * 1.05 + 0.01);
    double lo, hi;
    f.GetParLimits(i, lo, hi);
    const bool fixed = lo * hi != 0 && lo == hi;
    oc->fixed.push_back(fixed);
    if (fixed) oc->start.back() = f.GetParameter(i);
    oc->limits.push_back(fixed ? std::make_pair(0.0, 0.0) : std::make_pair(lo, hi));
  }
  ours->chi2 = f.GetChisquare();
}

// Points of a graph as a chi-square fit takes them.
void TakeGraph(const TGraphErrors& g, bool xErrors, OracleCase* oc) {
  for (Int_t i = 0; i < g.GetN(); ++i) {
    oc->x.push_back({g.GetX()[i]});
    oc->y.push_back(g.GetY()[i]);
    oc->ey.push_back(g.GetEY()[i]);
    if (xErrors) oc->ex.push_back(g.GetEX()[i]);
  }
}

// Bins of a histogram: those with an error for a chi-square, all for a likelihood.
void TakeHist(const TH1& h, bool all, double xmin, double xmax, OracleCase* oc) {
  for (Int_t b = 1; b <= h.GetNbinsX(); ++b) {
    const double x = h.GetBinCenter(b);
    if (xmin < xmax && (x < xmin || x > xmax)) continue;
    if (!all && h.GetBinError(b) <= 0) continue;
    oc->x.push_back({x});
    oc->y.push_back(h.GetBinContent(b));
    oc->ey.push_back(h.GetBinError(b));
  }
}

void TakeHist2(const TH2& h, OracleCase* oc) {
  for (Int_t iy = 1; iy <= h.GetNbinsY(); ++iy)
    for (Int_t ix = 1; ix <= h.GetNbinsX(); ++ix) {
      const Int_t b = h.GetBin(ix, iy);
      if (h.GetBinError(b) <= 0) continue;
      oc->x.push_back({h.GetXaxis()->GetBinCenter(ix), h.GetYaxis()->GetBinCenter(iy)});
      oc->y.push_back(h.GetBinContent(b));
      oc->ey.push_back(h.GetBinError(b));
    }
}

std::unique_ptr<TGraphErrors> LineGraph(int n, double a, double b, double c, double sx, unsigned seed) {
  Draws d(seed);
  auto g = std::make_unique<TGraphErrors>(n);
  for (int i = 0; i < n; ++i) {
    const double xt = 1 + i * 0.7;
    const double ey = 0.3 + 0.05 * (i % 4);
    const double ex = sx * (0.5 + 0.1 * (i % 3));
    const double x = sx > 0 ? d.Gaus(xt, ex) : xt;
    g->SetPoint(i, x, d.Gaus(a + b * xt + c * xt * xt, ey));
    g->SetPointError(i, ex, ey);
  }
  return g;
}

std::unique_ptr<TH1D> GausHist(const char* name, int nbins, int entries, unsigned seed) {
  Draws d(seed);
  auto h = std::make_unique<TH1D>(name, name, nbins, -4, 6);
  h->SetDirectory(nullptr);
  for (int i = 0; i < entries; ++i) h->Fill(d.Gaus(1.2, 1.1));
  return h;
}

const char* kGaus = "p[0]*np.exp(-0.5*((x0-p[1])/p[2])**2)";

std::vector<FitCase> Cases() {
  return {
      {"line, no x errors", [](Ours* o, OracleCase* oc) {
         auto g = LineGraph(12, 2.0, 0.8, 0, 0, 11);
         for (Int_t i = 0; i < g->GetN(); ++i) g->SetPointError(i, 0, g->GetEY()[i]);
         TF1 f("line", "pol1", 0, 10);
         g->Fit(&f, "Q");
         TakeFunction(f, o, oc);
         TakeGraph(*g, false, oc);
         oc->model = "p[0]+p[1]*x0";
       }},
      {"line, x errors", [](Ours* o, OracleCase* oc) {
         auto g = LineGraph(12, 2.0, 0.8, 0, 0.4, 12);
         TF1 f("line", "pol1", 0, 10);
         g->Fit(&f, "Q");
         TakeFunction(f, o, oc);
         TakeGraph(*g, true, oc);
         oc->model = "p[0]+p[1]*x0";
         oc->slope = "p[1]+0*x0";
       }},
      {"pol2, no x errors", [](Ours* o, OracleCase* oc) {
         auto g = LineGraph(15, 3.0, -1.2, 0.25, 0, 13);
         for (Int_t i = 0; i < g->GetN(); ++i) g->SetPointError(i, 0, g->GetEY()[i]);
         TF1 f("parabola", "pol2", 0, 12);
         g->Fit(&f, "Q");
         TakeFunction(f, o, oc);
         TakeGraph(*g, false, oc);
         oc->model = "p[0]+p[1]*x0+p[2]*x0**2";
       }},
      {"pol2, x errors", [](Ours* o, OracleCase* oc) {
         auto g = LineGraph(15, 3.0, -1.2, 0.25, 0.3, 14);
         TF1 f("parabola", "pol2", 0, 12);
         g->Fit(&f, "Q");
         TakeFunction(f, o, oc);
         TakeGraph(*g, true, oc);
         oc->model = "p[0]+p[1]*x0+p[2]*x0**2";
         oc->slope = "p[1]+2*p[2]*x0";
       }},
      {"gaus, chi-square", [](Ours* o, OracleCase* oc) {
         auto h = GausHist("hchi", 50, 5000, 21);
         h->Fit("gaus", "Q");
         TakeFunction(*h->GetFunction("gaus"), o, oc);
         TakeHist(*h, false, 0, 0, oc);
         oc->model = kGaus;
       }},
      {"gaus, likelihood", [](Ours* o, OracleCase* oc) {
         auto h = GausHist("hlike", 40, 300, 22);
         h->Fit("gaus", "QL");
         TakeFunction(*h->GetFunction("gaus"), o, oc);
         TakeHist(*h, true, 0, 0, oc);
         oc->model = kGaus;
         oc->kind = "poisson";
       }},
      {"gaus, weighted likelihood WL: errors corrected by the squared weights", [](Ours* o, OracleCase* oc) {
         Draws d(30);
         TH1D h("hwl", "", 30, -3, 5);
         h.SetDirectory(nullptr);
         h.Sumw2();
         for (int i = 0; i < 2000; ++i) h.Fill(d.Gaus(1.2, 1.1), 0.5 + 1.5 * d.Uniform());
         h.Fit("gaus", "QWL");
         TakeFunction(*h.GetFunction("gaus"), o, oc);
         TakeHist(h, true, 0, 0, oc);
         // Each bin's weight as ROOT takes it: e^2 / y, empty bins the mean weight.
         double sumE2 = 0, sumY = 0;
         for (size_t i = 0; i < oc->y.size(); ++i)
           if (oc->y[i] > 0) sumE2 += oc->ey[i] * oc->ey[i], sumY += oc->y[i];
         for (size_t i = 0; i < oc->y.size(); ++i)
           oc->weights.push_back(oc->y[i] > 0 ? oc->ey[i] * oc->ey[i] / oc->y[i] : sumE2 / sumY);
         oc->model = kGaus;
         oc->kind = "poisson";
       }},
      {"gaus, likelihood, Minos errors", [](Ours* o, OracleCase* oc) {
         auto h = GausHist("hminos", 40, 200, 29);
         TFitResultPtr r = h->Fit("gaus", "QLES");
         TakeFunction(*h->GetFunction("gaus"), o, oc);
         for (unsigned k = 0; k < 3; ++k) o->lower.push_back(r->LowerError(k)), o->upper.push_back(r->UpperError(k));
         TakeHist(*h, true, 0, 0, oc);
         oc->model = kGaus;
         oc->kind = "poisson";
         oc->minos = true;
       }},
      {"gaus to two peaks: the least-squares path ends at the sigma limit", [](Ours* o, OracleCase* oc) {
         // Two peaks (around -2.5 and 4); ROOT's start (mean 0.92, rms 3.36, sigma within
         // [0, 33.6]) lets a descent slide to the widest Gaussian, chi-square 127.5, where
         // Minuit finds the peak at 4, chi-square 96.67.
         const double bins[][3] = {{-4.5, 6, 2.44949}, {-3.5, 12, 3.4641}, {-2.5, 46, 6.78233}, {-1.5, 20, 4.47214},
                                   {-0.5, 11, 3.31662}, {0.5, 1, 1},       {2.5, 15, 3.87298},  {3.5, 28, 5.2915},
                                   {4.5, 36, 6},        {5.5, 13, 3.60555}, {6.5, 4, 2}};
         TH1D h("hmix", "", 60, -30, 30);
         h.SetDirectory(nullptr);
         for (const auto& b : bins) {
           h.SetBinContent(h.FindBin(b[0]), b[1]);
           h.SetBinError(h.FindBin(b[0]), b[2]);
         }
         const int status = h.Fit("gaus", "Q");
         EXPECT_EQ(status, 0);
         TakeFunction(*h.GetFunction("gaus"), o, oc);
         // The oracle starts where ROOT does, with ROOT's first steps.
         oc->start = {34.0396, 0.917492, 3.36237};
         oc->steps = {0.3 * 34.0396, 0.3 * 0.917492, 0.3 * 3.36237};
         TakeHist(h, false, 0, 0, oc);
         oc->model = kGaus;
       }},
      {"expo", [](Ours* o, OracleCase* oc) {
         Draws d(23);
         TH1D h("hexpo", "", 30, 0, 6);
         h.SetDirectory(nullptr);
         for (int i = 0; i < 4000; ++i) h.Fill(-std::log(d.Uniform()) / 0.7);
         h.Fit("expo", "Q");
         TakeFunction(*h.GetFunction("expo"), o, oc);
         TakeHist(h, false, 0, 0, oc);
         oc->model = "np.exp(p[0]+p[1]*x0)";
       }},
      {"parameter fixed", [](Ours* o, OracleCase* oc) {
         auto h = GausHist("hfix", 50, 5000, 24);
         TF1 f("g", "[0]*exp(-0.5*((x-[1])/[2])^2)", -4, 6);
         f.SetParameters(100, 1, 1);
         f.FixParameter(1, 1.25);
         h->Fit(&f, "Q");
         TakeFunction(f, o, oc);
         TakeHist(*h, false, 0, 0, oc);
         oc->model = kGaus;
       }},
      {"parameter limited", [](Ours* o, OracleCase* oc) {
         auto h = GausHist("hlim", 50, 5000, 25);
         TF1 f("g", "[0]*exp(-0.5*((x-[1])/[2])^2)", -4, 6);
         f.SetParameters(100, 1, 1);
         f.SetParLimits(2, 0.5, 3);
         h->Fit(&f, "Q");
         TakeFunction(f, o, oc);
         TakeHist(*h, false, 0, 0, oc);
         oc->model = kGaus;
       }},
      {"parameter ending at its limit", [](Ours* o, OracleCase* oc) {
         auto h = GausHist("hatlim", 50, 5000, 25);
         TF1 f("g", "[0]*exp(-0.5*((x-[1])/[2])^2)", -4, 6);
         f.SetParameters(100, 1, 0.7);
         f.SetParLimits(2, 0.5, 0.8);  // the data's sigma is 1.1
         h->Fit(&f, "Q");
         TakeFunction(f, o, oc);
         TakeHist(*h, false, 0, 0, oc);
         oc->model = kGaus;
       }},
      {"range R", [](Ours* o, OracleCase* oc) {
         auto h = GausHist("hrange", 50, 5000, 26);
         TF1 f("g", "gaus", -0.5, 3.1);
         h->Fit(&f, "QR");
         TakeFunction(f, o, oc);
         TakeHist(*h, false, -0.5, 3.1, oc);
         oc->model = kGaus;
       }},
      {"user lambda", [](Ours* o, OracleCase* oc) {
         Draws d(27);
         TGraphErrors g(20);
         for (int i = 0; i < 20; ++i) {
           const double x = 0.5 * i;
           g.SetPoint(i, x, d.Gaus(5 * std::exp(-x / 2.5) + 1, 0.1));
           g.SetPointError(i, 0, 0.1);
         }
         TF1 f("decay", [](double* x, double* p) { return p[0] * std::exp(-x[0] / p[1]) + p[2]; }, 0, 10, 3);
         f.SetParameters(4, 2, 0.5);
         g.Fit(&f, "Q");
         TakeFunction(f, o, oc);
         TakeGraph(g, false, oc);
         oc->model = "p[0]*np.exp(-x0/p[1])+p[2]";
       }},
      {"a zero-residual minimum of a model curving fast on the scale of its errors converges", [](Ours* o, OracleCase* oc) {
         // The model passes through every point; within a fiftieth of an error the chi-square
         // is far from quadratic, so a gradient by differences that wide leaves an EDM above
         // the goal at the exact minimum. Minuit reaches it, and so must the fit.
         TGraphErrors g(8);
         for (int i = 0; i < 8; ++i) {
           const double x = 5.0 * i / 7;
           g.SetPoint(i, x, std::exp(0.5 * x) / 1000);
           g.SetPointError(i, 0, 1);
         }
         TF1 f("fast", "exp([0]*x)/1000", 0, 5);
         f.SetParameter(0, 0.4);
         const int status = g.Fit(&f, "Q");
         EXPECT_EQ(status, 0);
         EXPECT_NEAR(f.GetParameter(0), 0.5, 1e-6);
         TakeFunction(f, o, oc);
         TakeGraph(g, false, oc);
         oc->model = "np.exp(p[0]*x0)/1000";
       }},
      {"TF2 to a TGraph2DErrors, only the product of two parameters determined", [](Ours* o, OracleCase* oc) {
         // As the beginners' guide fits it: the Hessian is singular at the minimum, Minuit
         // forces it positive-definite and reports a valid minimum with status 1.
         Draws d(31);
         const int n = 400;
         TGraph2DErrors g(n);
         for (int i = 0; i < n; ++i) {
           const double x = 12 * d.Uniform() - 6, y = 12 * d.Uniform() - 6;
           const double z = 1000 * (0.7 * std::sin(x) / x) * (1.5 * std::sin(y) / y) + 200;
           const double ez = 0.2 * std::fabs(z - 200) + 20;
           g.SetPoint(i, x, y, d.Gaus(z, ez));
           g.SetPointError(i, 0, 0, ez);
         }
         TF2 f("f2", "1000*(([0]*sin(x)/x)*([1]*sin(y)/y))+200", -6, 6, -6, 6);
         f.SetParameters(0.7, 1.5);
         TFitResultPtr r = g.Fit(&f, "QS");
         EXPECT_EQ(int(r), 1);
         EXPECT_EQ(r->Status(), 1);
         EXPECT_TRUE(r->IsValid());
         EXPECT_EQ(r->CovMatrixStatus(), 2);
         ASSERT_NE(g.GetListOfFunctions()->FindObject("f2"), nullptr) << "the function is stored";
         TakeFunction(f, o, oc);
         // Along the valley the split between the two depends on the path: both start at
         // the guide's values, with ROOT's first steps.
         oc->start = {0.7, 1.5};
         oc->steps = {0.21, 0.45};
         for (Int_t i = 0; i < n; ++i) {
           oc->x.push_back({g.GetX()[i], g.GetY()[i]});
           oc->y.push_back(g.GetZ()[i]);
           oc->ey.push_back(g.GetEZ()[i]);
         }
         oc->model = "1000*((p[0]*np.sin(x0)/x0)*(p[1]*np.sin(x1)/x1))+200";
       }},
      {"TF2 to a TGraph2DErrors with x and y errors: the effective variance in both", [](Ours* o, OracleCase* oc) {
         Draws d(33);
         const int n = 200;
         TGraph2DErrors g(n);
         for (int i = 0; i < n; ++i) {
           const double x = 4 * d.Uniform() - 2, y = 4 * d.Uniform() - 2;
           const double ex = 0.05 + 0.05 * (i % 3), ey = 0.04 + 0.03 * (i % 4), ez = 0.3;
           g.SetPoint(i, d.Gaus(x, ex), d.Gaus(y, ey), d.Gaus(1 + 0.8 * x * x - 1.5 * y, ez));
           g.SetPointError(i, ex, ey, ez);
         }
         TF2 f("fxy", "[0]+[1]*x*x+[2]*y", -2, 2, -2, 2);
         f.SetParameters(0.5, 0.5, -1);
         g.Fit(&f, "Q");
         TakeFunction(f, o, oc);
         for (Int_t i = 0; i < n; ++i) {
           oc->x.push_back({g.GetX()[i], g.GetY()[i]});
           oc->y.push_back(g.GetZ()[i]);
           oc->ey.push_back(g.GetEZ()[i]);
           oc->ex.push_back(g.GetEX()[i]);
           oc->ex1.push_back(g.GetEY()[i]);
         }
         oc->model = "p[0]+p[1]*x0*x0+p[2]*x1";
         oc->slope = "2*p[1]*x0";
         oc->slope1 = "p[2]+0*x1";
       }},
      {"linear formula sin(x) ++ sin(2*x) to a TGraphErrors", [](Ours* o, OracleCase* oc) {
         Draws d(34);
         TGraphErrors g(40);
         for (int i = 0; i < 40; ++i) {
           const double x = 4 * d.Uniform() - 2;
           g.SetPoint(i, x, d.Gaus(std::sin(x) + std::sin(2 * x), 0.1));
           g.SetPointError(i, 0, 0.1);
         }
         TF1 f("flin", "sin(x) ++ sin(2*x)", -2, 2);
         EXPECT_EQ(f.GetNpar(), 2);
         g.Fit(&f, "Q");
         TakeFunction(f, o, oc);
         TakeGraph(g, false, oc);
         oc->model = "p[0]*np.sin(x0)+p[1]*np.sin(2*x0)";
       }},
      {"TF2 to a TH2", [](Ours* o, OracleCase* oc) {
         Draws d(28);
         TH2D h("h2", "", 20, -3, 3, 20, -2, 4);
         h.SetDirectory(nullptr);
         for (int i = 0; i < 20000; ++i) h.Fill(d.Gaus(0.3, 0.9), d.Gaus(1.1, 1.2));
         TF2 f("g2", "[0]*exp(-0.5*((x-[1])/[2])^2-0.5*((y-[3])/[4])^2)", -3, 3, -2, 4);
         f.SetParameters(300, 0, 1, 1, 1);
         h.Fit(&f, "Q");
         TakeFunction(f, o, oc);
         TakeHist2(h, oc);
         oc->model = "p[0]*np.exp(-0.5*((x0-p[1])/p[2])**2-0.5*((x1-p[3])/p[4])**2)";
       }},
  };
}

bool HaveIminuit() {
  int status = 0;
  interop_test::RunCommand("/usr/bin/python3 -c 'import iminuit' >/dev/null 2>&1", &status);
  return status == 0;
}

TEST(FitOracle, TableAgreesWithIminuit) {
  REQUIRE_REFERENCE(HaveIminuit(), "python3-iminuit is not installed");
  std::vector<FitCase> cases = Cases();
  std::vector<Ours> ours(cases.size());
  std::vector<double> chi2PerFcn;  // a likelihood's chi-square is twice its minimum
  std::vector<std::vector<bool>> fixed;
  std::string input = "[";
  for (size_t i = 0; i < cases.size(); ++i) {
    OracleCase oc;
    cases[i].run(&ours[i], &oc);
    chi2PerFcn.push_back(oc.kind == "poisson" ? 2 : 1);
    fixed.push_back(oc.fixed);
    input += (i ? "," : "") + ToJson(oc);
  }
  input += "]";
  const std::string dir = ROOTLITE_BINARY_DIR "/fit-oracle";
  int status = 0;
  interop_test::RunCommand("mkdir -p " + interop_test::Quote(dir), &status);
  const std::string in = dir + "/cases.json";
  FILE* f = std::fopen(in.c_str(), "w");
  ASSERT_NE(f, nullptr);
  std::fputs(input.c_str(), f);
  std::fclose(f);
  const std::string out = interop_test::RunCommand(
      "/usr/bin/python3 " + interop_test::Quote(ROOTLITE_SOURCE_DIR "/rootlite/tests/fit/fit_oracle.py") + " < " +
          interop_test::Quote(in),
      &status);
  ASSERT_EQ(status, 0) << out;
  const Json answers = Json::Parse(out);
  ASSERT_EQ(answers.size(), cases.size());
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    const Json& a = answers[i];
    ASSERT_TRUE(a["valid"].num() != 0) << "the oracle did not converge";
    const std::vector<double> values = a["values"].numbers(), errors = a["errors"].numbers();
    ASSERT_EQ(values.size(), ours[i].values.size());
    for (size_t k = 0; k < values.size(); ++k) {
      const double d = std::fabs(ours[i].values[k] - values[k]);
      EXPECT_TRUE(d <= 1e-4 * std::fabs(values[k]) || d <= 1e-6 * errors[k])
          << "p" << k << ": " << ours[i].values[k] << " against " << values[k];
      // A fixed parameter has no error (Minuit shows its step there).
      if (!fixed[i][k]) EXPECT_NEAR(ours[i].errors[k], errors[k], 0.01 * errors[k]) << "error of p" << k;
    }
    // A zero minimum has no relative precision: there the two agree far below Minuit's EDM goal.
    EXPECT_NEAR(ours[i].chi2, chi2PerFcn[i] * a["fval"].num(), std::max(1e-6 * std::fabs(ours[i].chi2), 1e-9))
        << "chi-square";
    if (ours[i].lower.empty()) continue;
    const std::vector<double> lower = a["lower"].numbers(), upper = a["upper"].numbers();
    ASSERT_EQ(lower.size(), ours[i].lower.size());
    for (size_t k = 0; k < lower.size(); ++k) {
      EXPECT_NEAR(ours[i].lower[k], lower[k], 0.01 * std::fabs(lower[k])) << "Minos lower error of p" << k;
      EXPECT_NEAR(ours[i].upper[k], upper[k], 0.01 * std::fabs(upper[k])) << "Minos upper error of p" << k;
    }
  }
}

}  // namespace
