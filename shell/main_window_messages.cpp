/*
 * Strips the range marker from a copy-data code: 0x1000005 reaches the handler as 5.
 */
#include "shell/main_window_messages.h"

intptr_t HandleCopyData(uint32_t dwData, const void* data, uint32_t size,
                        const TCopyDataHandler& handler) {
  if (dwData < 0x1000000u || dwData > 0x1FFFFFFu || !handler) return 0;
  return handler(dwData & 0xFFFFFFu, data, size);
}
