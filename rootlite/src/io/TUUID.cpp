#include "TUUID.h"

#include <cstdio>
#include <random>

#include "io/Bytes.h"

TUUID::TUUID() {
  std::random_device rd;
  for (int i = 0; i < 16; i += 4) {
    const unsigned v = rd();
    for (int j = 0; j < 4; ++j) fBytes[i + j] = UChar_t(v >> (8 * j));
  }
  fBytes[6] = UChar_t((fBytes[6] & 0x0f) | 0x40);  // version 4
  fBytes[8] = UChar_t((fBytes[8] & 0x3f) | 0x80);  // RFC 4122 variant
}

void TUUID::FillBuffer(char*& buffer) const {
  rootlite::bytes::Put(buffer, Short_t(1));
  for (UChar_t b : fBytes) *buffer++ = static_cast<char>(b);
}

void TUUID::ReadBuffer(const char*& buffer) {
  rootlite::bytes::Get<Short_t>(buffer);
  for (UChar_t& b : fBytes) b = static_cast<UChar_t>(*buffer++);
}

TString TUUID::AsString() const {
  char s[40];
  const UChar_t* u = fBytes;
  std::snprintf(s, sizeof s,
                "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x", u[0],
                u[1], u[2], u[3], u[4], u[5], u[6], u[7], u[8], u[9], u[10], u[11], u[12], u[13],
                u[14], u[15]);
  return TString(s);
}
