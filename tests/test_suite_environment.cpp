// Releases the caches cairo and fontconfig keep for the process once every
// test has run, so that leak checking reports only the suite's own leaks.
#include <dlfcn.h>

#include <gtest/gtest.h>

namespace {

class DrawingLibraryCaches : public testing::Environment {
 public:
  void TearDown() override
  {
    // Looked up at run time: both libraries come in through rootlite's painter.
    if (auto reset = reinterpret_cast<void (*)()>(dlsym(RTLD_DEFAULT, "cairo_debug_reset_static_data")))
      reset();
    if (auto fini = reinterpret_cast<void (*)()>(dlsym(RTLD_DEFAULT, "FcFini"))) fini();
  }
};

const testing::Environment* const kCaches = testing::AddGlobalTestEnvironment(new DrawingLibraryCaches);

} // namespace
