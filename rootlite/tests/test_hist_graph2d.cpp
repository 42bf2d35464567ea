// TGraph2D and TGraph2DErrors: the Delaunay interpolation (exact on planes, fZout outside the
// hull), the histogram it fills, projections, TF2 fits, files, and what painting puts where.
#include <gtest/gtest.h>

#include <cairo.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "TCanvas.h"
#include "TF2.h"
#include "TFile.h"
#include "TFitResult.h"
#include "TFitResultPtr.h"
#include "TGraph2DErrors.h"
#include "TH2.h"
#include "TList.h"
#include "TROOT.h"
#include "TStyle.h"

namespace fs = std::filesystem;

namespace {

double Plane(double x, double y) { return 2 * x - 3 * y + 1; }

// Points scattered over [-2, 2] x [-1, 3], z on the plane.
std::unique_ptr<TGraph2D> PlaneGraph(int n, unsigned seed) {
  auto g = std::make_unique<TGraph2D>();
  std::mt19937 rng(seed);
  std::uniform_real_distribution<double> ux(-2, 2), uy(-1, 3);
  for (int i = 0; i < n; ++i) {
    const double x = ux(rng), y = uy(rng);
    g->SetPoint(i, x, y, Plane(x, y));
  }
  // The corners, so that the hull is the whole rectangle.
  const double corners[4][2] = {{-2, -1}, {2, -1}, {2, 3}, {-2, 3}};
  for (const auto& c : corners) g->SetPoint(g->GetN(), c[0], c[1], Plane(c[0], c[1]));
  return g;
}

TEST(Graph2D, InterpolationIsExactOnAPlaneAndFZoutOutsideTheHull) {
  auto g = PlaneGraph(200, 3);
  struct Case {
    double x, y;
    bool inside;
  } cases[] = {{0, 0, true}, {1.5, 2.5, true}, {-1.99, -0.99, true}, {0.3, 1.7, true}, {2, 3, true},
               {2.5, 0, false}, {0, -1.5, false}, {-3, 4, false}};
  g->SetMarginBinsContent(-7);
  for (const Case& c : cases) {
    const double z = g->Interpolate(c.x, c.y);
    if (c.inside) EXPECT_NEAR(z, Plane(c.x, c.y), 1e-9) << c.x << " " << c.y;
    else EXPECT_EQ(z, -7) << c.x << " " << c.y;
  }
  // The histogram: fNpx x fNpy cells over the points' range with 10 % margins; the cells
  // whose centre lies inside the hull hold the plane's value there.
  g->SetNpx(20);
  g->SetNpy(10);
  TH2D* h = g->GetHistogram();
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(h->GetNbinsX(), 20);
  EXPECT_EQ(h->GetNbinsY(), 10);
  EXPECT_NEAR(h->GetXaxis()->GetXmin(), -2.4, 1e-9);
  EXPECT_NEAR(h->GetYaxis()->GetXmax(), 3.4, 1e-9);
  int inside = 0;
  for (int i = 1; i <= 20; ++i)
    for (int j = 1; j <= 10; ++j) {
      const double x = h->GetXaxis()->GetBinCenter(i), y = h->GetYaxis()->GetBinCenter(j);
      const bool in = x >= -2 && x <= 2 && y >= -1 && y <= 3;
      inside += in;
      EXPECT_NEAR(h->GetBinContent(i, j), in ? Plane(x, y) : -7, 1e-9) << i << " " << j;
    }
  EXPECT_GT(inside, 100);
  // Fewer than three points, or all on a line: nothing to interpolate on.
  TGraph2D line;
  for (int i = 0; i < 5; ++i) line.SetPoint(i, i, 2 * i, 1);
  EXPECT_EQ(line.Interpolate(2, 4), 0);
}

TEST(Graph2D, ProjectionsSumTheValuesOfThePoints) {
  const double x[] = {0.5, 1.5, 1.5, 3.5}, y[] = {0.5, 0.5, 2.5, 3.5}, z[] = {1, 2, 4, 8};
  TGraph2D g(4, x, y, z);
  g.SetNpx(4);
  g.SetNpy(4);
  std::unique_ptr<TH1> px(g.Project("x")), pxy(g.Project("xy"));
  ASSERT_TRUE(px && pxy);
  EXPECT_EQ(px->GetDimension(), 1);
  EXPECT_DOUBLE_EQ(px->Integral(), 15);
  EXPECT_DOUBLE_EQ(px->GetBinContent(px->FindBin(1.5)), 6);
  EXPECT_EQ(pxy->GetDimension(), 2);
  EXPECT_DOUBLE_EQ(pxy->GetBinContent(pxy->FindBin(3.5, 3.5)), 8);
  testing::internal::CaptureStderr();
  EXPECT_EQ(g.Project("z"), nullptr);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("Error in <TGraph2D::Project>"), std::string::npos);
}

