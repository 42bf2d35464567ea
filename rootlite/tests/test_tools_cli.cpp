// The command-line tools as an analyst runs them: rootlite-ls, rootlite-print and
// rootlite-dump on a small file of every kind of key, on damaged and missing inputs, and on
// ROOT's own files; standard output, error lines and exit status of each.
#include <cairo.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "TCanvas.h"
#include "TDirectory.h"
#include "TFile.h"
#include "TGraph.h"
#include "TH1F.h"
#include "TH2F.h"
#include "TKey.h"
#include "TNamed.h"
#include "TROOT.h"
#include "TTree.h"
#include "test_reference.h"

namespace fs = std::filesystem;

namespace {

struct ToolRun {
  int status = -1;
  std::string out, err;
};

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Runs a program with arguments (no shell), in `cwd` when given, its standard output into
// `stdoutTo` when given (and then not read back).
ToolRun Exec(const std::string& program, const std::vector<std::string>& args,
         const std::string& cwd = "", const std::string& stdoutTo = "") {
  const std::string outPath = fs::temp_directory_path() / ("tools_cli_out_" + std::to_string(getpid()));
  const std::string errPath = outPath + ".err";
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  std::fflush(stdout);
  const pid_t pid = fork();
  if (pid == 0) {
    const int out = open((stdoutTo.empty() ? outPath : stdoutTo).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(out, 1);
    dup2(err, 2);
    if (!cwd.empty() && chdir(cwd.c_str()) != 0) _exit(126);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  int wstatus = 0;
  waitpid(pid, &wstatus, 0);
  ToolRun r;
  if (WIFEXITED(wstatus)) r.status = WEXITSTATUS(wstatus);
  r.out = ReadAll(outPath);
  r.err = ReadAll(errPath);
  fs::remove(outPath);
  fs::remove(errPath);
  return r;
}

std::string Tool(const std::string& name) { return std::string(ROOTLITE_BINARY_DIR) + "/rootlite/" + name; }

ToolRun Ls(const std::vector<std::string>& args) { return Exec(Tool("rootlite-ls"), args); }
ToolRun Print(const std::vector<std::string>& args) { return Exec(Tool("rootlite-print"), args); }
ToolRun Dump(const std::vector<std::string>& args) { return Exec(Tool("rootlite-dump"), args); }

int CountLines(const std::string& s, const std::string& prefix) {
  int n = 0;
  std::istringstream in(s);
  for (std::string line; std::getline(in, line);)
    if (line.rfind(prefix, 0) == 0) ++n;
  return n;
}

// Pixels of a PNG that are not white: a figure with axes and a curve has thousands.
long InkOf(const std::string& png) {
  cairo_surface_t* s = cairo_image_surface_create_from_png(png.c_str());
  long ink = -1;
  if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
    ink = 0;
    cairo_surface_flush(s);
    const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const uint32_t px = *reinterpret_cast<const uint32_t*>(data + y * stride + 4 * x);
        const uint32_t alpha = px >> 24;
        if (alpha > 0 && (px & 0xffffff) != 0xffffff) ++ink;
      }
  }
  cairo_surface_destroy(s);
  return ink;
}

int PdfPages(const std::string& pdf) {
  const ToolRun r = Exec("/usr/bin/pdfinfo", {pdf});
  std::smatch m;
  if (std::regex_search(r.out, m, std::regex("Pages:\\s+(\\d+)"))) return std::stoi(m[1]);
  return -1;
}

// The ink of every page of a PDF, rendered at low resolution.
std::vector<long> PdfPageInk(const std::string& pdf, const fs::path& scratch) {
  std::vector<long> ink;
  const std::string stem = (scratch / "page").string();
  Exec("/usr/bin/pdftoppm", {"-r", "30", "-png", pdf, stem});
  std::vector<std::string> pages;
  for (const auto& e : fs::directory_iterator(scratch))
    if (e.path().filename().string().rfind("page-", 0) == 0) pages.push_back(e.path().string());
  std::sort(pages.begin(), pages.end());
  for (const auto& p : pages) {
    ink.push_back(InkOf(p));
    fs::remove(p);
  }
  return ink;
}

std::vector<std::string> FilesIn(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

class ToolsCli : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = fs::temp_directory_path() / ("tools_cli_" + std::to_string(getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    file_ = (dir_ / "sample.root").string();
    TFile f(file_.c_str(), "RECREATE");
    auto* h1 = new TH1F("h1", "a gaussian", 40, -4, 4);
    for (int i = 0; i < 2000; ++i) h1->Fill(((i * 7919) % 1000) / 250.0 - 2.0);
    auto* h2 = new TH1F("h2", "flat", 10, 0, 10);
    for (int i = 0; i < 10; ++i) h2->Fill(i + 0.5, i + 1);
    auto* hxy = new TH2F("hxy", "y vs x", 10, 0, 1, 10, 0, 1);
    for (int i = 0; i < 100; ++i) hxy->Fill(i % 10 / 10.0 + 0.05, i / 10 / 10.0 + 0.05);
    TGraph gr(4);
    for (int i = 0; i < 4; ++i) gr.SetPoint(i, i, i * i);
    gr.SetNameTitle("gr", "squares");
    gr.Write();
    TNamed("note", "first").Write();
    TNamed("note", "second").Write();
    {
      TCanvas c("c1", "stored canvas", 600, 400);
      h2->Draw();
      c.Write();
      c.Close();
    }
    auto* t = new TTree("events", "the events");
    double x = 0;
    t->Branch("x", &x, "x/D");
    for (int i = 0; i < 5; ++i) {
      x = i;
      t->Fill();
    }
    TDirectory* box = f.mkdir("box");
    box->cd();
    auto* inner = new TH1F("inner", "inside the box", 5, 0, 5);
    inner->Fill(2);
    f.cd();
    f.Write();
    f.Close();
    notRoot_ = (dir_ / "notes.txt").string();
    std::ofstream(notRoot_) << "not a ROOT file\n";
    missing_ = (dir_ / "missing.root").string();
  }
  static void TearDownTestSuite() { fs::remove_all(dir_); }

  // A fresh empty folder for one test's outputs.
  fs::path Scratch(const std::string& name) {
    fs::path p = dir_ / name;
    fs::remove_all(p);
    fs::create_directories(p);
    return p;
  }

  static fs::path dir_;
  static std::string file_, notRoot_, missing_;
};

fs::path ToolsCli::dir_;
std::string ToolsCli::file_, ToolsCli::notRoot_, ToolsCli::missing_;

const std::string kShared = std::string(ROOTLITE_SHARED_DIR) + "/root-files/";

TEST_F(ToolsCli, LsOptionsAndPatterns) {
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string out;
  };
  const std::string f = file_;
  const std::vector<Case> cases = {
      {{f}, 0, "box\nc1\nevents\ngr\nh1\nh2\nhxy\nnote\n"},
      {{"-1", f}, 0, "box\nc1\nevents\ngr\nh1\nh2\nhxy\nnote\n"},
      {{"-c", f + ":note"}, 0, "note;2\nnote;1\n"},
      {{"-r", f + ":b*"}, 0, "inner\n"},
      {{"-r", f}, 0, "box\n  inner\nc1\nevents\ngr\nh1\nh2\nhxy\nnote\n"},
      {{f + ":h?"}, 0, "h1\nh2\n"},
      {{f + ":box/*"}, 0, "inner\n"},
      {{f + ":h1", f + ":box"}, 0, f + " :\n  h1\n" + f + " :\n  inner\n"},
      {{f + ":h1", f + ":gr"}, 0, f + " :\n  h1\n" + f + " :\n  gr\n"},
      {{f + ":zz*"}, 1, ""},
      {{}, 2, ""},
      {{"-x", f}, 2, ""},
      {{"--bogus", f}, 2, ""},
  };
  for (const Case& c : cases) {
    const ToolRun r = Ls(c.args);
    std::string label;
    for (const auto& a : c.args) label += a + " ";
    EXPECT_EQ(r.status, c.status) << label << r.err;
    if (c.status != 2) EXPECT_EQ(r.out, c.out) << label;
    else EXPECT_NE(r.err.find("usage: rootlite-ls"), std::string::npos) << label;
  }
  const ToolRun help = Ls({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out.rfind("usage: rootlite-ls", 0), 0u);
  EXPECT_NE(help.out.find("-t, --treeListing"), std::string::npos);
}

TEST_F(ToolsCli, LsLongAndTreeListings) {
  const ToolRun l = Ls({"-l", file_ + ":note"});
  ASSERT_EQ(l.status, 0) << l.err;
  // Class, date and time, name;cycle and title, with ROOT's cycle notes.
  const std::regex line("TNamed  [A-Z][a-z]{2} \\d\\d \\d\\d:\\d\\d \\d{4} note;(\\d)   \"(\\w+)\" \\[(\\w+) cycle\\]");
  std::istringstream in(l.out);
  std::string first, second;
  std::getline(in, first);
  std::getline(in, second);
  std::smatch m;
  ASSERT_TRUE(std::regex_match(first, m, line)) << first;
  EXPECT_EQ(m[1], "2");
  EXPECT_EQ(m[2], "second");
  EXPECT_EQ(m[3], "current");
  ASSERT_TRUE(std::regex_match(second, m, line)) << second;
  EXPECT_EQ(m[3], "backup");

  const ToolRun t = Ls({"-t", file_ + ":events"});
  ASSERT_EQ(t.status, 0) << t.err;
  EXPECT_NE(t.out.find("\"the events\"\n  x  Double_t  5 entries\n"), std::string::npos) << t.out;

  // A recursive long listing indents the directory's keys under it.
  const ToolRun lr = Ls({"-l", "-r", file_ + ":box"});
  EXPECT_EQ(lr.status, 0);
  EXPECT_TRUE(std::regex_search(lr.out, std::regex("^TH1F  .* inner;1   \"inside the box\"\n$"))) << lr.out;
}

TEST_F(ToolsCli, UnreadableInputsAreNamedAndTheOthersStillList) {
  for (const std::string& bad : {missing_, notRoot_}) {
    const ToolRun r = Ls({bad, file_ + ":gr"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(CountLines(r.err, "Error"), 1) << r.err;
    EXPECT_NE(r.err.find(bad), std::string::npos) << r.err;
    EXPECT_NE(r.out.find(file_ + " :\n  gr\n"), std::string::npos) << r.out;
  }
  const ToolRun nothing = Ls({file_ + ":zz*"});
  EXPECT_EQ(CountLines(nothing.err, "Error"), 1);
  EXPECT_NE(nothing.err.find("zz*"), std::string::npos);
}

// Listing reads only key headers: a file whose object records are damaged still lists,
// while reading the objects fails with a message.
TEST_F(ToolsCli, DamagedObjectsStillList) {
  const std::string damaged = (Scratch("damaged") / "damaged.root").string();
  fs::copy_file(file_, damaged);
  Long64_t seek = 0;
  Int_t keylen = 0, nbytes = 0;
  {
    TFile f(file_.c_str());
    TKey* key = f.GetKey("h1");
    ASSERT_NE(key, nullptr);
    seek = key->GetSeekKey();
    keylen = key->GetKeylen();
    nbytes = key->GetNbytes();
  }
  {
    std::fstream io(damaged, std::ios::in | std::ios::out | std::ios::binary);
    io.seekp(seek + keylen);
    io << std::string(size_t(nbytes - keylen), '\x5a');
  }
  const ToolRun ls = Ls({"-l", damaged + ":h1"});
  EXPECT_EQ(ls.status, 0) << ls.err;
  EXPECT_NE(ls.out.find(" h1;1   \"a gaussian\""), std::string::npos) << ls.out;
  const ToolRun dump = Dump({damaged + ":h1"});
  EXPECT_EQ(dump.status, 1);
  EXPECT_NE(dump.err.find("Error"), std::string::npos);
  const fs::path out = Scratch("damaged-out");
  const ToolRun print = Print({damaged, "-d", out.string(), "-f", "png"});
  EXPECT_EQ(print.status, 1);
  EXPECT_NE(print.err.find("h1"), std::string::npos) << print.err;
  EXPECT_TRUE(fs::exists(out / "h2.png"));  // the others are still drawn
}

TEST_F(ToolsCli, ListsRootsOwnFiles) {
  const std::string hsimple = kShared + "hsimple-6.15.root";
  REQUIRE_REFERENCE(fs::exists(hsimple), "no " << hsimple);
  const ToolRun r = Ls({hsimple});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "hprof\nhpx\nhpxpy\nntuple\n");
  const ToolRun t = Ls({"-t", hsimple + ":ntuple"});
  EXPECT_EQ(t.status, 0) << t.err;
  EXPECT_NE(t.out.find("\"Demo ntuple\"\n  px      Float_t  25000 entries\n"), std::string::npos) << t.out;
  const ToolRun two = Ls({kShared + "tcanvas.root", kShared + "uproot-issue66.root"});
  EXPECT_EQ(two.status, 0);
  EXPECT_EQ(two.out, kShared + "tcanvas.root :\n  c1\n" + kShared + "uproot-issue66.root :\n  E_{dep} in keV - final response\n") << two.out;
}

TEST_F(ToolsCli, ListsAndDumpsRNTupleFields) {
  const std::string staff = kShared + "../rntuple/ntpl001_staff_rntuple_v1-0-1-0.root";
  REQUIRE_REFERENCE(fs::exists(staff), "no " << staff);
  const ToolRun t = Ls({"-t", staff});
  EXPECT_EQ(t.status, 0) << t.err;
  EXPECT_NE(t.out.find("Staff;1   \"\"\n  Category  std::int32_t   3354 entries\n  Flag      std::uint32_t  3354 entries\n"),
            std::string::npos) << t.out;
  EXPECT_NE(t.out.find("  Nation    std::string    3354 entries\n"), std::string::npos) << t.out;
  const ToolRun d = Dump({staff});
  EXPECT_EQ(d.status, 0) << d.err;
  EXPECT_NE(d.out.find("\"name\": \"Age\",\n     \"type\": \"std::int32_t\",\n     \"entries\": 3354,\n     "
                       "\"values\": 3354,\n     \"sum\": 158151,\n     \"first\": 58"),
            std::string::npos) << d.out;
}

// A listing that cannot be written out (a full disk in place of standard output) is a
// failure said in one line, not a success, whether it is short or long.
TEST_F(ToolsCli, ListingsThatCannotBeWrittenFail) {
  ASSERT_TRUE(fs::exists("/dev/full"));
  const std::vector<std::pair<const char*, std::vector<std::string>>> cases = {
      {"rootlite-ls", {file_ + ":gr"}},
      {"rootlite-ls", {"-t", "-l", file_}},
      {"rootlite-dump", {file_}},
      {"rootlite-dump", {"--inventory", file_}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.first) + " " + c.second.front());
    ASSERT_EQ(Exec(Tool(c.first), c.second).status, 0);
    const ToolRun r = Exec(Tool(c.first), c.second, "", "/dev/full");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err.rfind("Error in <" + std::string(c.first) + ">: cannot write the output (", 0), 0u) << r.err;
    EXPECT_EQ(CountLines(r.err, "Error"), 1) << r.err;
  }
}

TEST_F(ToolsCli, PrintsRootsOwnFiles) {
  const std::string hsimple = kShared + "hsimple-6.15.root", tcanvas = kShared + "tcanvas.root";
  REQUIRE_REFERENCE(fs::exists(hsimple) && fs::exists(tcanvas), "no " << hsimple << " or " << tcanvas);
  const fs::path out = Scratch("roots-own");
  // The profile and the two histograms; the ntuple is a tree and is not drawn.
  const std::string booklet = (out / "hsimple.pdf").string();
  const ToolRun r = Print({hsimple, "-o", booklet});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(PdfPages(booklet), 3);
  for (long ink : PdfPageInk(booklet, out)) EXPECT_GT(ink, 200);
  // A canvas ROOT wrote, as stored.
  const ToolRun c = Print({tcanvas, "-f", "png", "-d", out.string()});
  EXPECT_EQ(c.status, 0) << c.err;
  EXPECT_GT(InkOf((out / "c1.png").string()), 2000);
}

TEST_F(ToolsCli, PrintOneFileEachInEveryFormat) {
  for (const std::string format : {"pdf", "png", "svg"}) {
    const fs::path out = Scratch("each-" + format);
    const ToolRun r = Print({file_, "-d", (out / "figs").string(), "-f", format});
    EXPECT_EQ(r.status, 0) << r.err;
    // Canvases, histograms and graphs; not the tree, the directory or the named note.
    const std::vector<std::string> expected = {"c1." + format, "gr." + format, "h1." + format,
                                               "h2." + format, "hxy." + format};
    EXPECT_EQ(FilesIn(out / "figs"), expected) << r.err;
    if (format == "png") {
      for (const auto& name : expected) EXPECT_GT(InkOf((out / "figs" / name).string()), 2000) << name;
    }
  }
  // -s sizes new canvases as TCanvas(name, title, w, h) does (the window, 4 x 28 pixels more
  // than the drawing); a stored canvas keeps its own size.
  const fs::path sized = Scratch("sized");
  const ToolRun r = Print({file_ + ":h1", file_ + ":c1", "-f", "png", "-s", "300x200", "-d", sized.string()});
  ASSERT_EQ(r.status, 0) << r.err;
  cairo_surface_t* h1 = cairo_image_surface_create_from_png((sized / "h1.png").c_str());
  cairo_surface_t* c1 = cairo_image_surface_create_from_png((sized / "c1.png").c_str());
  EXPECT_EQ(cairo_image_surface_get_width(h1), 296);
  EXPECT_EQ(cairo_image_surface_get_height(h1), 172);
  EXPECT_EQ(cairo_image_surface_get_width(c1), 596);
  cairo_surface_destroy(h1);
  cairo_surface_destroy(c1);
}

TEST_F(ToolsCli, PrintBookletHasOneInkedPagePerFigure) {
  const fs::path out = Scratch("booklet");
  const std::string booklet = (out / "all.pdf").string();
  const ToolRun r = Print({file_, file_ + ":box/inner", "-o", booklet});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(PdfPages(booklet), 6);
  const std::vector<long> ink = PdfPageInk(booklet, out);
  ASSERT_EQ(ink.size(), 6u);
  for (long i : ink) EXPECT_GT(i, 200);
  EXPECT_EQ(FilesIn(out), std::vector<std::string>{"all.pdf"});  // no temporary left
}

TEST_F(ToolsCli, PrintHtmlPageIsSelfContained) {
  const fs::path out = Scratch("html");
  const ToolRun r = Print({file_, "--html", (out / "page.html").string()});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string page = ReadAll((out / "page.html").string());
  int svgs = 0;
  for (size_t p = page.find("<svg"); p != std::string::npos; p = page.find("<svg", p + 1)) ++svgs;
  EXPECT_EQ(svgs, 5);
  for (const std::string caption : {"<figcaption>c1 (TCanvas: stored canvas)", "<figcaption>h1 (TH1F: a gaussian)",
                                    "<figcaption>gr (TGraph: squares)"})
    EXPECT_NE(page.find(caption), std::string::npos) << caption;
  // The key list names every key, the tree and the subdirectory's too.
  for (const std::string row : {"<td>TTree</td><td>events;1</td>", "<td>TH1F</td><td>box/inner;1</td>",
                                "<td>TNamed</td><td>note;1</td>"})
    EXPECT_NE(page.find(row), std::string::npos) << row;
  EXPECT_EQ(page.find("<script"), std::string::npos);
  EXPECT_EQ(page.find("http://www.w3.org/1999/xlink\" href=\"http"), std::string::npos);
  EXPECT_EQ(page.find("<?xml"), std::string::npos);
  // Inline SVGs share one id space: every id is defined once.
  std::set<std::string> ids;
  const std::regex id(" id=\"([^\"]+)\"");
  int defined = 0;
  for (auto it = std::sregex_iterator(page.begin(), page.end(), id); it != std::sregex_iterator(); ++it) {
    ++defined;
    ids.insert((*it)[1]);
  }
  EXPECT_GT(defined, 10);
  EXPECT_EQ(size_t(defined), ids.size());
}

TEST_F(ToolsCli, PrintRefusesAndReports) {
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string err;  // a part of the error output
  };
  const fs::path out = Scratch("refuse");
  const std::string blocked = notRoot_ + "/figs";  // below a regular file: cannot be made
  const std::vector<Case> cases = {
      {{file_, "-f", "gif"}, 2, "unknown format gif"},
      {{file_, "-s", "700"}, 2, "WIDTHxHEIGHT"},
      {{file_, "-o", (out / "all.png").string()}, 2, "must end in .pdf"},
      {{file_, "-o", (out / "all.pdf").string(), "-f", "png"}, 2, "-f must be pdf"},
      {{file_, "-d"}, 2, "-d needs"},
      {{"--frobnicate", file_}, 2, "unknown option"},
      {{}, 2, "usage: rootlite-print"},
      {{file_ + ":zz*", "-d", out.string()}, 1, "no key matches zz* in"},
      {{missing_, file_ + ":h1", "-d", out.string()}, 1, missing_},
      {{file_ + ":h1", "-d", blocked}, 1, blocked},
      {{file_, "-o", blocked + "/all.pdf"}, 1, blocked},
      {{file_, "--html", blocked + "/page.html"}, 1, blocked},
  };
  for (const Case& c : cases) {
    const ToolRun r = Print(c.args);
    std::string label;
    for (const auto& a : c.args) label += a + " ";
    EXPECT_EQ(r.status, c.status) << label << r.err;
    EXPECT_NE(r.err.find(c.err), std::string::npos) << label << r.err;
  }
  // The missing file is named once; the good one was still drawn, and nothing else is left.
  EXPECT_EQ(FilesIn(out), std::vector<std::string>{"h1.pdf"});
  const ToolRun help = Print({"-h"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("--html PAGE.html"), std::string::npos);
}

// A figure that cannot be put in place is a failure, even where something of its name exists.
TEST_F(ToolsCli, PrintReportsAFigureItCouldNotWrite) {
  const fs::path out = Scratch("taken");
  fs::create_directories(out / "h1.png");  // a folder where the figure should go
  const ToolRun r = Print({file_ + ":h*", "-f", "png", "-d", out.string()});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find((out / "h1.png").string()), std::string::npos) << r.err;
  EXPECT_EQ(r.out.find("h1.png"), std::string::npos) << r.out;  // not listed as written
  EXPECT_TRUE(fs::is_regular_file(out / "h2.png"));
}

