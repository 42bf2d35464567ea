// Holds back the messages of the current thread below kFatal while it lives: for work whose
// complaints are not the user's (e.g. evaluating a formula once to check that it parses).
// Thread-local, so other threads' messages and gErrorIgnoreLevel are untouched.
#ifndef ROOTLITE_CORE_MESSAGEMUTE_H
#define ROOTLITE_CORE_MESSAGEMUTE_H

namespace rootlite {

class MessageMute {
 public:
  MessageMute();
  ~MessageMute();
  MessageMute(const MessageMute&) = delete;
  MessageMute& operator=(const MessageMute&) = delete;
  // Whether the current thread's messages are held back.
  static bool Active();
};

}  // namespace rootlite

#endif
