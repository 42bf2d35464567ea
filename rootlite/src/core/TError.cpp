// ROOT-style messages: "Error in <location>: text", handed to the installed error handler,
// by default printed on stderr.
#include "TError.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "TString.h"
#include "core/MessageMute.h"

Int_t gErrorIgnoreLevel = kUnset;

namespace {

ErrorHandlerFunc_t gErrorHandler = DefaultErrorHandler;

const char* LevelName(Int_t level) {
  if (level >= kFatal) return "Fatal";
  if (level >= kSysError) return "SysError";
  if (level >= kBreak) return "*** Break ***";
  if (level >= kError) return "Error";
  if (level >= kWarning) return "Warning";
  if (level >= kInfo) return "Info";
  return "Print";
}

thread_local int tMuted = 0;

void Dispatch(Int_t level, const char* location, const std::string& text) {
  if (tMuted > 0 && level < kFatal) return;
  gErrorHandler(level, level >= kFatal, location, text.c_str());
  if (level >= kFatal) std::abort();
}

}  // namespace

rootlite::MessageMute::MessageMute() { ++tMuted; }
rootlite::MessageMute::~MessageMute() { --tMuted; }
bool rootlite::MessageMute::Active() { return tMuted > 0; }

ErrorHandlerFunc_t SetErrorHandler(ErrorHandlerFunc_t newhandler) {
  ErrorHandlerFunc_t old = gErrorHandler;
  gErrorHandler = newhandler ? newhandler : DefaultErrorHandler;
  return old;
}

ErrorHandlerFunc_t GetErrorHandler() { return gErrorHandler; }

void DefaultErrorHandler(int level, Bool_t, const char* location, const char* msg) {
  if (level < gErrorIgnoreLevel) return;
  std::string line = LevelName(level);
  if (location && *location) {
    line += " in <";
    line += location;
    line += ">";
  }
  line += ": ";
  line += msg ? msg : "";
  line += "\n";
  std::fflush(stdout);  // keep stdout and stderr in order when both go to one place
  std::fputs(line.c_str(), stderr);
  std::fflush(stderr);
}

void ErrorHandler(Int_t level, const char* location, const char* fmt, va_list ap) {
  Dispatch(level, location, rootlite_vformat(fmt, ap));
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
  Dispatch(kSysError, location, text);
}

void Fatal(const char* location, const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  std::string text = rootlite_vformat(fmt, ap);
  va_end(ap);
  Dispatch(kFatal, location, text);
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
