// The service functions of CSV tables. A handle is taken only when the
// live-object registry knows it as a CSV table.

#include "helper_objects/csv_helper.h"
#include "helper_objects/helper_objects_set.h"
#include "service_api/zpx_model_api.h"

namespace {

// Null for a handle that fails the lookup, which turns the setters below into no-ops and sends the
// getters to their empty text.
TCSVHelper* LiveCsvTable(void* handle) { return HelperObjectAs<TCSVHelper>(handle, hocCsv); }

}  // namespace

extern "C" {

void* zpxCSVCreate() {
  try {
    // No exception may leave a C function, so a failed creation comes back as null.
    return LinkNewHelperObject(new TCSVHelper());
  } catch (...) {
    return nullptr;
  }
}

void zpxCSVSetItemA(void* table, int32_t line, int32_t column, const char* text) {
  try {
    if (TCSVHelper* t = LiveCsvTable(table)) t->SetItem(line, column, text);
  } catch (...) {
  }
}

void zpxCSVSetItemW(void* table, int32_t line, int32_t column, const ZPX_WCHAR* text) {
  try {
    if (TCSVHelper* t = LiveCsvTable(table)) t->SetItemW(line, column, text);
  } catch (...) {
  }
}

// The pointer leads into the cell's own text, which the table keeps, so the caller must not free
// it. A bad handle, a missing cell and an exception all end at the empty text.
const char* zpxCSVGetItemA(void* table, int32_t line, int32_t column) {
  try {
    if (TCSVHelper* t = LiveCsvTable(table))
      if (TDualString* cell = t->Item(line, column)) return cell->Utf8Chars();
  } catch (...) {
  }
  return "";
}

const ZPX_WCHAR* zpxCSVGetItemW(void* table, int32_t line, int32_t column) {
  static const ZPX_WCHAR kNoCellText[1] = {0};
  try {
    if (TCSVHelper* t = LiveCsvTable(table))
      if (TDualString* cell = t->Item(line, column)) return cell->WideChars();
  } catch (...) {
  }
  return kNoCellText;
}

}  // extern "C"
