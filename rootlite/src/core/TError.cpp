// ROOT-style messages on stderr: "Error in <location>: text".
#include "TError.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "TString.h"

Int_t gErrorIgnoreLevel = kUnset;

namespace {
const char* LevelName(Int_t level) {
  if (level >= kFatal) return "Fatal";
  if (level >= kSysError) return "SysError";
  if (level >= kBreak) return "*** Break ***";
  if (level >= kError) return "Error";
  if (level >= kWarning) return "Warning";
  if (level >= kInfo) return "Info";
  return "Print";
}

void Emit(Int_t level, const char* location, const std::string& text) {
  if (level < gErrorIgnoreLevel) return;
  std::string line = LevelName(level);
  if (location && *location) {
    line += " in <";
    line += location;
    line += ">";
  }
  line += ": ";
  line += text;
  line += "\n";
  std::fflush(stdout);  // keep stdout and stderr in order when both go to one place
  std::fputs(line.c_str(), stderr);
  std::fflush(stderr);
}
}  // namespace

void ErrorHandler(Int_t level, const char* location, const char* fmt, va_list ap) {
  Emit(level, location, rootlite_vformat(fmt, ap));
}

#define ROOTLITE_MESSAGE(NAME, LEVEL)                       \
  void NAME(const char* location, const char* fmt, ...) {   \
    va_list ap;                                             \
    va_start(ap, fmt);                                      \
    ErrorHandler(LEVEL, location, fmt, ap);                 \
    va_end(ap);                                             \
  }
ROOTLITE_MESSAGE(Info, kInfo)
ROOTLITE_MESSAGE(Warning, kWarning)
ROOTLITE_MESSAGE(Error, kError)
#undef ROOTLITE_MESSAGE

void SysError(const char* location, const char* fmt, ...) {
  const int err = errno;
  va_list ap;
  va_start(ap, fmt);
  std::string text = rootlite_vformat(fmt, ap);
  va_end(ap);
  text += " (";
  text += std::strerror(err);
  text += ")";
  Emit(kSysError, location, text);
}

void Fatal(const char* location, const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  std::string text = rootlite_vformat(fmt, ap);
  va_end(ap);
  Emit(kFatal, location, text);
  std::abort();
}

void Printf(const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  std::string text = rootlite_vformat(fmt, ap);
  va_end(ap);
  text += "\n";
  std::fputs(text.c_str(), stdout);
  std::fflush(stdout);
}
