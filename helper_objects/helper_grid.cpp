// The table data of dialog table inputs: cells, lines, headers, sorting and
// the copy used to restore a table when its dialog is cancelled.

#include "helper_objects/helper_grid.h"

#include <algorithm>
#include <cstring>

namespace {

const char kHelperGridEmptyUtf8[] = "";
const char16_t kHelperGridEmptyWide[] = u"";

void CopyHelperGridCells(std::deque<TDualString>& to, const std::deque<TDualString>& from) {
  to.clear();
  for (const TDualString& cell : from) to.push_back(cell);
}

// Byte order of the cells' UTF-8 texts, key by key; a missing cell is empty.
int CompareHelperGridLines(THelperGridLine& a, THelperGridLine& b, const std::vector<int32_t>& keys) {
  for (int32_t key : keys) {
    TDualString* ca = a.Cell(key, false);
    TDualString* cb = b.Cell(key, false);
    const char* ta = ca ? ca->Utf8Chars() : kHelperGridEmptyUtf8;
    const char* tb = cb ? cb->Utf8Chars() : kHelperGridEmptyUtf8;
    const int c = std::strcmp(ta, tb);  // compares as unsigned characters
    if (c != 0) return c;
  }
  return 0;
}

}  // namespace

TDualString* THelperGridLine::Cell(int32_t column, bool create) {
  std::deque<TDualString>& cells = column >= 0 ? Cells : HiddenCells;
  const size_t index = column >= 0 ? size_t(column) : size_t(-int64_t(column) - 1);
  if (index >= cells.size()) {
    if (!create) return nullptr;
    cells.resize(index + 1);
  }
  return &cells[index];
}

void THelperGridLine::CopyFrom(const THelperGridLine& source) {
  CopyHelperGridCells(Cells, source.Cells);
  CopyHelperGridCells(HiddenCells, source.HiddenCells);
}

QString THelperGridHeader::ShownText(const QString& cellText) const {
  if (!TextList) return cellText;
  int64_t n = 0;
  for (QChar c : cellText) {
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) break;
    n = n * 10 + (c.unicode() - '0');
    if (n > int64_t(INT32_MAX)) return {};
  }
  return n < int64_t(TextList->size()) ? (*TextList)[size_t(n)] : QString();
}

THelperGrid::THelperGrid() { EmptyText.SetUtf8("(нет)"); }

THelperGridLine* THelperGrid::Line(int32_t index) {
  if (index == ExtraLine) return &Extra;
  return IsLine(index) ? Lines[size_t(index)].get() : nullptr;
}

THelperGridLine& THelperGrid::AddLine() {
  ++revision_;
  Lines.push_back(std::make_unique<THelperGridLine>());
  return *Lines.back();
}

void THelperGrid::InsertLine(int32_t index, bool appendAllowed) {
  ++revision_;
  if (IsLine(index)) Lines.insert(Lines.begin() + index, std::make_unique<THelperGridLine>());
  else if (appendAllowed) AddLine();
}

bool THelperGrid::DeleteLine(int32_t index) {
  if (!IsLine(index)) return false;
  ++revision_;
  Lines.erase(Lines.begin() + index);
  return true;
}

bool THelperGrid::ExchangeLines(int32_t a, int32_t b) {
  if (!IsLine(a) || !IsLine(b) || a == b) return false;
  ++revision_;
  std::swap(Lines[size_t(a)], Lines[size_t(b)]);
  return true;
}

bool THelperGrid::MoveLine(int32_t from, int32_t to) {
  if (!IsLine(from) || !IsLine(to) || from == to) return false;
  ++revision_;
  std::unique_ptr<THelperGridLine> line = std::move(Lines[size_t(from)]);
  Lines.erase(Lines.begin() + from);
  Lines.insert(Lines.begin() + to, std::move(line));
  return true;
}

int32_t THelperGrid::SortLines(bool ascending, const int32_t* ids, int32_t count, int32_t currentLine) {
  if (Lines.empty() || !ids || count <= 0) return currentLine;
  ++revision_;
  std::vector<int32_t> keys;
  for (int32_t i = 0; i < count; ++i) {
    if (ids[i] < 0) {
      keys.push_back(ids[i]);
    } else {
      const int32_t position = HeaderIndex(ids[i]);
      if (position >= 0) keys.push_back(position);
    }
  }
  // Selection sort: the current line's index follows every exchange.
  const int32_t n = LineCount();
  for (int32_t i = 0; i + 1 < n; ++i) {
    int32_t best = i;
    for (int32_t j = i + 1; j < n; ++j) {
      const int c = CompareHelperGridLines(*Lines[size_t(j)], *Lines[size_t(best)], keys);
      if (ascending ? c < 0 : c > 0) best = j;
    }
    if (best == i) continue;
    std::swap(Lines[size_t(i)], Lines[size_t(best)]);
    if (currentLine == i) currentLine = best;
    else if (currentLine == best) currentLine = i;
  }
  return currentLine;
}

void THelperGrid::ClearLines() {
  ++revision_;
  Lines.clear();
}

void THelperGrid::Clear() {
  ++revision_;
  Extra = THelperGridLine();
  Lines.clear();
  Headers.clear();
}

