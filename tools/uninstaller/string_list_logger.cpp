#include "tools/uninstaller/string_list_logger.h"

namespace uninstaller {

namespace {

// Lines as a string list takes a text: CR LF, CR and LF each end a line,
// and a final break makes no empty last line.
QStringList SplitTextLines(const QString& text) {
  QStringList lines;
  qsizetype start = 0;
  const qsizetype n = text.size();
  qsizetype i = 0;
  while (i < n) {
    const QChar c = text[i];
    if (c == u'\r' || c == u'\n') {
      lines.append(text.mid(start, i - start));
      if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n') ++i;
      start = ++i;
      continue;
    }
    ++i;
  }
  if (start < n) lines.append(text.mid(start));
  return lines;
}

}  // namespace

bool TStringListLogger::AddLine(char16_t kind, const QString& text, int32_t mode) {
  if (!text.contains(u'\n')) return AddSingleLine(kind, text, mode);
  const QStringList lines = SplitTextLines(text);
  bool result = !IsCancelled();
  for (qsizetype i = 0; i < lines.size(); ++i) {
    result = i == 0 ? AddSingleLine(kind, lines[i], mode) : AddSingleLine(u'.', lines[i], 0);
    if (!result) break;
  }
  return result;
}

bool TStringListLogger::AddSingleLine(char16_t kind, const QString& text, int32_t mode) {
  const bool result = !IsCancelled();
  if (kind == u'-' && Lines.isEmpty()) return result;
  if (kind == 0 || kind > u'z') kind = u'.';
  if (kind == u'!') HasWarnings = true;
  if (kind == u'#') HasErrors = true;
  switch (mode) {
    case 0:
      Lines.append(QChar(kind) + text);
      break;
    case 1:
      if (!Lines.isEmpty()) {
        QString& last = Lines.last();
        if (kind != u' ' && !last.isEmpty()) last[0] = QChar(kind);
        last += text;
      }
      break;
    case 2:
      if (Lines.isEmpty()) Lines.append(QChar(kind) + text);
      else Lines.last() = QChar(kind) + text;
      break;
    default:
      break;
  }
  return result;
}

void TStringListLogger::Reset(bool clearLines) {
  TLogger::Reset(clearLines);
  if (clearLines) Lines.clear();
}

void TStringListLogger::AssignFrom(TStringListLogger* other) {
  if (!other) return;
  OverallActive = other->OverallActive;
  OverallScale = other->OverallScale;
  OverallPosition = other->OverallPosition;
  OverallMax = other->OverallMax;
  StepActive = other->StepActive;
  StepScale = other->StepScale;
  StepPosition = other->StepPosition;
  StepMax = other->StepMax;
  HasErrors = other->HasErrors;
  HasWarnings = other->HasWarnings;
  Cancelled = other->Cancelled;
  StatusOn = other->StatusOn;
  StatusArg1 = other->StatusArg1;
  StatusArg2 = other->StatusArg2;
  StatusTextFunc = other->StatusTextFunc;
  Lines.clear();
  if (!other->Lines.isEmpty()) Lines.append(other->Lines.last());
}

bool TStringListLogger::TransferTo(TStringListLogger* target) {
  if (!target) return true;
  target->OverallActive = OverallActive;
  target->OverallScale = OverallScale;
  target->OverallPosition = OverallPosition;
  target->OverallMax = OverallMax;
  target->StepActive = StepActive;
  target->StepScale = StepScale;
  target->StepPosition = StepPosition;
  target->StepMax = StepMax;
  target->HasErrors = HasErrors;
  target->HasWarnings = HasWarnings;
  target->StatusOn = StatusOn;
  target->StatusArg1 = StatusArg1;
  target->StatusArg2 = StatusArg2;
  target->StatusTextFunc = StatusTextFunc;
  const qsizetype n = Lines.size();
  if (n > 0) {
    const QString kept = Lines.last();
    if (target->Lines.isEmpty()) target->Lines.append(Lines[0]);
    else target->Lines.last() = Lines[0];
    for (qsizetype i = 1; i < n; ++i) target->Lines.append(Lines[i]);
    Lines.clear();
    Lines.append(kept);
  }
  if (target->LinesChanged(static_cast<int32_t>(n)) && !target->IsCancelled()) return true;
  Cancelled = true;
  return false;
}

bool TStringListLogger::LinesChanged(int32_t) { return true; }

}  // namespace uninstaller
