// Graphs as macros build them: from text files with each format and delimiter, from float
// arrays, sorted, evaluated, measured and edited.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "TF2.h"
#include "TH2.h"
#include "TGraph.h"
#include "TGraphAsymmErrors.h"
#include "TGraphBentErrors.h"
#include "TGraphErrors.h"

namespace {

// A text file in a scratch folder, removed at the end of the test.
class GraphText : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() / ("rootlite_graph_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::string Write(const std::string& name, const std::string& text) {
    const std::string path = (dir_ / name).string();
    std::ofstream(path) << text;
    return path;
  }
  std::filesystem::path dir_;
};

std::vector<std::pair<double, double>> Points(const TGraph& g) {
  std::vector<std::pair<double, double>> p;
  for (int i = 0; i < g.GetN(); ++i) p.emplace_back(g.GetX()[i], g.GetY()[i]);
  return p;
}

TEST_F(GraphText, FormatsAndDelimiters) {
  const std::string spaces = Write("spaces.txt",
                                   "# x y z\n"
                                   "1 10 100\n"
                                   "\n"
                                   "2 20 200\n"
                                   "junk line\n"
                                   "3.5 -1e1 300\r\n");
  const std::string commas = Write("commas.csv",
                                   "x,y,z\n"
                                   "1,10,100\n"
                                   "2,,20,200\n"   // a run of delimiters is one
                                   "3,abc,300\n"   // a kept field that is no number: skipped
                                   "4;40;400\r\n"  // other delimiters: with ",;" only
                                   "5,50\n");      // too few fields for z: skipped when z is kept
  using P = std::vector<std::pair<double, double>>;
  const struct {
    const char* what;
    const std::string& file;
    const char* format;
    const char* option;
    P points;
  } cases[] = {
      {"x y", spaces, "%lg %lg", "", {{1, 10}, {2, 20}, {3.5, -10}}},
      {"x, skip, z", spaces, "%lg %*lg %lg", "", {{1, 100}, {2, 200}, {3.5, 300}}},
      {"skip, y, z", spaces, "%*lg %lg %lg", "", {{10, 100}, {20, 200}, {-10, 300}}},
      {"comma x y", commas, "%lg %lg", ",", {{1, 10}, {2, 20}, {5, 50}}},
      {"comma x z", commas, "%lg %*lg %lg", ",", {{1, 100}, {2, 200}, {3, 300}}},
      {"comma, semicolon", commas, "%lg %*s %lg", ",;", {{1, 100}, {2, 200}, {3, 300}, {4, 400}}},
  };
  for (const auto& c : cases) {
    TGraph g(c.file.c_str(), c.format, c.option);
    EXPECT_FALSE(g.IsZombie()) << c.what;
    EXPECT_EQ(Points(g), c.points) << c.what;
    EXPECT_STREQ(g.GetTitle(), c.file.c_str());
  }
}

TEST_F(GraphText, GraphsWithErrorsTakeTheirColumns) {
  const std::string file = Write("errors.txt",
                                 "1 2 0.1 0.2 0.3 0.4\n"
                                 "3 4 0.5 0.6 0.7 0.8\n");
  TGraphErrors four(file.c_str());
  ASSERT_EQ(four.GetN(), 2);
  EXPECT_DOUBLE_EQ(four.GetErrorX(1), 0.5);
  EXPECT_DOUBLE_EQ(four.GetErrorY(1), 0.6);
  TGraphErrors three(file.c_str(), "%lg %lg %lg");
  EXPECT_DOUBLE_EQ(three.GetErrorX(0), 0);
  EXPECT_DOUBLE_EQ(three.GetErrorY(0), 0.1);
  TGraphErrors delimited(file.c_str(), "%lg %lg %*lg %*lg %lg %lg", " ");
  EXPECT_DOUBLE_EQ(delimited.GetErrorX(0), 0.3);
  EXPECT_DOUBLE_EQ(delimited.GetErrorY(0), 0.4);
  TGraphAsymmErrors six(file.c_str());
  ASSERT_EQ(six.GetN(), 2);
  EXPECT_DOUBLE_EQ(six.GetErrorXlow(1), 0.5);
  EXPECT_DOUBLE_EQ(six.GetErrorXhigh(1), 0.6);
  EXPECT_DOUBLE_EQ(six.GetErrorYlow(1), 0.7);
  EXPECT_DOUBLE_EQ(six.GetErrorYhigh(1), 0.8);
  TGraphAsymmErrors yOnly(file.c_str(), "%lg %lg %lg %lg");
  EXPECT_DOUBLE_EQ(yOnly.GetErrorXlow(0), 0);
  EXPECT_DOUBLE_EQ(yOnly.GetErrorYlow(0), 0.1);
  EXPECT_DOUBLE_EQ(yOnly.GetErrorYhigh(0), 0.2);
}

