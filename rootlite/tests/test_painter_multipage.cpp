// Multi-page PDFs as ROOT's TCanvas::Print makes them: "x.pdf(" opens with a first page,
// "x.pdf" adds pages, "x.pdf)" adds the last and closes; "[" and "]" open and close without
// a page. The file appears only when closed.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "TCanvas.h"
#include "TError.h"
#include "TH1F.h"

namespace fs = std::filesystem;

namespace {

// pdfinfo's answer for the pages first..last of a PDF.
std::string PdfInfo(const std::string& pdf, int first = 1, int last = 1) {
  const std::string out = fs::temp_directory_path() / ("multipage_info_" + std::to_string(getpid()));
  const std::string f = std::to_string(first), l = std::to_string(last);
  const pid_t pid = fork();
  if (pid == 0) {
    if (!freopen(out.c_str(), "w", stdout)) _exit(126);
    execl("/usr/bin/pdfinfo", "pdfinfo", "-f", f.c_str(), "-l", l.c_str(), pdf.c_str(), (char*)nullptr);
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  std::ifstream in(out);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  fs::remove(out);
  return text;
}

int Pages(const std::string& pdf) {
  std::smatch m;
  const std::string info = PdfInfo(pdf);
  return std::regex_search(info, m, std::regex("Pages:\\s+(\\d+)")) ? std::stoi(m[1]) : -1;
}

class MultiPage : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("multipage_" + std::to_string(getpid()) + "_" +
                                        testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    save_ = gErrorIgnoreLevel;
    gErrorIgnoreLevel = kWarning;
  }
  void TearDown() override {
    gErrorIgnoreLevel = save_;
    fs::remove_all(dir_);
  }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  fs::path dir_;
  Int_t save_ = 0;
};

TEST_F(MultiPage, OpenAddCloseWritesOnePagePerPrint) {
  TH1F h("h_multipage", "pages", 10, 0, 10);
  h.SetDirectory(nullptr);
  h.Fill(3);
  TCanvas wide("c_wide", "", 800, 400);
  h.Draw();
  TCanvas tall("c_tall", "", 400, 800);
  h.Draw();
  const std::string pdf = Path("book.pdf");
  wide.Print((pdf + "(").c_str());
  EXPECT_FALSE(fs::exists(pdf));  // still being written under a temporary name
  tall.Print(pdf.c_str());
  wide.Print(pdf.c_str());
  tall.Print((pdf + ")").c_str());
  ASSERT_TRUE(fs::exists(pdf));
  EXPECT_EQ(Pages(pdf), 4);
  // Each page takes the shape of the canvas printed on it.
  const std::string info = PdfInfo(pdf, 1, 2);
  const std::regex pageSize("size:\\s+([\\d.]+) x ([\\d.]+) pts");
  std::vector<std::pair<double, double>> sizes;
  for (auto it = std::sregex_iterator(info.begin(), info.end(), pageSize);
       it != std::sregex_iterator(); ++it)
    sizes.emplace_back(std::stod((*it)[1].str()), std::stod((*it)[2].str()));
  ASSERT_EQ(sizes.size(), 2u) << info;
  EXPECT_GT(sizes[0].first, sizes[0].second);
  EXPECT_LT(sizes[1].first, sizes[1].second);
  size_t files = 0;
  for (auto& e : fs::directory_iterator(dir_)) files += e.is_regular_file();
  EXPECT_EQ(files, 1u);  // no temporary left behind
  // A plain name with no document open is a one-page file, as before.
  const std::string single = Path("single.pdf");
  wide.Print(single.c_str());
  EXPECT_EQ(Pages(single), 1);
  wide.Close();
  tall.Close();
}

TEST_F(MultiPage, BracketsOpenAndCloseWithoutAPage) {
  TCanvas c("c_brackets", "", 600, 400);
  const std::string pdf = Path("brackets.pdf");
  c.Print((pdf + "[").c_str());
  c.Print(pdf.c_str());
  c.Print(pdf.c_str());
  c.Print((pdf + "]").c_str());
  EXPECT_EQ(Pages(pdf), 2);
  // Closing what is not open is an error, and writes nothing.
  testing::internal::CaptureStderr();
  gErrorIgnoreLevel = kUnset;
  c.Print((Path("never.pdf") + "]").c_str());
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("Error in <TCanvas::Print>"), std::string::npos) << err;
  EXPECT_FALSE(fs::exists(Path("never.pdf")));
  c.Close();
}

TEST_F(MultiPage, PostScriptPagesAsPdfPages) {
  // loopdir's way: "[" opens, each Print adds a page, "]" closes; a PostScript document of
  // the canvas's shape on the style's paper, as the PDF's.
  TH1F h("h_ps", "ps pages", 10, 0, 10);
  h.SetDirectory(nullptr);
  h.Fill(3);
  TCanvas c("c_ps", "", 700, 500);
  h.Draw();
  const std::string ps = Path("pages.ps");
  c.Print((ps + "[").c_str());
  for (int i = 0; i < 3; ++i) c.Print(ps.c_str());
  c.Print((ps + "]").c_str());
  std::ifstream in(ps);
  ASSERT_TRUE(in.good());
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text.compare(0, 4, "%!PS"), 0);
  std::smatch m;
  ASSERT_TRUE(std::regex_search(text, m, std::regex("%%Pages: (\\d+)")));
  EXPECT_EQ(m[1].str(), "3");
  ASSERT_TRUE(std::regex_search(text, m, std::regex("%%BoundingBox: 0 0 (\\d+) (\\d+)")));
  const std::string pdf = Path("one.pdf");
  c.Print(pdf.c_str());
  const std::string info = PdfInfo(pdf, 1, 1);
  std::smatch p;
  ASSERT_TRUE(std::regex_search(info, p, std::regex("size:\\s+([\\d.]+) x ([\\d.]+) pts"))) << info;
  EXPECT_NEAR(std::stod(m[1].str()), std::stod(p[1].str()), 1);
  EXPECT_NEAR(std::stod(m[2].str()), std::stod(p[2].str()), 1);
  c.Close();
}

}  // namespace