// Object names come from the file: one that looks like a path stays inside the output folder.
TEST_F(ToolsCli, PrintKeepsOutputsInsideTheFolder) {
  const fs::path out = Scratch("names");
  const std::string odd = (out / "odd.root").string();
  {
    TFile f(odd.c_str(), "RECREATE");
    auto* h = new TH1F("x", "x", 4, 0, 4);  // the file owns it
    h->Fill(1);
    h->Write("../escape");
    h->Write(".hidden");
    f.Close();
  }
  const fs::path figs = out / "figs";
  const ToolRun r = Print({odd, "-d", figs.string(), "-f", "svg"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(FilesIn(figs), (std::vector<std::string>{"_.._escape.svg", "_.hidden.svg"}));
  EXPECT_FALSE(fs::exists(out / "escape.svg"));
}

TEST_F(ToolsCli, DumpPatternsAndHelp) {
  const ToolRun all = Dump({file_});
  ASSERT_EQ(all.status, 0) << all.err;
  ASSERT_FALSE(all.out.empty());
  EXPECT_EQ(all.out.back(), '\n');
  EXPECT_NE(all.out.find("\"name\": \"StreamerInfo\""), std::string::npos);
  const ToolRun some = Dump({file_ + ":h*"});
  ASSERT_EQ(some.status, 0) << some.err;
  EXPECT_NE(some.out.find("\"name\": \"h1\""), std::string::npos);
  EXPECT_NE(some.out.find("\"name\": \"hxy\""), std::string::npos);
  EXPECT_EQ(some.out.find("\"name\": \"gr\""), std::string::npos);
  EXPECT_EQ(some.out.find("StreamerInfo"), std::string::npos);
  const ToolRun inner = Dump({file_ + ":box/inner"});
  EXPECT_NE(inner.out.find("\"name\": \"box/inner\""), std::string::npos) << inner.out;
  EXPECT_NE(inner.out.find("\"entries\": 1"), std::string::npos) << inner.out;
  EXPECT_EQ(Dump({file_ + ":nothing"}).status, 1);
  EXPECT_EQ(Dump({}).status, 2);
  EXPECT_EQ(Dump({"-q", file_}).status, 2);
  const ToolRun help = Dump({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out.rfind("usage: rootlite-dump", 0), 0u);
}

}  // namespace
