#pragma once
// Holds back the signals that end a program from outside (a hang-up, a
// terminate, an interrupt, a quit) while a change to stored data is under
// way, so the change finishes (or rolls back) before the program ends. A
// signal that arrives meanwhile stays pending and takes effect the moment
// the object goes. SIGKILL cannot be held back; the rollback journal covers
// it.
//
// Nests: an inner guard gives back exactly the mask it found.
#include <signal.h>

namespace platform {

class DeferredSignals {
 public:
  DeferredSignals();
  ~DeferredSignals();
  DeferredSignals(const DeferredSignals&) = delete;
  DeferredSignals& operator=(const DeferredSignals&) = delete;

 private:
  sigset_t previous_{};
};

}  // namespace platform
