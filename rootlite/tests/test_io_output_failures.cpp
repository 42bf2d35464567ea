// Outputs that cannot be written completely: ROOT files and figures on a disk that fills up,
// file modes, stale temporaries of killed writers, targets that are symbolic links, inputs
// that are not regular files, and the error handler through which the failures are reported.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "TCanvas.h"
#include "TError.h"
#include "TFile.h"
#include "TH1F.h"
#include "TNamed.h"
#include "TROOT.h"
#include "core/ReplacementFile.h"

namespace fs = std::filesystem;

namespace {

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> Entries(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Every message of level kError or above that reaches the error handler while it is installed.
std::vector<std::string> gErrors;
void RecordErrors(int level, Bool_t, const char* location, const char* msg) {
  if (level >= kError) gErrors.push_back(std::string(location) + ": " + msg);
}

struct HandlerScope {
  HandlerScope() : previous(SetErrorHandler(RecordErrors)) { gErrors.clear(); }
  ~HandlerScope() { SetErrorHandler(previous); }
  ErrorHandlerFunc_t previous;
};

struct FaultScope {
  FaultScope(long long bytes, int err = ENOSPC) { rootlite::SetWriteFaultForTesting(bytes, err); }
  ~FaultScope() { rootlite::SetWriteFaultForTesting(-1, 0); }
};

// A process id that no process has: a child that has been waited for.
pid_t DeadPid() {
  const pid_t child = fork();
  if (child == 0) _exit(0);
  int status = 0;
  waitpid(child, &status, 0);
  return child;
}

class OutputFailure : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/rootlite-out-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string Path(const std::string& name) const { return dir_ + "/" + name; }

  // A ROOT file with a histogram of 2000 bins, compressed and large enough that writing it
  // takes many writes. Returns the file's kWriteError bit and Write's byte count.
  struct Outcome {
    bool opened = false, writeError = false;
    Int_t written = -1;
  };
  Outcome WriteRootFile(const std::string& path) {
    Outcome o;
    std::unique_ptr<TFile> f(TFile::Open(path.c_str(), "RECREATE"));
    if (!f) return o;
    o.opened = true;
    auto* h = new TH1F("h", "spread", 2000, 0, 2000);
    for (int i = 1; i <= 2000; ++i) h->SetBinContent(i, (i * 7919) % 1013);
    TNamed("note", "a note").Write();
    o.written = f->Write();
    f->Close();
    o.writeError = f->TestBit(TFile::kWriteError);
    return o;
  }

  void SaveFigure(const std::string& path) {
    TCanvas c("fig", "", 400, 300);
    TH1F h("hfig", "figure", 50, 0, 50);
    h.SetDirectory(nullptr);
    for (int i = 0; i < 50; ++i) h.Fill(i, i % 7);
    h.Draw();
    c.SaveAs(path.c_str());
  }

  std::string dir_;
};

// A disk that fills at any point of a ROOT file's writing: Write or Close fails and says so,
// kWriteError is set, the temporary goes and the earlier complete file stays byte for byte.
TEST_F(OutputFailure, RootFileOnAFullDiskKeepsThePreviousFile) {
  const std::string path = Path("out.root");
  ASSERT_FALSE(WriteRootFile(path).writeError);
  const std::string previous = Slurp(path);
  ASSERT_GT(previous.size(), 2000u);

  // Room for nothing, for part of the header, for part of the records, for all but the last
  // byte (the header is rewritten at Close, so a file's writes exceed its size).
  for (long long room : {0LL, 40LL, 1500LL, static_cast<long long>(previous.size()) - 1}) {
    SCOPED_TRACE("room " + std::to_string(room));
    HandlerScope handler;
    Outcome o;
    {
      FaultScope full(room);
      o = WriteRootFile(path);
    }
    if (o.opened) {
      EXPECT_TRUE(o.writeError);
      EXPECT_EQ(o.written, 0);  // Write runs before Close; every case fails by then or at Close
    }
    ASSERT_FALSE(gErrors.empty());
    EXPECT_NE(gErrors.front().find(path), std::string::npos) << gErrors.front();
    EXPECT_NE(gErrors.front().find("No space left on device"), std::string::npos) << gErrors.front();
    EXPECT_EQ(Slurp(path), previous);
    EXPECT_EQ(Entries(dir_), std::vector<std::string>{"out.root"});
  }
  // The fault gone, the same file is written again and reads back.
  EXPECT_FALSE(WriteRootFile(path).writeError);
  TFile back(path.c_str());
  EXPECT_NE(back.Get("h"), nullptr);
}

// A figure that cannot be finished is reported through the error handler, names the file
// and the reason, and leaves the earlier figure in place.
TEST_F(OutputFailure, FigureOnAFullDiskKeepsThePreviousFigure) {
  for (const char* ext : {"pdf", "png", "svg"}) {
    const std::string path = Path(std::string("fig.") + ext);
    SaveFigure(path);
    const std::string previous = Slurp(path);
    ASSERT_GT(previous.size(), 1000u) << ext;
    for (long long room : {0LL, 100LL, static_cast<long long>(previous.size()) / 2}) {
      SCOPED_TRACE(std::string(ext) + " room " + std::to_string(room));
      HandlerScope handler;
      {
        FaultScope full(room);
        SaveFigure(path);
      }
      ASSERT_EQ(gErrors.size(), 1u);
      EXPECT_NE(gErrors[0].find(path), std::string::npos) << gErrors[0];
      EXPECT_NE(gErrors[0].find("No space left on device"), std::string::npos) << gErrors[0];
      EXPECT_EQ(Slurp(path), previous);
    }
    fs::remove(path);
    EXPECT_TRUE(Entries(dir_).empty()) << Entries(dir_).front();
  }
}

// Outputs are created 0666 less the umask, ROOT files and figures alike.
TEST_F(OutputFailure, ModesFollowTheUmask) {
  struct Case {
    mode_t umask;
    unsigned mode;
  } cases[] = {{022, 0644}, {077, 0600}, {002, 0664}};
  for (const Case& c : cases) {
    const mode_t saved = umask(c.umask);
    WriteRootFile(Path("m.root"));
    SaveFigure(Path("m.pdf"));
    SaveFigure(Path("m.png"));
    umask(saved);
    for (const char* name : {"m.root", "m.pdf", "m.png"}) {
      struct stat st;
      ASSERT_EQ(stat(Path(name).c_str(), &st), 0) << name;
      EXPECT_EQ(st.st_mode & 0777, c.mode) << name << " under umask 0" << std::oct << c.umask;
    }
  }
}

// Writing a target removes the temporaries of that target whose writer has ended, and
// nothing else: not those of a running process, of other targets, or other names.
TEST_F(OutputFailure, StaleTemporariesOfTheTargetAreRemoved) {
  const std::string dead = std::to_string(DeadPid());
  const std::string alive = std::to_string(getppid());
  const std::vector<std::string> kept = {".out.root." + alive + ".part", ".other.root." + dead + ".part",
                                         ".out.root.x1.part", "out.root." + dead + ".part"};
  for (const char* target : {"out.root", "fig.pdf"}) {
    SCOPED_TRACE(target);
    const std::string stale = "." + std::string(target) + "." + dead + ".part";
    std::ofstream(Path(stale)) << "left by a killed writer";
    for (const std::string& k : kept) std::ofstream(Path(k)) << "keep";
    if (std::string(target) == "out.root")
      ASSERT_FALSE(WriteRootFile(Path(target)).writeError);
    else
      SaveFigure(Path(target));
    EXPECT_FALSE(fs::exists(Path(stale)));
    for (const std::string& k : kept) EXPECT_TRUE(fs::exists(Path(k))) << k;
    EXPECT_TRUE(fs::exists(Path(target)));
  }
}

// A name that fits the file system's limit gets a temporary that fits too.
TEST_F(OutputFailure, LongNamesAreWritten) {
  const std::string stem(NAME_MAX - 5, 'n');
  for (const std::string& name : {stem + ".root", stem + ".pdf"}) {
    EXPECT_LE(rootlite::ReplacementTempName(name, 4194304).size(), size_t(NAME_MAX));
    HandlerScope handler;
    if (name.back() == 't')
      EXPECT_FALSE(WriteRootFile(Path(name)).writeError);
    else
      SaveFigure(Path(name));
    EXPECT_TRUE(gErrors.empty()) << gErrors.front();
    EXPECT_TRUE(fs::exists(Path(name)));
  }
  EXPECT_EQ(Entries(dir_), (std::vector<std::string>{stem + ".pdf", stem + ".root"}));
}

// A target that is a symbolic link keeps the link: the file it points to (existing, not yet
// existing, through a chain of links, relative or absolute) gets the data. Links that go
// round are refused with the reason, and nothing is written.
TEST_F(OutputFailure, SymbolicLinkTargetsAreFollowed) {
  fs::create_directory(Path("runs"));
  struct Case {
    std::string link, points, real;
    bool realBefore;
  };
  const std::vector<Case> cases = {
      {"latest.root", "runs/r1.root", "runs/r1.root", true},
      {"next.root", "runs/r2.root", "runs/r2.root", false},
      {"chain.root", "latest.root", "runs/r1.root", true},
      {"abs.root", Path("runs/r3.root"), "runs/r3.root", false},
      {"fig.pdf", "runs/fig1.pdf", "runs/fig1.pdf", true},
      {"fig.png", "runs/fig2.png", "runs/fig2.png", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.link);
    if (c.realBefore && !fs::exists(Path(c.real))) std::ofstream(Path(c.real)) << "earlier";
    ASSERT_EQ(symlink(c.points.c_str(), Path(c.link).c_str()), 0);
    HandlerScope handler;
    if (c.link.find(".root") != std::string::npos)
      EXPECT_FALSE(WriteRootFile(Path(c.link)).writeError);
    else
      SaveFigure(Path(c.link));
    EXPECT_TRUE(gErrors.empty()) << gErrors.front();
    EXPECT_TRUE(fs::is_symlink(Path(c.link)));
    EXPECT_EQ(fs::read_symlink(Path(c.link)).string(), c.points);
    const std::string data = Slurp(Path(c.real));
    EXPECT_GT(data.size(), 100u);
    if (c.link.find(".root") != std::string::npos) {
      EXPECT_EQ(data.compare(0, 4, "root"), 0);
      TFile back(Path(c.link).c_str());
      EXPECT_NE(back.Get("h"), nullptr);
    }
  }
  EXPECT_EQ(Entries(Path("runs")), (std::vector<std::string>{"fig1.pdf", "fig2.png", "r1.root", "r2.root", "r3.root"}));

  ASSERT_EQ(symlink("loop2.root", Path("loop1.root").c_str()), 0);
  ASSERT_EQ(symlink("loop1.root", Path("loop2.root").c_str()), 0);
  HandlerScope handler;
  EXPECT_FALSE(WriteRootFile(Path("loop1.root")).opened);
  ASSERT_EQ(gErrors.size(), 1u);
  EXPECT_NE(gErrors[0].find("loop1.root can not be opened (open: Too many levels of symbolic links)"), std::string::npos)
      << gErrors[0];
  EXPECT_TRUE(fs::is_symlink(Path("loop1.root")));
}

// An output whose name is taken by a FIFO, a directory or a device is refused with the
// reason, and what is there stays: it is not replaced by a regular file.
TEST_F(OutputFailure, OutputsDoNotReplaceWhatIsNotARegularFile) {
  ASSERT_EQ(mkfifo(Path("fifo.root").c_str(), 0644), 0);
  ASSERT_EQ(mkfifo(Path("fifo.pdf").c_str(), 0644), 0);
  fs::create_directory(Path("dir.root"));
  std::vector<std::pair<std::string, const char*>> cases = {
      {"fifo.root", "not a regular file"}, {"fifo.pdf", "not a regular file"}, {"dir.root", "Is a directory"}};
  // A device node of our own (as /dev/null is) where the system allows making one.
  if (mknod(Path("null.root").c_str(), S_IFCHR | 0644, makedev(1, 3)) == 0) cases.push_back({"null.root", "not a regular file"});
  alarm(20);  // opening the FIFO for writing would otherwise hang the test
  for (const auto& c : cases) {
    SCOPED_TRACE(c.first);
    struct stat before;
    ASSERT_EQ(stat(Path(c.first).c_str(), &before), 0);
    HandlerScope handler;
    if (c.first.find(".root") != std::string::npos)
      EXPECT_FALSE(WriteRootFile(Path(c.first)).opened);
    else
      SaveFigure(Path(c.first));
    ASSERT_FALSE(gErrors.empty());
    EXPECT_NE(gErrors[0].find(Path(c.first)), std::string::npos) << gErrors[0];
    EXPECT_NE(gErrors[0].find(c.second), std::string::npos) << gErrors[0];
    struct stat after;
    ASSERT_EQ(stat(Path(c.first).c_str(), &after), 0);
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(after.st_ino, before.st_ino);
  }
  alarm(0);
  EXPECT_EQ(Entries(dir_).size(), cases.size());  // no temporary left
}

// A FIFO, a directory or a device in a file's place is refused at once, not opened.
TEST_F(OutputFailure, ReadingRefusesWhatIsNotARegularFile) {
  ASSERT_EQ(mkfifo(Path("fifo.root").c_str(), 0644), 0);
  fs::create_directory(Path("dir.root"));
  alarm(20);  // a blocking open would otherwise hang the test
  for (const std::string& path : {Path("fifo.root"), Path("dir.root"), std::string("/dev/null")}) {
    HandlerScope handler;
    EXPECT_EQ(TFile::Open(path.c_str()), nullptr) << path;
    ASSERT_EQ(gErrors.size(), 1u) << path;
    EXPECT_NE(gErrors[0].find("is not a regular file"), std::string::npos) << gErrors[0];
  }
  alarm(0);
}

// Handlers see every message, whatever gErrorIgnoreLevel; the default one filters by it.
TEST(ErrorHandler, InstalledHandlerSeesEveryLevelAndIsRestored) {
  const Int_t savedLevel = gErrorIgnoreLevel;
  gErrorIgnoreLevel = kFatal;
  {
    HandlerScope handler;
    EXPECT_EQ(GetErrorHandler(), &RecordErrors);
    Error("Place", "number %d", 7);
    EXPECT_EQ(gErrors, std::vector<std::string>{"Place: number 7"});
  }
  EXPECT_EQ(GetErrorHandler(), &DefaultErrorHandler);
  testing::internal::CaptureStderr();
  Error("Place", "hidden");
  gErrorIgnoreLevel = kUnset;
  Error("Place", "shown");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Error in <Place>: shown\n");
  gErrorIgnoreLevel = savedLevel;
}

}  // namespace
