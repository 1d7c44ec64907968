/*
 * Holds the single pointer to the installed host, which is neither owned nor deleted here.
 */
#include "tools/uninstaller/operation_host.h"

namespace uninstaller {

namespace {
TOperationHost* InstalledHost = nullptr;
}  // namespace

TOperationHost* OperationHost() { return InstalledHost; }

void SetOperationHost(TOperationHost* host) { InstalledHost = host; }

}  // namespace uninstaller
