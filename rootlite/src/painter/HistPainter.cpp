// Histograms as THistPainter draws them: the frame range, the "hist" steps, error bars,
// colz cells with the palette, and the lines of the automatic statistics box.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "TAxis.h"
#include "TF1.h"
#include "TH1.h"
#include "TH2.h"
#include "TList.h"
#include "TMath.h"
#include "TPad.h"
#include "TPaveStats.h"
#include "TStyle.h"
#include "painter/HistOptions.h"
#include "painter/PadPainter.h"

namespace rootlite {
namespace paint {

TString DrawOption(const char* option, bool* same) {
  TString opt = option ? option : "";
  opt.ToLower();
  bool s = opt.Contains("same");
  opt.ReplaceAll("same", "");
  opt.ReplaceAll(" ", "");
  if (same) *same = s;
  return opt;
}

bool DrawsColz(const TH1& h, const TString& option) {
  return h.GetDimension() == 2 && option.Contains("col");
}

bool DrawsErrors(const TH1& h, const TString& option) {
  if (h.GetDimension() != 1) return false;
  if (option.Contains("e")) return true;
  // A histogram with errors (Sumw2) is drawn with error bars unless "hist" or another
  // representation is asked for.
  return option.Length() == 0 && h.GetSumw2N() > 0;
}

HistRange ComputeHistRange(const TH1& h, const TString& option, bool logx, bool logy) {
  HistRange r;
  const TAxis* xa = h.GetXaxis();
  const TAxis* ya = h.GetYaxis();
  int first = xa->GetFirst(), last = xa->GetLast();
  r.xmin = xa->GetBinLowEdge(first);
  r.xmax = xa->GetBinUpEdge(last);
  if (logx && r.xmin <= 0) {
    // A log axis starts at the first bin edge above zero, else at 1e-4 of its end.
    for (int i = first; i <= last && r.xmin <= 0; ++i)
      if (xa->GetBinUpEdge(i) > 0) r.xmin = xa->GetBinUpEdge(i);
    if (r.xmin <= 0 || r.xmin >= r.xmax) r.xmin = r.xmax > 0 ? 1e-4 * r.xmax : 1e-4;
    if (r.xmax <= r.xmin) r.xmax = 10 * r.xmin;
  }
  if (h.GetDimension() == 2) {
    r.ymin = ya->GetBinLowEdge(ya->GetFirst());
    r.ymax = ya->GetBinUpEdge(ya->GetLast());
    if (logy && r.ymin <= 0) r.ymin = r.ymax > 0 ? 1e-4 * r.ymax : 1e-4;
    if (logy && r.ymax <= r.ymin) r.ymax = 10 * r.ymin;
    return r;
  }
  const bool errors = DrawsErrors(h, option);
  // On a log scale only positive contents count for the minimum (THistPainter::PaintInit).
  double ymin = 1e300, ymax = -1e300;
  auto low = [&](double v) {
    if (!logy || v > 0) ymin = std::min(ymin, v);
  };
  for (int i = first; i <= last; ++i) {
    double c = h.GetBinContent(i);
    low(c);
    ymax = std::max(ymax, c);
    if (errors) {
      double e = h.GetBinError(i);
      low(c - e);
      ymax = std::max(ymax, c + e);
    }
  }
  if (first > last) ymin = 0, ymax = 1;
  if (ymin > ymax) ymin = ymax;  // no positive content on a log scale
  const bool minimum = h.GetMinimumStored() != -1111;
  const bool maximum = h.GetMaximumStored() != -1111;
  if (logy) {
    if (ymin <= 0) ymin = ymax >= 1 ? std::max(0.5, ymax * 1e-10) : 0.001 * ymax;
    if (maximum) ymax = h.GetMaximumStored();
    if (minimum && h.GetMinimumStored() > 0) ymin = h.GetMinimumStored();
    if (ymax <= 0) ymax = 1;
    if (ymin <= 0 || ymin >= ymax) ymin = 0.001 * ymax;
    // Half a factor below the minimum and a little under twice the maximum above it.
    if (!minimum) ymin *= 0.5;
    if (!maximum) ymax *= 2 * (0.9 / 0.95);
    r.ymin = ymin;
    r.ymax = ymax;
    return r;
  }
  if (minimum) ymin = h.GetMinimumStored();
  if (maximum) ymax = h.GetMaximumStored();
  if (ymin == ymax && !minimum && !maximum) {
    // A flat histogram: ROOT opens the range around the value.
    if (ymin == 0) {
      ymax = 1;
    } else {
      double d = std::fabs(ymin);
      ymin -= d;
      ymax += d;
    }
  }
  const double margin = gStyle->GetHistTopMargin();
  if (!minimum) {
    // Zero suppression: a positive histogram starts at zero unless the margin below its
    // minimum would stay above zero.
    if (gStyle->GetHistMinimumZero()) {
      if (ymin >= 0) ymin = 0;
      else ymin -= margin * (ymax - ymin);
    } else {
      double dymin = margin * (ymax - ymin);
      if (ymin >= 0 && ymin - dymin <= 0) ymin = 0;
      else ymin -= dymin;
    }
  }
  if (!maximum) ymax += margin * (ymax - ymin);
  if (ymax <= ymin) ymax = ymin + 1;
  r.ymin = ymin;
  r.ymax = ymax;
  return r;
}

// ---------------------------------------------------------------- statistics box lines

namespace {

std::string Format(const char* fmt, double v) {
  char buf[128];
  std::snprintf(buf, sizeof buf, fmt, v);
  return buf;
}

// "%s = %6.3g"-style line with a value format taken from the stats box.
std::string StatLine(const char* label, const char* equals, const char* statFormat, double v) {
  std::string fmt = std::string(label) + equals + "%" + statFormat;
  return Format(fmt.c_str(), v);
}

std::string EntriesLine(double entries) {
  char buf[128];
  if (entries < 1e7)
    std::snprintf(buf, sizeof buf, "Entries = %-7d", static_cast<int>(entries + 0.5));
  else
    std::snprintf(buf, sizeof buf, "Entries = %14.7g", static_cast<float>(entries));
  return buf;
}

struct StatFlags {
  int name, entries, mean, rms, under, over, integral, skew, kurt;
  explicit StatFlags(int o)
      : name(o % 10), entries(o / 10 % 10), mean(o / 100 % 10), rms(o / 1000 % 10),
        under(o / 10000 % 10), over(o / 100000 % 10), integral(o / 1000000 % 10),
        skew(o / 10000000 % 10), kurt(o / 100000000 % 10) {}
};

}  // namespace

namespace {

// The first function of a histogram's list: the one its statistics box reports.
const TF1* FitOf(const TH1& h) {
  if (TList* funcs = h.GetListOfFunctions())
    for (TObject* obj : *funcs)
      if (const TF1* f = dynamic_cast<const TF1*>(obj)) return f;
  return nullptr;
}

// OptFit as THistPainter reads it: pcev digits, 1 standing for 111.
struct FitFlags {
  int values, errors, chi2, prob;
  explicit FitFlags(int o) {
    if (o == 1) o = 111;
    values = o % 10;
    errors = o / 10 % 10;
    chi2 = o / 100 % 10;
    prob = o / 1000 % 10;
  }
};

// TMath::Prob: the probability of a chi-square at least as large, for ndf degrees of freedom.
double ChisquareProbability(double chi2, int ndf) { return TMath::Prob(chi2, ndf); }

// THistPainter::GetBestFormat: the format of an error that shows as many decimals as its
// value printed with `f`.
std::string BestErrorFormat(double v, double e, const char* f) {
  char buf[64];
  std::snprintf(buf, sizeof buf, (std::string("%") + f).c_str(), v);
  const std::string tv = buf;
  const size_t ie = tv.find('e'), iE = tv.find('E'), id = tv.find('.');
  auto decimals = [&](size_t at) { return std::to_string(at - id - 1); };
  if (ie != std::string::npos || iE != std::string::npos) {
    const bool positive = tv.find('+') != std::string::npos;
    if (positive && e < 1) return "%.1f";
    if (id == std::string::npos) return "%.1f";
    return ie != std::string::npos ? "%." + decimals(ie) + "e" : "%." + decimals(iE) + "E";
  }
  if (id == std::string::npos) return "%.1f";
  return "%." + std::to_string(tv.size() - id - 1) + "f";
}

int FitLineCount(const TH1& h, int optFit) {
  const TF1* fit = FitOf(h);
  if (!fit || optFit == 0) return 0;
  FitFlags f(optFit);
  return (f.chi2 != 0) + (f.prob != 0) + ((f.values || f.errors) ? fit->GetNpar() : 0);
}

}  // namespace

int StatsLineCount(const TH1& h, int optStat, int optFit) {
  return StatsLineCount(h, optStat) + FitLineCount(h, optFit);
}

int StatsLineCount(const TH1& h, int optStat) {
  StatFlags f(optStat);
  int n = (f.name != 0) + (f.entries != 0) + (f.integral != 0);
  int per = h.GetDimension() == 2 ? 2 : 1;
  n += per * ((f.mean != 0) + (f.rms != 0) + (f.skew != 0) + (f.kurt != 0));
  if (h.GetDimension() == 2)
    n += (f.under || f.over) ? 3 : 0;
  else
    n += (f.under != 0) + (f.over != 0);
  return n;
}

// The fit lines of a statistics box: chi2 / ndf, probability, parameters with their errors
// (THistPainter::PaintStat).
void AppendFitLines(const TPaveStats& stats, const TF1& fit, std::vector<std::string>* out) {
  std::vector<std::string>& lines = *out;
  if (stats.GetOptFit() != 0) {
    FitFlags ff(stats.GetOptFit());
    const std::string fitFormat = std::string("%") + stats.GetFitFormat();
    char buf[160];
    if (ff.chi2) {
      std::snprintf(buf, sizeof buf, ("#chi^{2} / ndf = " + fitFormat + " / %d").c_str(), fit.GetChisquare(),
                    fit.GetNDF());
      lines.push_back(buf);
    }
    if (ff.prob) {
      std::snprintf(buf, sizeof buf, ("Prob  = " + fitFormat).c_str(),
                    ChisquareProbability(fit.GetChisquare(), fit.GetNDF()));
      lines.push_back(buf);
    }
    if (ff.values || ff.errors) {
      for (int i = 0; i < fit.GetNpar(); ++i) {
        double low = 0, high = 0;
        fit.GetParLimits(i, low, high);
        // A parameter fixed by equal limits is left out unless values are asked with 2.
        if (ff.values < 2 && low * high != 0 && low >= high) continue;
        char name[64];
        std::snprintf(name, sizeof name, "%-8s = ", fit.GetParName(i));
        if (ff.errors) {
          const std::string ef = BestErrorFormat(fit.GetParameter(i), fit.GetParError(i), stats.GetFitFormat());
          std::snprintf(buf, sizeof buf, (std::string(name) + fitFormat + " #pm " + ef + " ").c_str(),
                        fit.GetParameter(i), static_cast<float>(fit.GetParError(i)));
        } else {
          std::snprintf(buf, sizeof buf, (std::string(name) + fitFormat + " ").c_str(),
                        static_cast<float>(fit.GetParameter(i)));
        }
        lines.push_back(buf);
      }
    }
  }
}

int FitLineCount(const TF1& fit, int optFit) {
  if (optFit == 0) return 0;
  FitFlags f(optFit);
  return (f.chi2 != 0) + (f.prob != 0) + ((f.values || f.errors) ? fit.GetNpar() : 0);
}

void FillFitLines(TPaveStats& stats, const TF1& fit) {
  stats.Clear();
  std::vector<std::string> lines;
  AppendFitLines(stats, fit, &lines);
  for (const std::string& l : lines) stats.AddText(l.c_str());
}

void FillStatsLines(TPaveStats& stats, const TH1& h) {
  stats.Clear();
  StatFlags f(stats.GetOptStat());
  const char* sf = stats.GetStatFormat();
  std::vector<std::string> lines;
  if (f.name) lines.push_back(h.GetName());
  if (f.entries) lines.push_back(EntriesLine(h.GetEntries()));
  if (h.GetDimension() != 2) {
    if (f.mean == 1) lines.push_back(StatLine("Mean", "  = ", sf, h.GetMean(1)));
    if (f.mean == 2) {
      std::string fmt = std::string("Mean  = %") + sf + " #pm %" + sf;
      char buf[160];
      std::snprintf(buf, sizeof buf, fmt.c_str(), h.GetMean(1), h.GetMeanError(1));
      lines.push_back(buf);
    }
    if (f.rms == 1) lines.push_back(StatLine("Std Dev", "   = ", sf, h.GetStdDev(1)));
    if (f.rms == 2) {
      std::string fmt = std::string("Std Dev   = %") + sf + " #pm %" + sf;
      char buf[160];
      std::snprintf(buf, sizeof buf, fmt.c_str(), h.GetStdDev(1), h.GetStdDevError(1));
      lines.push_back(buf);
    }
    if (f.under) lines.push_back(StatLine("Underflow", " = ", sf, h.GetBinContent(0)));
    if (f.over)
      lines.push_back(StatLine("Overflow", "  = ", sf, h.GetBinContent(h.GetXaxis()->GetLast() + 1)));
    if (f.integral) lines.push_back(StatLine("Integral", " = ", sf, h.Integral()));
    if (f.skew) lines.push_back(StatLine("Skewness", " = ", sf, h.GetSkewness(1)));
    if (f.kurt) lines.push_back(StatLine("Kurtosis", " = ", sf, h.GetKurtosis(1)));
  } else {
    if (f.mean) {
      lines.push_back(StatLine("Mean x", " = ", sf, h.GetMean(1)));
      lines.push_back(StatLine("Mean y", " = ", sf, h.GetMean(2)));
    }
    if (f.rms) {
      lines.push_back(StatLine("Std Dev x", " = ", sf, h.GetStdDev(1)));
      lines.push_back(StatLine("Std Dev y", " = ", sf, h.GetStdDev(2)));
    }
    if (f.integral) lines.push_back(StatLine("Integral", " = ", sf, h.Integral()));
    if (f.skew) {
      lines.push_back(StatLine("Skewness x", " = ", sf, h.GetSkewness(1)));
      lines.push_back(StatLine("Skewness y", " = ", sf, h.GetSkewness(2)));
    }
    if (f.kurt) {
      lines.push_back(StatLine("Kurtosis x", " = ", sf, h.GetKurtosis(1)));
      lines.push_back(StatLine("Kurtosis y", " = ", sf, h.GetKurtosis(2)));
    }
    if (f.under || f.over) {
      // Contents of the nine regions around the drawn range, laid out as on the plot.
      const TH2& h2 = static_cast<const TH2&>(h);
      const TAxis* xa = h.GetXaxis();
      const TAxis* ya = h.GetYaxis();
      int cx = xa->GetNbins() + 1, cy = ya->GetNbins() + 1;
      int fx = std::max(1, xa->GetFirst()), fy = std::max(1, ya->GetFirst());
      int lx = std::min(xa->GetLast(), xa->GetNbins()), ly = std::min(ya->GetLast(), ya->GetNbins());
      double u[9] = {h2.Integral(0, fx - 1, ly + 1, cy),  h2.Integral(fx, lx, ly + 1, cy),
                     h2.Integral(lx + 1, cx, ly + 1, cy), h2.Integral(0, fx - 1, fy, ly),
                     h2.Integral(fx, lx, fy, ly),         h2.Integral(lx + 1, cx, fy, ly),
                     h2.Integral(0, fx - 1, 0, fy - 1),   h2.Integral(fx, lx, 0, fy - 1),
                     h2.Integral(lx + 1, cx, 0, fy - 1)};
      for (int row = 0; row < 3; ++row) {
        char buf[160];
        if (row == 1 && h.GetEntries() >= 1e7)
          std::snprintf(buf, sizeof buf, " %5.2e|%5.2e|%5.2e\n", u[3], u[4], u[5]);
        else
          std::snprintf(buf, sizeof buf, " %7d|%7d|%7d\n", static_cast<int>(u[3 * row]),
                        static_cast<int>(u[3 * row + 1]), static_cast<int>(u[3 * row + 2]));
        lines.push_back(buf);
      }
    }
  }
  // The fit: chi2 / ndf, probability, parameters with their errors (THistPainter::PaintStat).
  if (const TF1* fit = FitOf(h)) AppendFitLines(stats, *fit, &lines);
  for (const std::string& l : lines) stats.AddText(l.c_str());
}

// ---------------------------------------------------------------- drawing

namespace {

// Error bars of "E": the vertical bar with a gap around the marker, the horizontal bar
// over ErrorX of the bin width, end caps of EndErrorSize pixels for "e1".
void PaintErrors(PadPainter& p, TH1& h, const TString& opt) {
  const TAxis* xa = h.GetXaxis();
  LineAttr line = LineOf(h);
  MarkerAttr marker = MarkerOf(h);
  const bool caps = opt.Contains("e1");
  const bool empties = opt.Contains("e0");
  const double errorX = gStyle->GetErrorX();
  const double endSize = gStyle->GetEndErrorSize();
  // Half the marker size in pixels (the bar stops at the marker's edge).
  double half = 0;
  if (marker.style != 1 && marker.style != 6 && marker.style != 7) half = 4 * marker.size;
  std::vector<Point> markers;
  p.ClipToFrame();
  for (int i = xa->GetFirst(); i <= xa->GetLast(); ++i) {
    double y = h.GetBinContent(i), e = h.GetBinError(i);
    if (!empties && y == 0 && e == 0) continue;
    double xc = p.Ux(xa->GetBinCenter(i));
    double yc = p.Uy(y);
    double ylo = p.Uy(y - e), yhi = p.Uy(y + e);
    if (yc + half < ylo) p.Dev().Line(xc, ylo, xc, yc + half, line);
    if (yc - half > yhi) p.Dev().Line(xc, yc - half, xc, yhi, line);
    if (caps && endSize > 0 && e > 0) {
      p.Dev().Line(xc - endSize, ylo, xc + endSize, ylo, line);
      p.Dev().Line(xc - endSize, yhi, xc + endSize, yhi, line);
    }
    if (errorX > 0) {
      double dx = errorX * xa->GetBinWidth(i);
      double xl = p.Ux(xa->GetBinCenter(i) - dx), xr = p.Ux(xa->GetBinCenter(i) + dx);
      if (xl < xc - half) p.Dev().Line(xl, yc, xc - half, yc, line);
      if (xr > xc + half) p.Dev().Line(xc + half, yc, xr, yc, line);
    }
    if (yc >= p.FrameTop() - 0.5 && yc <= p.FrameBottom() + 0.5) markers.push_back({xc, yc});
  }
  p.ClipToPad();
  p.Dev().Markers(markers, marker);
}

// The "hist" outline: steps at the bin contents, closed down to the baseline at both ends.
void PaintSteps(PadPainter& p, TH1& h) {
  const TAxis* xa = h.GetXaxis();
  int first = xa->GetFirst(), last = xa->GetLast();
  if (first > last) return;
  // The baseline in pixels: zero within the frame, the frame's bottom on a log scale.
  double ymin = p.Pad().GetUymin(), ymax = p.Pad().GetUymax();
  double base = p.Pad().GetLogy() ? p.Py(ymin) : p.Py(std::min(std::max(0.0, ymin), ymax));
  std::vector<Point> pts;
  pts.push_back({p.Ux(xa->GetBinLowEdge(first)), base});
  for (int i = first; i <= last; ++i) {
    double y = p.Uy(h.GetBinContent(i));
    pts.push_back({p.Ux(xa->GetBinLowEdge(i)), y});
    pts.push_back({p.Ux(xa->GetBinUpEdge(i)), y});
  }
  pts.push_back({p.Ux(xa->GetBinUpEdge(last)), base});
  p.ClipToFrame();
  FillAttr fill = FillOf(h);
  // A fill of colour 0 leaves the histogram hollow, so overlays do not hide each other.
  if (fill.style != 0 && fill.color != 0) p.Dev().Polygon(pts, fill, nullptr);
  p.Dev().Polyline(pts, LineOf(h));
  p.ClipToPad();
}

// "L" and "C": a polyline or a smooth curve through the bin contents at the bin centres.
void PaintLineOrCurve(PadPainter& p, TH1& h, bool curve) {
  const TAxis* xa = h.GetXaxis();
  std::vector<Point> pts;
  for (int i = xa->GetFirst(); i <= xa->GetLast(); ++i)
    pts.push_back({p.Ux(xa->GetBinCenter(i)), p.Uy(h.GetBinContent(i))});
  if (pts.empty()) return;
  p.ClipToFrame();
  p.Dev().Polyline(curve ? SmoothCurve(pts) : pts, LineOf(h));
  p.ClipToPad();
}

// "TEXT": each non-empty cell's content in the style's paint-text format, centred in the cell
// in the histogram's marker colour, text size of 0.02 times the marker size (THistPainter's
// PaintText).
void PaintCellText(PadPainter& p, TH1& h, const CellCuts& cuts) {
  const TAxis* xa = h.GetXaxis();
  const TAxis* ya = h.GetYaxis();
  TextAttr text;
  text.font = gStyle->GetTextFont();
  text.size = p.TextPixels(text.font, 0.02 * h.GetMarkerSize());
  text.color = h.GetMarkerColor();
  text.align = 22;
  std::string format = std::string("%") + gStyle->GetPaintTextFormat();
  p.ClipToFrame();
  for (int iy = ya->GetFirst(); iy <= ya->GetLast(); ++iy) {
    for (int ix = xa->GetFirst(); ix <= xa->GetLast(); ++ix) {
      const double z = h.GetBinContent(h.GetBin(ix, iy));
      if (z == 0) continue;
      if (!cuts.Accepts(xa->GetBinCenter(ix), ya->GetBinCenter(iy))) continue;
      char buf[64];
      std::snprintf(buf, sizeof buf, format.c_str(), z);
      std::string label;
      for (const char* c = buf; *c; ++c) {
        if (*c == '-')
          label += "\u2212";
        else
          label += *c;
      }
      p.Dev().Text(p.Ux(xa->GetBinCenter(ix)), p.Uy(ya->GetBinCenter(iy)), label, text);
    }
  }
  p.ClipToPad();
}

// The position of z within the range, 0..1 (along log10 on a log scale).
double ZFraction(double z, const ZRange& zr) {
  if (zr.log) return (std::log10(z) - std::log10(zr.zmin)) / (std::log10(zr.zmax) - std::log10(zr.zmin));
  return (z - zr.zmin) / (zr.zmax - zr.zmin);
}

}  // namespace

int PaletteColorOf(double z, const ZRange& zr) {
  int ncolors = gStyle->GetNumberOfColors();
  if (ncolors <= 0) return 1;
  int level = static_cast<int>(0.01 + ZFraction(z, zr) * zr.ncontours);
  int color = static_cast<int>((level + 0.99) * static_cast<double>(ncolors) / zr.ncontours);
  color = std::max(0, std::min(color, ncolors - 1));
  return gStyle->GetColorPalette(color);
}

namespace {

void PaintColz(PadPainter& p, TH1& h, bool palette, const CellCuts& cuts) {
  ZRange zr = ComputeZRange(h, p.Pad().GetLogz() != 0);
  const TAxis* xa = h.GetXaxis();
  const TAxis* ya = h.GetYaxis();
  p.ClipToFrame();
  for (int iy = ya->GetFirst(); iy <= ya->GetLast(); ++iy) {
    for (int ix = xa->GetFirst(); ix <= xa->GetLast(); ++ix) {
      double z = h.GetBinContent(h.GetBin(ix, iy));
      // Empty cells are left unpainted; cells below the range too.
      if (z == 0 && zr.zmin >= 0) continue;
      if (z < zr.zmin || (zr.log && z <= 0)) continue;
      if (!cuts.Accepts(xa->GetBinCenter(ix), ya->GetBinCenter(iy))) continue;
      if (z > zr.zmax) z = zr.zmax;
      FillAttr fill{PaletteColorOf(z, zr), 1001};
      p.Dev().Box(p.Ux(xa->GetBinLowEdge(ix)), p.Uy(ya->GetBinUpEdge(iy)),
                  p.Ux(xa->GetBinUpEdge(ix)), p.Uy(ya->GetBinLowEdge(iy)), fill, nullptr);
    }
  }
  p.ClipToPad();
  if (palette) PaintZPalette(p, h, zr);
}

}  // namespace

void PaintZPalette(PadPainter& p, TH1& h, const ZRange& zr) {
  // The palette: where a stored TPaletteAxis puts it, else right of the frame from 0.5% to 5%
  // of the pad width, cut at the pad edge.
  TPad& pad = p.Pad();
  double xr = 0.05 * (pad.GetX2() - pad.GetX1());
  double x1 = pad.GetUxmax() + 0.1 * xr, x2 = pad.GetUxmax() + xr;
  if (x2 > pad.GetX2()) x2 = pad.GetX2() - 0.01 * xr;
  double px1 = p.Px(x1), px2 = p.Px(x2), ptop = p.FrameTop(), pbottom = p.FrameBottom();
  if (TList* funcs = h.GetListOfFunctions()) {
    for (TObject* obj : *funcs) {
      double u1, v1, u2, v2;
      if (!PaletteBoxOf(obj, &u1, &v1, &u2, &v2)) continue;
      px1 = p.NdcPx(u1);
      px2 = p.NdcPx(u2);
      ptop = p.NdcPy(v2);
      pbottom = p.NdcPy(v1);
      break;
    }
  }
  for (int i = 0; i < zr.ncontours; ++i) {
    // Equal steps of the palette's height: of z, or of log10(z) on a log scale.
    const double f1 = static_cast<double>(i) / zr.ncontours, f2 = static_cast<double>(i + 1) / zr.ncontours;
    const double w1 = zr.log ? zr.zmin * std::pow(zr.zmax / zr.zmin, f1) : zr.zmin + f1 * (zr.zmax - zr.zmin);
    double y1 = pbottom - f1 * (pbottom - ptop);
    double y2 = pbottom - f2 * (pbottom - ptop);
    FillAttr fill{PaletteColorOf(w1, zr), 1001};
    p.Dev().Box(px1, y2, px2, y1, fill, nullptr);
  }
  PaintPaletteAxis(p, *h.GetZaxis(), px2, pbottom, ptop, zr.zmin, zr.zmax, zr.log);
}

ZRange ComputeZRange(TH1& h, bool logz) {
  ZRange zr;
  const TAxis* xa = h.GetXaxis();
  const TAxis* ya = h.GetYaxis();
  double zmin = 1e300, zmax = -1e300;
  for (int iy = ya->GetFirst(); iy <= ya->GetLast(); ++iy)
    for (int ix = xa->GetFirst(); ix <= xa->GetLast(); ++ix) {
      double z = h.GetBinContent(h.GetBin(ix, iy));
      zmin = std::min(zmin, z);
      zmax = std::max(zmax, z);
    }
  if (zmin > zmax) zmin = 0, zmax = 1;
  if (h.GetMinimumStored() != -1111) zmin = h.GetMinimumStored();
  if (h.GetMaximumStored() != -1111) zmax = h.GetMaximumStored();
  if (logz) {
    // THistPainter::PaintInitH: a minimum at or below zero becomes min(1, zmax / 1000).
    if (zmax <= 0) zmax = 1;
    if (zmin <= 0) zmin = std::min(1.0, 0.001 * zmax);
    if (zmin >= zmax) zmin = 0.001 * zmax;
    zr.log = true;
  }
  if (zmax <= zmin) zmax = zmin + 1;
  zr.zmin = zmin;
  zr.zmax = zmax;
  int n = h.GetContour();
  if (n == 0) {
    n = gStyle->GetNumberContours();
    h.SetContour(n);
  }
  zr.ncontours = std::max(1, std::abs(n));
  return zr;
}

namespace {

// The 3-D representations of a TH2, painted in a view of their own (no 2-D frame or axes);
// false when the option asks for none.
bool Paint3D(PadPainter& p, TH1& h, const TString& opt) {
  const int lego = OptionLevel(opt, "lego"), surf = OptionLevel(opt, "surf");
  // A TH1 drawn "lego" is one row of bars along x, as THistPainter draws it in 3-D (the "e"
  // of "lego" is no error-bar option).
  if (h.GetDimension() == 1 && lego >= 0 && lego <= 3) {
    PaintLego(p, h, lego);
    return true;
  }
  if (h.GetDimension() != 2) return false;
  // Polar, cylindrical, spherical and pseudo-rapidity views are not painted: named, rather
  // than drawn in cartesian coordinates as if asked for.
  const bool otherSystem = (lego >= 0 || surf >= 0) &&
                           (opt.Contains("pol") || opt.Contains("cyl") || opt.Contains("sph") || opt.Contains("psr"));
  if (lego > 3 || surf > 3 || otherSystem) {
    p.NotDrawn(h, opt.Data());
    return true;
  }
  if (lego >= 0) PaintLego(p, h, lego);
  else if (surf >= 0) PaintSurface(p, h, surf);
  else return false;
  return true;
}

}  // namespace

void PaintHistogram(PadPainter& p, TH1& h, const char* option) {
  bool same = false;
  TString withoutCuts;
  const CellCuts cuts(option, &withoutCuts);
  TString opt = DrawOption(withoutCuts.Data(), &same);
  opt = TakePaletteColors(p.Pad(), h, opt);
  opt.ReplaceAll(" ", "");
  const bool view3d = Paint3D(p, h, opt);
  if (!same && !view3d) PaintFrameBox(p);
  if (view3d) {
    // Painted with its own box and axes.
  } else if (h.GetDimension() == 2) {
    const bool text = opt.Contains("text");
    const int cont = OptionLevel(opt, "cont");
    if (DrawsColz(h, opt)) {
      PaintColz(p, h, opt.Contains("z"), cuts);
    } else if (cont >= 0 && cont <= 4) {
      PaintContours(p, h, cont);
      if (opt.Contains("z")) PaintZPalette(p, h, ComputeZRange(h, p.Pad().GetLogz() != 0));
    } else if (opt.Contains("box")) {
      PaintBoxes(p, h);
    } else if (opt.Contains("scat")) {
      PaintScatter(p, h);
    } else if (opt.Contains("arr")) {
      PaintArrows(p, h);
    } else if (!text && !opt.Contains("axis")) {
      // Without a representation of its own, a TH2 is drawn as cells coloured by content
      // ("col", JSROOT's default; ROOT 5 and early ROOT 6 scatter random points instead);
      // representations this painter lacks are named instead of leaving an empty frame.
      static const char* const kOther[] = {"cont", "candle", "violin"};
      const char* other = nullptr;
      for (const char* o : kOther)
        if (opt.Contains(o)) other = o;
      if (other) p.NotDrawn(h, option ? option : "");
      else PaintColz(p, h, false, cuts);
    }
    if (text) PaintCellText(p, h, cuts);
    if (!cuts.Empty() && !text && !DrawsColz(h, opt) && (cont >= 0 || opt.Contains("box") || opt.Contains("scat") || opt.Contains("arr")))
      Warning("THistPainter::Paint", "graphical cuts are applied to \"col\" and \"text\" only; %s is drawn uncut",
              h.GetName());
  } else if (h.GetDimension() == 3) {
    p.NotDrawn(h);  // no 3-D representation (box, iso, lego) is painted here
  } else if (h.GetDimension() == 1 && !opt.Contains("axis")) {
    // "hist" only turns error bars off; "l" and "c" replace the steps.
    const bool curve = opt.Contains("c"), line = opt.Contains("l");
    const int errorKind = OptionLevel(opt, "e");
    if (opt.Contains("bar") || opt == "b") {
      PaintBars(p, h, opt);
    } else if (errorKind >= 2 && errorKind <= 4) {
      PaintErrorBand(p, h, opt);
    } else if (DrawsErrors(h, opt)) {
      PaintErrors(p, h, opt);
    } else if (curve || line) {
      PaintLineOrCurve(p, h, curve);
    } else {
      PaintSteps(p, h);
      if (opt.Contains("p")) {
        std::vector<Point> pts;
        const TAxis* xa = h.GetXaxis();
        for (int i = xa->GetFirst(); i <= xa->GetLast(); ++i)
          pts.push_back({p.Ux(xa->GetBinCenter(i)), p.Uy(h.GetBinContent(i))});
        p.Dev().Markers(pts, MarkerOf(h));
      }
    }
  }
  // "axis" (with "same": TPad::RedrawAxis) paints the axes alone.
  const bool axesOnly = opt.Contains("axis") || opt.Contains("axig");
  if ((!same || axesOnly) && !view3d) PaintFrameAxes(p, h);
  if (axesOnly) return;
  // The functions: statistics boxes (and other paves) kept with the histogram.
  if (TList* funcs = h.GetListOfFunctions()) {
    for (TObject* obj : *funcs) {
      if (TPaveStats* st = dynamic_cast<TPaveStats*>(obj)) {
        if (!h.TestBit(TH1::kNoStats)) PaintPaveStats(p, *st);
      } else if (IsGenericOf(obj, "TPaletteAxis")) {
        // Painted with the cells by "colz".
      } else if (IsFunction(obj)) {
        // Fit functions, unless marked not to be drawn.
        if (!NotDrawBit(obj)) PaintStoredFunction(p, *obj, "same", true);
      } else if (obj) {
        p.NotDrawn(*obj);
      }
    }
  }
}

}  // namespace paint
}  // namespace rootlite
