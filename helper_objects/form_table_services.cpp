// The service functions that fill and read the table of a dialog's table
// input: headers, column text lists and default values, cells by line and
// column id, sorting and moving lines, and the table's own service
// function. A function whose form, input, table or column is not found
// changes nothing and gives its failure result.

#include <QString>

#include <string>

#include "foundation/double_text.h"
#include "foundation/number_texts.h"
#include "helper_objects/form_helper.h"
#include "helper_objects/helper_grid.h"
#include "helper_objects/helper_objects_set.h"
#include "service_api/zpx_model_api.h"

namespace {

// Lets a model fill and read the table of a dialog input, addressing it by form handle, input id,
// line and column id. The table is looked up afresh on each call, so no grid pointer is held
// between calls. Cells are handled as text: text, integer and double writes meet in
// SetFormTableCell, which also refreshes an open window, and the UTF-8 and number reads meet in
// FormTableCellUtf8. Headers have to be set before cells can be reached by ids of 0 or more,
// because such an id is resolved through the header list.
const char kFormTableEmptyUtf8[] = "";
// Both failure texts have static storage, so a pointer to one stays valid after the getter
// returns, and the number reads can look at its first character without a null test.
const char16_t kFormTableEmptyWide[] = u"";

// The input with id `inputId` of a live dialog description, when it has a table.
TFormHelperControl* FormTableInput(void* form, int32_t inputId) {
  TFormHelper* f = HelperObjectAs<TFormHelper>(form, hocForm);
  if (!f) return nullptr;
  TFormHelperControl* input = f->FindInput(inputId);
  return input && input->Table ? input : nullptr;
}

// For calls that need just the grid. SetFormTableCell takes the input instead, because it also
// needs the link to the window.
THelperGrid* FormTable(void* form, int32_t inputId) {
  TFormHelperControl* input = FormTableInput(form, inputId);
  return input ? input->Table.get() : nullptr;
}

// A column id as a column number: ids >= 0 name a header (-1 when there is
// none, which fails), negative numbers address hidden cells as they are.
bool FormTableColumn(THelperGrid& grid, int32_t columnId, int32_t& column) {
  // Id -3 passes through as column -3. An unknown id 7 leaves -1 in `column` and returns false;
  // callers must heed that result, since -1 would otherwise address a hidden cell.
  if (columnId < 0) {
    column = columnId;
    return true;
  }
  column = grid.HeaderIndex(columnId);
  return column >= 0;
}

void SetFormTableCell(void* form, int32_t inputId, int32_t line, int32_t columnId,
                      const std::string& text) {
  TFormHelperControl* input = FormTableInput(form, inputId);
  if (!input) return;
  THelperGrid& grid = *input->Table;
  int32_t column = 0;
  if (!FormTableColumn(grid, columnId, column)) return;
  // Taken before the write, because writing a cell can change the number of lines and the refresh
  // below depends on whether it did.
  const int32_t linesBefore = grid.LineCount();
  grid.SetCellTextUtf8(line, column, text);
  // The open window shows the change unless the model holds its updates.
  if (input->View && column >= 0 && !grid.UpdatesHeld) {
    // A changed line count, say from 3 to 4, sends the whole table to the window again; with 3
    // before and after, a repaint is enough. Writes to hidden cells, with a negative column, skip
    // both.
    if (grid.LineCount() != linesBefore) input->PushToWindow(false, true);
    else input->RepaintWindow();
  }
}

const char* FormTableCellUtf8(void* form, int32_t inputId, int32_t line, int32_t columnId,
                              bool& exists) {
  // Set first so that the early return below reports a missing cell. The flag is what separates a
  // missing cell from one that is there but empty, as the text alone does not.
  exists = false;
  THelperGrid* grid = FormTable(form, inputId);
  int32_t column = 0;
  if (!grid || !FormTableColumn(*grid, columnId, column)) return kFormTableEmptyUtf8;
  // The grid's pointer is handed on without a copy, so the caller has nothing to free.
  return grid->GetCellTextUtf8(line, column, &exists);
}

}  // namespace