TEST_F(GraphText, MissingFilesAndUnsafeFormatsGiveZombies) {
  const std::string file = Write("f.txt", "1 2\n");
  const struct {
    const char* format;
    const char* option;
  } refused[] = {
      {"%s %lg", ""},        // would store a string into a double
      {"%d %lg", ""},        // would store an int
      {"%g %g", ""},         // would store floats
      {"%lg %lg %lg", ""},   // three values for a TGraph
      {"%lg", ""},           // one
      {"%lg %d", ","},       // delimited formats know %lg, %*lg and %*s only
      {"%lg,%lg", ","},
  };
  for (const auto& c : refused) {
    TGraph g(file.c_str(), c.format, c.option);
    EXPECT_TRUE(g.IsZombie()) << c.format;
    EXPECT_EQ(g.GetN(), 0) << c.format;
  }
  TGraph missing((dir_ / "none.txt").c_str());
  EXPECT_TRUE(missing.IsZombie());
  TGraph literal(Write("g.txt", "x=1,y=2\n").c_str(), "x=%lg,y=%lg");
  EXPECT_EQ(Points(literal), (std::vector<std::pair<double, double>>{{1, 2}}));
}

TEST(GraphMacros, FloatArraysSortAndEdit) {
  const Float_t x[] = {3, 1, 2}, y[] = {30, 10, 20}, ex[] = {0.3f, 0.1f, 0.2f}, ey[] = {3, 1, 2};
  TGraphErrors g(3, x, y, ex, ey);
  g.Sort();
  EXPECT_TRUE(g.TestBit(TGraph::kIsSortedX));
  for (int i = 0; i < 3; ++i) {
    EXPECT_DOUBLE_EQ(g.GetX()[i], i + 1);
    EXPECT_DOUBLE_EQ(g.GetY()[i], 10 * (i + 1));
    EXPECT_DOUBLE_EQ(g.GetErrorY(i), i + 1);  // errors travel with their points
  }
  g.Sort(&TGraph::CompareY, kFALSE);
  EXPECT_DOUBLE_EQ(g.GetY()[0], 30);
  EXPECT_NEAR(g.GetErrorX(0), 0.3, 1e-7);
  EXPECT_EQ(g.RemovePoint(0), 0);
  EXPECT_EQ(g.RemovePoint(5), -1);
  ASSERT_EQ(g.GetN(), 2);
  EXPECT_DOUBLE_EQ(g.GetErrorY(0), 2);
  g.SetPoint(4, 5, 50);  // grows, the points between at zero
  ASSERT_EQ(g.GetN(), 5);
  EXPECT_DOUBLE_EQ(g.GetX()[3], 0);
  EXPECT_DOUBLE_EQ(g.GetErrorY(4), 0);
  g.Set(1);
  EXPECT_EQ(g.GetN(), 1);
  const Float_t ax[] = {1, 2}, ay[] = {1, 2}, lo[] = {0.5f, 0.5f};
  TGraphAsymmErrors a(2, ax, ay, lo, nullptr, nullptr, lo);
  EXPECT_DOUBLE_EQ(a.GetErrorXlow(1), 0.5);
  EXPECT_DOUBLE_EQ(a.GetErrorXhigh(1), 0);
  EXPECT_DOUBLE_EQ(a.GetErrorYhigh(0), 0.5);
}

TEST(GraphMacros, EvalLinearAndSpline) {
  // Unsorted points of y = x^3 - 2x.
  const Double_t x[] = {2, -1, 0, 3, 1, -2};
  std::vector<Double_t> y;
  for (Double_t v : x) y.push_back(v * v * v - 2 * v);
  TGraph g(6, x, y.data());
  const struct {
    double x, linear;
  } linear[] = {
      {0.5, (0 + -1) / 2.0},            // between (0, 0) and (1, -1)
      {1, -1},                          // on a point
      {3.5, 21 + 0.5 * (21 - 4)},       // past the last two points
      {-3, -4 - (1 - -4)},              // before the first two
  };
  for (const auto& c : linear) EXPECT_DOUBLE_EQ(g.Eval(c.x), c.linear) << c.x;
  // The not-a-knot spline reproduces a cubic, inside and outside the points.
  for (double v : {-2.5, -1.5, -0.3, 0.7, 2.2, 3.4})
    EXPECT_NEAR(g.Eval(v, nullptr, "S"), v * v * v - 2 * v, 1e-9) << v;
  // Three points: the parabola through them.
  const Double_t px[] = {0, 1, 3}, py[] = {1, 2, 10};  // y = x^2 + 1
  TGraph p(3, px, py);
  EXPECT_NEAR(p.Eval(2, nullptr, "S"), 5, 1e-12);
  const Double_t lx[] = {0, 2}, ly[] = {0, 4};
  TGraph line(2, lx, ly);
  EXPECT_DOUBLE_EQ(line.Eval(1, nullptr, "S"), 2);
  TGraph empty;
  EXPECT_EQ(empty.Eval(1), 0);
}

