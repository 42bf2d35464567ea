// Helpers of the toolkit and program tests: capturing stdout in-process,
// running a built program in a scratch HOME, and scratch directories.
#ifndef SUITE_TESTS_SUITE_TEST_UTIL_H
#define SUITE_TESTS_SUITE_TEST_UTIL_H

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace suite_test {

inline std::vector<std::string> SplitLines(const std::string& text)
{
  std::vector<std::string> lines;
  std::string line;
  std::istringstream in(text);
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

// A directory under the system's temporary directory, removed with its contents.
class ScratchDir {
 public:
  ScratchDir()
  {
    const char* tmp = std::getenv("TMPDIR");
    std::string templ = std::string(tmp && *tmp ? tmp : "/tmp") + "/suite-test-XXXXXX";
    std::vector<char> buf(templ.begin(), templ.end());
    buf.push_back('\0');
    if (!mkdtemp(buf.data())) throw std::runtime_error("mkdtemp failed");
    path_ = buf.data();
  }
  ~ScratchDir()
  {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

inline void WriteFile(const std::string& path, const std::string& content)
{
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream out(path, std::ios::binary);
  out << content;
  if (!out) throw std::runtime_error("cannot write " + path);
}

// Runs f with file descriptor 1 sent to a temporary file; returns what was written.
inline std::string CaptureStdout(const std::function<void()>& f)
{
  std::cout.flush();
  std::fflush(stdout);
  char name[] = "/tmp/suite-stdout-XXXXXX";
  int fd = mkstemp(name);
  if (fd < 0) throw std::runtime_error("mkstemp failed");
  int saved = dup(1);
  dup2(fd, 1);
  f();
  std::cout.flush();
  std::fflush(stdout);
  dup2(saved, 1);
  close(saved);
  close(fd);
  std::ifstream in(name, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  unlink(name);
  return text;
}

struct RunResult {
  int status = -1;  // exit status, or -1 when the program did not exit normally
  std::string out;  // standard output
  std::vector<std::string> lines() const { return SplitLines(out); }
};

// Runs a program of the build directory with the given arguments and HOME,
// without a shell, and collects its standard output.
inline RunResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                            const std::string& home)
{
  const std::string path = std::string(SUITE_BINARY_DIR) + "/" + program;
  std::vector<std::string> envStrings;
  std::string asanOptions;
  for (char** e = environ; *e; ++e) {
    if (std::strncmp(*e, "HOME=", 5) == 0) continue;
    if (std::strncmp(*e, "ASAN_OPTIONS=", 13) == 0) {
      asanOptions = *e + 13;
      continue;
    }
    envStrings.emplace_back(*e);
  }
  envStrings.push_back("HOME=" + home);
  // The programs keep their canvases and legends until they exit, as their
  // ownership rules say, so leak detection at exit would only report those.
  // Every other sanitizer check stays on.
  envStrings.push_back("ASAN_OPTIONS=" + (asanOptions.empty() ? "" : asanOptions + ":") +
                       "detect_leaks=0");

  std::vector<char*> argv{const_cast<char*>(path.c_str())};
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (auto& s : envStrings) envp.push_back(s.data());
  envp.push_back(nullptr);

  int pipeFds[2];
  if (pipe(pipeFds) != 0) throw std::runtime_error("pipe failed");
  std::cout.flush();
  std::fflush(stdout);
  pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    dup2(pipeFds[1], 1);
    close(pipeFds[0]);
    close(pipeFds[1]);
    int devNull = open("/dev/null", O_RDONLY);
    if (devNull >= 0) dup2(devNull, 0);
    execve(path.c_str(), argv.data(), envp.data());
    _exit(127);
  }
  close(pipeFds[1]);
  RunResult result;
  char buf[4096];
  ssize_t n;
  while ((n = read(pipeFds[0], buf, sizeof buf)) > 0) result.out.append(buf, n);
  close(pipeFds[0]);
  int wstatus = 0;
  waitpid(pid, &wstatus, 0);
  if (WIFEXITED(wstatus)) result.status = WEXITSTATUS(wstatus);
  return result;
}

// The three lines every build of the house style prints, repeated.
inline std::vector<std::string> Announcement(int times)
{
  std::vector<std::string> lines;
  for (int i = 0; i < times; ++i) {
    lines.push_back("-------------------------");
    lines.push_back("Set Trelk Style - Feb 2012");
    lines.push_back("-------------------------");
  }
  return lines;
}

inline const std::string kBanner(50, '*');

inline bool IsDirectory(const std::string& path)
{
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

} // namespace suite_test

#endif
