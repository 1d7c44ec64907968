// The ZPX program.

#include "platform/process_heap.h"
#include "shell/ui/program_run.h"

int main(int argc, char** argv) {
  // Before the heap grows: freed memory stays for reuse.
  KeepFreedHeapForReuse();
  return RunProgram(argc, argv);
}