// Contour levels of a 2-D function: given ones or a number spread over the values, carried
// to the histogram it draws; none when removed.
TEST(GraphMacros, FunctionContoursReachItsHistogram) {
  TF2 f("contoured", "x+y", 0, 1, 0, 1);
  EXPECT_EQ(f.GetContour(), 0);
  f.SetContour(5);
  EXPECT_EQ(f.GetContour(), 5);
  TH2D* h = f.GetHistogram();
  ASSERT_EQ(h->GetContour(), 5);
  // Spread evenly from the lowest to the highest sampled value.
  EXPECT_NEAR(h->GetContourLevel(0), h->GetMinimum(), 1e-9);
  EXPECT_GT(h->GetContourLevel(4), h->GetContourLevel(0));
  const double levels[] = {0.1, 0.5, 1.5};
  f.SetContour(3, levels);
  f.SetContourLevel(1, 0.7);
  f.SetContourLevel(7, 9);  // no such level: ignored
  double back[3] = {0, 0, 0};
  EXPECT_EQ(f.GetContour(back), 3);
  EXPECT_DOUBLE_EQ(back[1], 0.7);
  EXPECT_DOUBLE_EQ(f.GetContourLevel(2), 1.5);
  h = f.GetHistogram();
  ASSERT_EQ(h->GetContour(), 3);
  EXPECT_DOUBLE_EQ(h->GetContourLevel(1), 0.7);
  f.SetContour(0);
  EXPECT_EQ(f.GetContour(), 0);
}

TEST(GraphMacros, ApplyTransformsValuesAndErrors) {
  const Double_t x[] = {1, 2}, y[] = {3, 4}, ex[] = {0, 0}, ey[] = {0.5, 1};
  TGraphErrors g(2, x, y, ex, ey);
  TF2 f("f", "x*y", 0, 10, 0, 10);
  g.Apply(&f);
  EXPECT_DOUBLE_EQ(g.GetY()[0], 3);
  EXPECT_DOUBLE_EQ(g.GetY()[1], 8);
  EXPECT_DOUBLE_EQ(g.GetErrorY(0), 0.5);
  EXPECT_DOUBLE_EQ(g.GetErrorY(1), 2);
  const Double_t eyl[] = {1, 1}, eyh[] = {2, 2};
  TGraphAsymmErrors a(2, x, y, nullptr, nullptr, eyl, eyh);
  TF2 neg("neg", "-y", 0, 10, -10, 10);
  a.Apply(&neg);
  EXPECT_DOUBLE_EQ(a.GetY()[0], -3);
  EXPECT_DOUBLE_EQ(a.GetErrorYlow(0), 2);  // the upper error went below
  EXPECT_DOUBLE_EQ(a.GetErrorYhigh(0), 1);
  TGraphBentErrors b(2, x, y, nullptr, nullptr, eyl, eyh);
  b.Apply(&neg);
  EXPECT_DOUBLE_EQ(b.GetY()[1], -4);
  EXPECT_DOUBLE_EQ(b.GetErrorYlow(1), 2);
  EXPECT_DOUBLE_EQ(b.GetErrorYhigh(1), 1);
}

TEST(GraphMacros, MeanRmsAndArea) {
  const Double_t x[] = {0, 2, 2, 0}, y[] = {0, 0, 1, 1};
  TGraph square(4, x, y);
  EXPECT_DOUBLE_EQ(square.GetMean(1), 1);
  EXPECT_DOUBLE_EQ(square.GetMean(2), 0.5);
  EXPECT_DOUBLE_EQ(square.GetRMS(1), 1);
  EXPECT_DOUBLE_EQ(square.GetRMS(2), 0.5);
  EXPECT_DOUBLE_EQ(square.Integral(), 2);
  EXPECT_DOUBLE_EQ(square.Integral(0, 2), 1);  // the triangle of the first three points
  EXPECT_EQ(square.GetMean(3), 0);
}

}  // namespace