TEST(Graph2D, FitsAPlaneWithTheZErrors) {
  TGraph2DErrors g;
  std::mt19937 rng(11);
  std::normal_distribution<double> noise(0, 0.2);
  std::uniform_real_distribution<double> u(-3, 3);
  for (int i = 0; i < 300; ++i) {
    const double x = u(rng), y = u(rng);
    g.SetPoint(i, x, y, Plane(x, y) + noise(rng));
    g.SetPointError(i, 0, 0, 0.2);
  }
  TF2 f("plane", "[0]*x+[1]*y+[2]", -3, 3, -3, 3);
  f.SetParameters(1, 1, 0);
  TFitResultPtr r = g.Fit(&f, "SQ");
  ASSERT_EQ(int(r), 0);
  EXPECT_NEAR(r->Parameter(0), 2, 3 * r->ParError(0));
  EXPECT_NEAR(r->Parameter(1), -3, 3 * r->ParError(1));
  EXPECT_NEAR(r->Parameter(2), 1, 3 * r->ParError(2));
  // Errors of 0.2 on 300 points over +-3: the slope's error is about 0.2 / sqrt(300 * 3).
  EXPECT_NEAR(r->ParError(0), 0.2 / std::sqrt(300 * 3.0), 0.003);
  EXPECT_NEAR(r->Chi2() / r->Ndf(), 1, 0.25);
  EXPECT_NE(g.GetListOfFunctions()->FindObject("plane"), nullptr);
  testing::internal::CaptureStderr();
  EXPECT_NE(int(g.Fit(static_cast<TF2*>(nullptr))), 0);
  testing::internal::GetCapturedStderr();
}

TEST(Graph2D, RoundTripsThroughAFile) {
  const fs::path path = fs::temp_directory_path() / ("rootlite-graph2d-" + std::to_string(getpid()) + ".root");
  {
    TGraph2DErrors g(3);
    g.SetName("g2");
    g.SetTitle("points;x;y;z");
    for (int i = 0; i < 3; ++i) {
      g.SetPoint(i, i, 2 * i, 3 * i + 0.5);
      g.SetPointError(i, 0.1, 0.2, 0.3 * i);
    }
    g.SetNpx(17);
    g.SetMarginBinsContent(-1);
    TFile f(path.c_str(), "RECREATE");
    g.Write();
    f.Close();
  }
  {
    TFile f(path.c_str());
    auto* g = f.Get<TGraph2DErrors>("g2");
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->GetN(), 3);
    EXPECT_DOUBLE_EQ(g->GetZ()[2], 6.5);
    EXPECT_DOUBLE_EQ(g->GetEZ()[2], 0.6);
    EXPECT_EQ(g->GetNpx(), 17);
    EXPECT_STREQ(g->GetTitle(), "points;x;y;z");
    delete g;
  }
  fs::remove(path);
}