void THelperGrid::Assign(const THelperGrid& source) {
  if (&source == this) return;
  Clear();
  Extra.CopyFrom(source.Extra);
  HeaderRowHeight = source.HeaderRowHeight;
  RowHeight = source.RowHeight;
  FirstColumnFixed = source.FirstColumnFixed;
  AddButtonShown = source.AddButtonShown;
  UpDownButtonsShown = source.UpDownButtonsShown;
  PropButtonShown = source.PropButtonShown;
  DelButtonShown = source.DelButtonShown;
  ShowButtonShown = source.ShowButtonShown;
  AddHint = source.AddHint;
  UpHint = source.UpHint;
  DownHint = source.DownHint;
  DelHint = source.DelHint;
  PropHint = source.PropHint;
  ShowHint = source.ShowHint;
  AddMode = source.AddMode;
  MinLines = source.MinLines;
  for (const auto& line : source.Lines) AddLine().CopyFrom(*line);
  for (const auto& h : source.Headers) {
    THelperGridHeader& copy = AddHeader();
    copy.Id = h->Id;
    copy.Caption = h->Caption;
    copy.CellAlignment = h->CellAlignment;
    copy.HeaderAlignment = h->HeaderAlignment;
    copy.CellsDrawnByModel = h->CellsDrawnByModel;
    copy.HeaderDrawnByModel = h->HeaderDrawnByModel;
    copy.Width = h->Width;
    if (h->TextList) copy.TextList = std::make_unique<std::vector<QString>>(*h->TextList);
    copy.DefaultValue = h->DefaultValue;
  }
}

THelperGridHeader& THelperGrid::AddHeader() {
  Headers.push_back(std::make_unique<THelperGridHeader>());
  return *Headers.back();
}

THelperGridHeader* THelperGrid::FindHeader(int32_t id) {
  const int32_t i = HeaderIndex(id);
  return i >= 0 ? Headers[size_t(i)].get() : nullptr;
}

int32_t THelperGrid::HeaderIndex(int32_t id) const {
  for (size_t i = 0; i < Headers.size(); ++i)
    if (Headers[i]->Id == id) return int32_t(i);
  return -1;
}

const char* THelperGrid::GetCellTextUtf8(int32_t line, int32_t column, bool* exists) {
  THelperGridLine* l = Line(line);
  TDualString* cell = l ? l->Cell(column, false) : nullptr;
  if (exists) *exists = cell != nullptr;
  return cell ? cell->Utf8Chars() : kHelperGridEmptyUtf8;
}

const char16_t* THelperGrid::GetCellTextWide(int32_t line, int32_t column, bool* exists) {
  THelperGridLine* l = Line(line);
  TDualString* cell = l ? l->Cell(column, false) : nullptr;
  if (exists) *exists = cell != nullptr;
  return cell ? cell->WideChars() : kHelperGridEmptyWide;
}

void THelperGrid::SetCellText(int32_t line, int32_t column, const QString& text) {
  if (line < ExtraLine) return;
  ++revision_;
  while (line >= LineCount()) AddLine();
  Line(line)->Cell(column, true)->SetUnicode(text);
}

void THelperGrid::SetCellTextUtf8(int32_t line, int32_t column, const std::string& text) {
  if (line < ExtraLine) return;
  ++revision_;
  while (line >= LineCount()) AddLine();
  Line(line)->Cell(column, true)->SetUtf8(text);
}

int32_t GridAlignmentFromFlags(int32_t twoBits) {
  switch (twoBits & 3) {
    case 0: return hgaLeft;
    case 2: return hgaRight;
    default: return hgaCentre;
  }
}

int32_t GridAlignmentForModel(int32_t alignment) {
  return alignment == hgaLeft ? 0 : alignment == hgaRight ? 2 : 1;
}

int32_t FittedGridColumnWidth(THelperGrid& grid, size_t column,
                              const std::function<int32_t(const QString&)>& textWidth) {
  // The first line sets the width, the others widen it.
  int32_t fitted = 0;
  bool measured = false;
  for (auto& line : grid.Lines) {
    if (column >= line->Cells.size()) continue;
    const int32_t w = textWidth(line->Cells[column].GetUnicode()) + 10;
    if (!measured || w > fitted) fitted = w;
    measured = true;
  }
  return fitted;
}

std::vector<int32_t> ArrangeGridColumnWidths(THelperGrid& grid, int32_t clientWidth,
                                             const std::vector<int32_t>& currentWidths,
                                             const std::function<int32_t(size_t)>& fittedWidth) {
  const size_t n = grid.Headers.size();
  std::vector<int32_t> widths(n, 0);
  for (size_t i = 0; i < n && i < currentWidths.size(); ++i) widths[i] = currentWidths[i];
  const bool hasLines = !grid.Lines.empty();
  int64_t taken = 0;
  int32_t sharing = 0;
  for (size_t c = 0; c < n; ++c) {
    const int32_t w = grid.Headers[c]->Width;
    if (w > 0) {
      widths[c] = w;
      taken += w;
    } else if (w < 0 || !hasLines) {
      ++sharing;
    } else {
      widths[c] = fittedWidth(c);
      taken += widths[c];
    }
  }
  if (sharing > 0) {
    const int32_t share = int32_t((int64_t(clientWidth) - taken - int64_t(n)) / sharing);
    for (size_t c = 0; c < n; ++c)
      if (grid.Headers[c]->Width < 0) widths[c] = share;
  }
  return widths;
}
