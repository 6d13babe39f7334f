/*
 * Blocks the four ending signals for the calling thread and restores the exact earlier mask on
 * destruction, so guards nest.
 */
#include "platform/deferred_signals.hpp"

#include <pthread.h>

#include <initializer_list>

namespace platform {

DeferredSignals::DeferredSignals() {
  sigset_t held;
  sigemptyset(&held);
  for (int sig : {SIGHUP, SIGTERM, SIGINT, SIGQUIT}) sigaddset(&held, sig);
  ::pthread_sigmask(SIG_BLOCK, &held, &previous_);
}

DeferredSignals::~DeferredSignals() { ::pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }

}  // namespace platform