extern "C" {

void zpxFORMTBLSetHeaderA(void* form, int32_t inputId, int32_t columnId, const char* caption,
                          int32_t flags, int32_t width) {
  try {
    THelperGrid* grid = FormTable(form, inputId);
    if (!grid) return;
    THelperGridHeader* header = grid->FindHeader(columnId);
    if (!header) {
      header = &grid->AddHeader();
      // Storing the id at once lets a second call with the same id find this header and change it
      // instead of adding another. Cell calls reach the column only by an id of 0 or more, as they
      // take negative ids for hidden cells.
      header->Id = columnId;
    }
    header->Caption.SetUtf8(caption ? caption : "");
    // Bits 0 and 1 align the cells, bits 2 and 3 the header. Flags 38 (32 + 4 + 2) give 2 for the
    // cells and 1 for the header, with the header drawn by the model and the cells not.
    header->CellAlignment = GridAlignmentFromFlags(flags & 3);
    header->HeaderAlignment = GridAlignmentFromFlags((flags >> 2) & 3);
    header->CellsDrawnByModel = (flags & 16) != 0;
    header->HeaderDrawnByModel = (flags & 32) != 0;
    header->Width = width;
  } catch (...) {
  }
}

void zpxFORMTBLSetHeaderW(void* form, int32_t inputId, int32_t columnId, const ZPX_WCHAR* caption,
                          int32_t flags, int32_t width) {
  try {
    zpxFORMTBLSetHeaderA(form, inputId, columnId, WStrToUtf8(caption).c_str(), flags, width);
  } catch (...) {
  }
}

void zpxFORMTBLAddHeader(int32_t, int32_t, int32_t, int32_t, int32_t) {}

void zpxFORMTBLSetColTextListA(void* form, int32_t inputId, int32_t columnId, const char* text) {
  try {
    THelperGrid* grid = FormTable(form, inputId);
    THelperGridHeader* header = grid ? grid->FindHeader(columnId) : nullptr;
    if (!header) return;
    if (!text || !*text) {
      // Null or empty text removes the list object itself, so the column is left with no list
      // rather than with a list of no items.
      header->TextList.reset();
      return;
    }
    if (!header->TextList) header->TextList = std::make_unique<std::vector<QString>>();
    header->TextList->clear();
    // One item a line; a line break at the very end starts no further item.
    const QString all = QString::fromUtf8(text);
    qsizetype start = 0;
    // "a\r\nb\n" gives "a" and "b": the second item ends at 4, start becomes 5, which is the size,
    // and the loop stops. Empty lines in between are kept, so "a\n\nb" gives three items.
    while (start < all.size()) {
      qsizetype end = start;
      while (end < all.size() && all[end] != QLatin1Char('\r') && all[end] != QLatin1Char('\n')) ++end;
      header->TextList->push_back(all.mid(start, end - start));
      // A carriage return followed by a line feed counts as one break; without this step each such
      // pair would add an empty item. The bound is tested before the next character is read.
      if (end < all.size() && all[end] == QLatin1Char('\r') && end + 1 < all.size() &&
          all[end + 1] == QLatin1Char('\n'))
        ++end;
      start = end + 1;
    }
  } catch (...) {
  }
}

void zpxFORMTBLSetColTextListW(void* form, int32_t inputId, int32_t columnId, const ZPX_WCHAR* text) {
  try {
    zpxFORMTBLSetColTextListA(form, inputId, columnId, WStrToUtf8(text).c_str());
  } catch (...) {
  }
}

void zpxFORMTBLSetColDefValueA(void* form, int32_t inputId, int32_t columnId, const char* text) {
  try {
    THelperGrid* grid = FormTable(form, inputId);
    // The header must already exist: an unknown id is ignored here, whereas zpxFORMTBLSetHeaderA
    // would add it. A null text sets an empty default.
    if (THelperGridHeader* header = grid ? grid->FindHeader(columnId) : nullptr)
      header->DefaultValue = QString::fromUtf8(text ? text : "");
  } catch (...) {
  }
}

void zpxFORMTBLSetColDefValueW(void* form, int32_t inputId, int32_t columnId, const ZPX_WCHAR* text) {
  try {
    zpxFORMTBLSetColDefValueA(form, inputId, columnId, WStrToUtf8(text).c_str());
  } catch (...) {
  }
}

void zpxFORMTBLSetStrA(void* form, int32_t inputId, int32_t line, int32_t columnId, const char* text) {
  try {
    // A null text does not skip the write; it puts an empty text into the cell.
    SetFormTableCell(form, inputId, line, columnId, text ? text : "");
  } catch (...) {
  }
}

void zpxFORMTBLSetStrW(void* form, int32_t inputId, int32_t line, int32_t columnId,
                       const ZPX_WCHAR* text) {
  try {
    SetFormTableCell(form, inputId, line, columnId, WStrToUtf8(text));
  } catch (...) {
  }
}

const char* zpxFORMTBLGetStrA(void* form, int32_t inputId, int32_t line, int32_t columnId,
                              int32_t* exists) {
  try {
    bool found = false;
    const char* text = FormTableCellUtf8(form, inputId, line, columnId, found);
    if (exists) *exists = found ? 1 : 0;
    return text;
  } catch (...) {
    // Repeated here because an exception can strike before the flag is set above. The caller still
    // gets a text, not null.
    if (exists) *exists = 0;
    return kFormTableEmptyUtf8;
  }
}

const ZPX_WCHAR* zpxFORMTBLGetStrW(void* form, int32_t inputId, int32_t line, int32_t columnId,
                                   int32_t* exists) {
  try {
    // Cleared before the lookup, since the failure return below leaves without touching the flag
    // again.
    if (exists) *exists = 0;
    THelperGrid* grid = FormTable(form, inputId);
    int32_t column = 0;
    if (!grid || !FormTableColumn(*grid, columnId, column)) return kFormTableEmptyWide;
    bool found = false;
    // Asks the grid for its wide text directly; converting the UTF-8 text here would leave no
    // lasting buffer to return.
    const char16_t* text = grid->GetCellTextWide(line, column, &found);
    if (exists) *exists = found ? 1 : 0;
    return text;
  } catch (...) {
    if (exists) *exists = 0;
    return kFormTableEmptyWide;
  }
}

void zpxFORMTBLSetInt(void* form, int32_t inputId, int32_t line, int32_t columnId, int32_t value) {
  try {
    // The number is stored as text, so the text getters can read it back, and an open window is
    // refreshed just as for a text write.
    SetFormTableCell(form, inputId, line, columnId, SignedToText(value, 10, 0));
  } catch (...) {
  }
}

int32_t zpxFORMTBLGetInt(void* form, int32_t inputId, int32_t line, int32_t columnId,
                         int32_t* exists) {
  try {
    bool found = false;
    const char* text = FormTableCellUtf8(form, inputId, line, columnId, found);
    if (exists) *exists = found ? 1 : 0;
    // 0 comes back for a missing cell, an empty one and one that holds 0; `exists` tells only the
    // missing cell apart.
    return *text ? TextToSigned(text) : 0;
  } catch (...) {
    if (exists) *exists = 0;
    return 0;
  }
}

void zpxFORMTBLSetDouble(void* form, int32_t inputId, int32_t line, int32_t columnId, double value) {
  try {
    SetFormTableCell(form, inputId, line, columnId, DoubleToShortText(value));
  } catch (...) {
  }
}

double zpxFORMTBLGetDouble(void* form, int32_t inputId, int32_t line, int32_t columnId,
                           int32_t* exists) {
  try {
    bool found = false;
    const char* text = FormTableCellUtf8(form, inputId, line, columnId, found);
    if (exists) *exists = found ? 1 : 0;
    return *text ? TextToDouble(text) : 0.0;
  } catch (...) {
    if (exists) *exists = 0;
    return 0.0;
  }
}

int32_t zpxFORMTBLGetDoubleP(void* form, int32_t inputId, int32_t line, int32_t columnId,
                             double* value) {
  try {
    bool found = false;
    const char* text = FormTableCellUtf8(form, inputId, line, columnId, found);
    // Existence is the return value here, so an empty cell gives 1 with 0.0 in `value`. Passing
    // null for `value` makes the call a plain test for the cell.
    if (value) *value = *text ? TextToDouble(text) : 0.0;
    return found ? 1 : 0;
  } catch (...) {
    if (value) *value = 0.0;
    return 0;
  }
}

int32_t zpxFORMTBLSortTable(void* form, int32_t inputId, int32_t ascending, const int32_t* columnIds,
                            int32_t count, int32_t currentLine) {
  try {
    THelperGrid* grid = FormTable(form, inputId);
    // Without a table, or after an exception, the line number comes back unchanged, so a caller
    // can assign the result straight to its current line.
    if (!grid) return currentLine;
    return grid->SortLines(ascending != 0, columnIds, count, currentLine);
  } catch (...) {
    return currentLine;
  }
}

int32_t zpxFORMTBLMoveLine(void* form, int32_t inputId, int32_t from, int32_t to) {
  try {
    THelperGrid* grid = FormTable(form, inputId);
    // The condition covers both parts: 1 needs a table and a true result from MoveLine, so 0 may
    // mean either is lacking.
    return grid && grid->MoveLine(from, to) ? 1 : 0;
  } catch (...) {
    return 0;
  }
}

int32_t zpxFORMTBLExchangeLines(void* form, int32_t inputId, int32_t a, int32_t b) {
  try {
    THelperGrid* grid = FormTable(form, inputId);
    return grid && grid->ExchangeLines(a, b) ? 1 : 0;
  } catch (...) {
    return 0;
  }
}

void zpxFORMTBLSetServFunc(void* form, int32_t inputId, ZPX_FORMSERVFUNC service) {
  try {
    // Kept in the table itself, apart from the service function given to zpxFORMShowModalServ.
    // Null is stored like any other value and so removes an earlier function.
    if (THelperGrid* grid = FormTable(form, inputId)) grid->ServiceFunc = service;
  } catch (...) {
  }
}

}  // extern "C"
