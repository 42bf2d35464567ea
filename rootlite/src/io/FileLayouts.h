// The class layouts a file declares, kept by the file once its streamer-info record is read.
#ifndef ROOTLITE_IO_FILELAYOUTS_H
#define ROOTLITE_IO_FILELAYOUTS_H

#include <vector>

#if __has_include("io/StreamerInfo.h")
#include "io/StreamerInfo.h"
#define ROOTLITE_HAVE_STREAMER_INFO 1
#endif

namespace rootlite {
struct FileLayouts {
#ifdef ROOTLITE_HAVE_STREAMER_INFO
  std::vector<StreamerInfoRecord> records;
#endif
};
}  // namespace rootlite

#endif
