/*
 * The first failure claims the exit code by swapping it in for 0, and only that winner prints;
 * EndForControllerLinkError reports the link error on every call.
 */
#include "shell/controller_link_end.h"

#include <cstdio>

#include "interface_texts/message_boxes.h"

void RefuseControllerLink(const std::string& reason) {
  int expected = 0;
  if (ProgramExitCode().compare_exchange_strong(expected, kControllerLinkFailedExitCode)) {
    std::fprintf(stderr, "ZPX: the link with the controlling program failed: %s\n",
                 reason.c_str());
    std::fflush(stderr);
  }
}

void EndForControllerLinkError(const std::string& reason) {
  RefuseControllerLink(reason);
  ReportControllerLinkError();
}