// A graph put in a file's directory is written with it; one deleted first leaves the list, one
// on the stack is let go when the file closes.
TEST(Graph2D, SetDirectoryListsTheGraphInTheDirectory) {
  const fs::path path = fs::temp_directory_path() / ("rootlite-graph2d-dir-" + std::to_string(getpid()) + ".root");
  {
    TFile f(path.c_str(), "RECREATE");
    auto make = [](const char* name) {
      auto* g = new TGraph2D(3);
      g->SetName(name);
      for (int i = 0; i < 3; ++i) g->SetPoint(i, i, i * i, 1 + i);
      return g;
    };
    TGraph2D* kept = make("kept");
    EXPECT_EQ(kept->GetDirectory(), nullptr);
    kept->SetDirectory(gDirectory);
    EXPECT_EQ(kept->GetDirectory(), &f);
    EXPECT_EQ(f.GetList()->FindObject("kept"), kept);
    TGraph2D* gone = make("gone");
    gone->SetDirectory(&f);
    delete gone;
    EXPECT_EQ(f.GetList()->FindObject("gone"), nullptr);
    TGraph2D onStack(2);
    onStack.SetName("stack");
    onStack.SetDirectory(&f);
    f.Write();
    f.Close();
    EXPECT_EQ(onStack.GetDirectory(), nullptr);
  }
  TFile f(path.c_str());
  auto* g = f.Get<TGraph2D>("kept");
  ASSERT_NE(g, nullptr);
  EXPECT_DOUBLE_EQ(g->GetZ()[2], 3);
  EXPECT_EQ(f.Get<TGraph2D>("gone"), nullptr);
  delete g;
  f.Close();
  fs::remove(path);
}

// Pixels of a saved PNG that match.
int Count(const fs::path& png, bool (*match)(int, int, int)) {
  cairo_surface_t* s = cairo_image_surface_create_from_png(png.c_str());
  int n = 0;
  const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  for (int y = 0; y < h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s));
    for (int x = 0; x < w; ++x) n += match(int(row[x] >> 16 & 255), int(row[x] >> 8 & 255), int(row[x] & 255));
  }
  cairo_surface_destroy(s);
  return n;
}

bool Coloured(int r, int g, int b) { return std::max({r, g, b}) - std::min({r, g, b}) > 60; }
bool Red(int r, int g, int b) { return r > 180 && g < 90 && b < 90; }

TEST(Graph2D, PaintsPointsInThreeDimensionsAndTheInterpolatedHistogram) {
  const fs::path dir = fs::path(ROOTLITE_BINARY_DIR) / "graph2d";
  fs::create_directories(dir);
  auto g = PlaneGraph(300, 5);
  g->SetMarkerStyle(20);
  g->SetMarkerColor(kRed);
  struct Case {
    const char* option;
    bool (*ink)(int, int, int);
    int min;
  } cases[] = {{"p", Red, 300}, {"pcol", Coloured, 300}, {"colz", Coloured, 20000}, {"surf1", Coloured, 20000}};
  for (const Case& c : cases) {
    TCanvas canvas("c_g2", "", 500, 400);
    g->Draw(c.option);
    const fs::path png = dir / (std::string(c.option) + ".png");
    testing::internal::CaptureStderr();
    canvas.SaveAs(png.c_str());
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err.find("not drawn"), std::string::npos) << c.option << err;
    EXPECT_GT(Count(png, c.ink), c.min) << c.option;
    // The graph is the test's; what painting added (the title) the canvas deletes.
    canvas.GetListOfPrimitives()->Remove(g.get());
  }
  // Over a surface with "same", the points go into the surface's view: red markers on it.
  TF2 f("plane2", "2*x-3*y+1", -2, 2, -1, 3);
  TCanvas canvas("c_g2s", "", 500, 400);
  f.Draw("surf1");
  g->Draw("p same");
  const fs::path png = dir / "surf-points.png";
  testing::internal::CaptureStderr();
  canvas.SaveAs(png.c_str());
  testing::internal::GetCapturedStderr();
  EXPECT_GT(Count(png, Red), 300);
  canvas.GetListOfPrimitives()->Remove(g.get());
  canvas.GetListOfPrimitives()->Remove(&f);
}

}  // namespace
