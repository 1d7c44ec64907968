/*
 * Counts the processors allowed to the process; a failed query answers true.
 */
#include "shell/start_side_threads.h"

#include <sched.h>

bool StartSideThreadsPayOff() {
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) return true;
  return CPU_COUNT(&allowed) > 1;
}
