/*
 * Writes selection criteria as text and reads them back, either as bare text or as a file headed
 * by a signature line. The text holds a line or block for every registry control, then optional
 * lines and blocks for types, layers, fragments, parameters and classes. Switches and positions
 * are read through TSelectionCriteria's own setters, so the click rules act on each line in turn,
 * and what was read before a bad line stays in the object. The caller has to run PrepareLists
 * first, since layers, classes and list positions are matched against the items it filled.
 */
#include "scheme_services/selection_criteria_text.h"


#include <limits>

#include "foundation/ascii_case.h"
#include "foundation/control_state_lines.h"
#include "foundation/local_mem_io.h"
#include "foundation/message_services.h"
#include "foundation/named_file_read.h"
#include "foundation/text_file_stack.h"
#include "foundation/text_keywords.h"
#include "foundation/text_line_writers.h"
#include "foundation/text_words.h"
#include "foundation/utf_codec.h"
#include "interface_texts/message_boxes.h"
#include "scheme_services/selection_criteria.h"
#include "platform/file_system.h"

namespace {

using K = TCriteriaControlKind;

constexpr char kCriteriaSignature[] = "EXPGROUPSEL";
// Must equal the length of kCriteriaSignature without its final null; LoadCriteriaBytes compares
// exactly this many bytes.
constexpr size_t kCriteriaSignatureLength = 11;
constexpr char kCriteriaFormName[] = "SelectForm";

// Items each followed by CR LF, as one value.
std::string JoinCriteriaItems(const QStringList& items) {
  std::string joined;
  for (const QString& item : items) joined += UStrToUtf8(item) + "\r\n";
  return joined;
}

// Reverses JoinCriteriaItems and also takes bare CR or LF. Only one final break is cut, so an
// empty last item survives: the letter a followed by two breaks gives a and an empty item.
QStringList SplitCriteriaItems(const std::string& value) {
  QString text = Utf8ToUStr(value);
  // CR LF is replaced first; replacing lone CRs earlier would turn each pair into two breaks.
  text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
  if (text.endsWith(QLatin1Char('\n'))) text.chop(1);
  if (text.isEmpty()) return {};
  return text.split(QLatin1Char('\n'));
}

std::string CriteriaEntryValue(const TCriteriaControl& c) {
  switch (c.Kind) {
    case K::Check:
    case K::Radio:
      return ControlStateCheckValue(c.Checked);
    case K::List:
    case K::UpDown:
      return ControlStatePosValue(c.Pos);
    case K::Edit:
    case K::EditCombo:
      return ControlStateTextValue(c.Text);
    case K::Frame:
      break;
  }
  return std::string();
}

// Every entry is written whatever its state, so the file also records cleared boxes and unselected
// lists, and a frame becomes an empty nested block.
bool WriteCriteriaControls(TBaseIO* out, const TSelectionCriteria& criteria) {
  TControlStateWriter controls(out);
  controls.Begin(kCriteriaFormName);
  for (const TCriteriaControl& c : criteria.Controls()) {
    if (!controls.Ok()) break;
    if (c.Kind == K::Frame)
      controls.Begin(c.Name) && controls.End();
    else
      controls.Control(c.Name, CriteriaEntryValue(c));
  }
  return controls.End();
}

bool WriteNameBlock(TBaseIO* out, const char* keyword, const QStringList& names) {
  bool ok = IOWriteIndentedLine(out, keyword, 0) && IOWriteIndentedLine(out, "begin", 0);
  for (const QString& name : names)
    ok = ok && IOWriteIndentedLine(out, EscapeTextValue(UStrToUtf8(name), true), 0);
  return ok && IOWriteIndentedLine(out, "end", 0);
}

bool WriteTypeLine(TBaseIO* out, const char* keyword, const char* structKeyword,
                   const std::string& type, const std::string& structName) {
  if (type.empty()) return true;
  std::string line = TextKeywordString(keyword, type);
  if (!structName.empty()) line += ' ' + TextKeywordString(structKeyword, structName);
  return IOWriteIndentedLine(out, line, 0);
}

// Sections guarded by a check box are written only while it is on, so layers, fragments,
// parameters or classes entered under a cleared box are not stored. The first failure ends the
// work.
bool WriteCriteria(TBaseIO* out, const TSelectionCriteria& c) {
  if (!WriteCriteriaControls(out, c) ||
      !WriteTypeLine(out, "type", "struct", c.SourceType, c.SourceStruct) ||
      !WriteTypeLine(out, "types", "cname", c.PortType, c.PortStruct))
    return false;
  if (c.Checked("CBLayers") &&
      !WriteNameBlock(out, "layers", TSelectionCriteria::CheckedItems(c.LayerItems, c.LayerChecks)))
    return false;
  if (c.Checked("CBComment")) {
    const QStringList fragments = c.CommentFragments(false);
    if (!fragments.isEmpty() &&
        !IOWriteIndentedLine(out, TextKeywordString("comment", JoinCriteriaItems(fragments)), 0))
      return false;
  }
  // Names and values go out as a pair, since ReadCriteriaText drops both when their counts differ.
  if (c.Checked("CBConnParam") && !c.ParamNames.isEmpty() &&
      !(IOWriteIndentedLine(out, TextKeywordString("param", JoinCriteriaItems(c.ParamNames)), 0) &&
        IOWriteIndentedLine(out, TextKeywordString("data", JoinCriteriaItems(c.ParamValues)), 0)))
    return false;
  if (c.Checked("CB_Classes") &&
      !WriteNameBlock(out, "classes", TSelectionCriteria::CheckedItems(c.ClassItems, c.ClassChecks)))
    return false;
  return true;
}

// The position after the last write is the length of the text. Buffer may be null, and the empty
// literal then takes its place.
std::string IOBytes(TLocalMemIO& io) {
  return std::string(io.Buffer() ? io.Buffer() : "", static_cast<size_t>(io.GetPosition()));
}

// The rest of a "ctrl" line; false when the value word does not fit.
bool ReadCriteriaValue(TTextFileStack& reader, const char*& cursor, TSelectionCriteria& criteria,
                       TCriteriaControl& c) {
  const std::string keyword = AsciiLower(reader.ReadValue(cursor));
  int32_t number = 0;
  switch (c.Kind) {
    case K::Check:
    case K::Radio:
      if (keyword != "on" && keyword != "off") return false;
      // Goes through the click rules, so CBBlocks on checks its five members until their own lines
      // say otherwise.
      criteria.SetEntryChecked(c, keyword == "on");
      return true;
    case K::List:
      // A list may name its item instead of its position. Text that matches no item gives -1, so
      // nothing is selected.
      if (keyword == "text") {
        const QString text = Utf8ToUStr(UnescapeTextValue(reader.ReadValue(cursor)));
        criteria.SetEntryPos(c, static_cast<int32_t>(c.Items.indexOf(text)));
        return true;
      }
      [[fallthrough]];
    case K::UpDown:
      // Reached by lists too, through the fallthrough; SetEntryPos then clamps the number for an
      // up-down or selects nothing for a list without such an item.
      if (keyword != "pos" || !reader.ReadInt(cursor, &number)) return false;
      criteria.SetEntryPos(c, number);
      return true;
    case K::Edit:
    case K::EditCombo:
      if (keyword != "text") return false;
      c.Text = Utf8ToUStr(UnescapeTextValue(reader.ReadValue(cursor)));
      return true;
    case K::Frame:
      break;
  }
  return false;
}

// The lines of a control block up to its "end" (the "content" line is
// read). Frames' blocks hold nothing the criteria keep.
bool ReadCriteriaControls(TTextFileStack& reader, TSelectionCriteria& criteria, int32_t depth) {
  while (reader.NextLine(true)) {
    const char* cursor = nullptr;
    const std::string word = reader.ReadValue(cursor);
    if (word == "begin") continue;
    if (word == "end") return true;
    if (word == "ctrl") {
      const QString name = Utf8ToUStr(reader.ReadValue(cursor));
      // Older files kept the fragments in a memo of their own.
      if (name.compare(QLatin1String("MComment"), Qt::CaseInsensitive) == 0) {
        if (AsciiLower(reader.ReadValue(cursor)) != "text") return false;
        // Kept apart until ReadCriteriaText merges it, because the comment line holding the newer
        // fragments may come later in the text.
        criteria.MemoComment = SplitCriteriaItems(UnescapeTextValue(reader.ReadValue(cursor)));
        continue;
      }
      // A control the registry does not know is passed over, while a known one with a wrong value
      // word fails the whole read.
      TCriteriaControl* c = criteria.Find(name);
      if (c && c->Kind != K::Frame && !ReadCriteriaValue(reader, cursor, criteria, *c)) return false;
    } else if (word == "content") {
      const TCriteriaControl* frame = criteria.Find(Utf8ToUStr(reader.ReadValue(cursor)));
      // Starting from depth 0, frames are entered down to depth 8; deeper ones are skipped as
      // whole blocks, which bounds the recursion on any input.
      if (frame && frame->Kind == K::Frame && depth < 8) {
        if (!ReadCriteriaControls(reader, criteria, depth + 1)) return false;
      } else {
        SkipTextBlock(reader, true);
      }
    } else {
      return false;
    }
  }
  return false;  // the text ended inside the block
}

// Names of a "layers" or "classes" block, one value a line, up to "end".
bool ReadNameBlock(TTextFileStack& reader, QStringList& names) {
  while (reader.NextLine(true)) {
    const char* cursor = nullptr;
    const std::string first = reader.ReadValue(cursor);
    // The keywords are recognised in the word as it stands, before unescaping, which is applied to
    // names alone.
    const std::string lower = AsciiLower(first);
    if (lower == "begin") continue;
    if (lower == "end") return true;
    names << Utf8ToUStr(UnescapeTextValue(first));
  }
  return false;
}

// The structure name is cleared first, so a type without one does not keep the name from earlier
// criteria. structKeyword has to be in lower case to match.
void ReadTypePair(TTextFileStack& reader, const char*& cursor, const char* structKeyword,
                  std::string& type, std::string& structName) {
  structName.clear();
  type = UnescapeTextValue(reader.ReadValue(cursor));
  if (AsciiLower(reader.ReadValue(cursor)) == structKeyword)
    structName = UnescapeTextValue(reader.ReadValue(cursor));
}

// Sections may come in any order and a repeated one is accepted. An unknown word fails the read,
// while running out of lines here is the normal end.
bool ReadCriteriaSections(TTextFileStack& reader, TSelectionCriteria& c, QStringList& fragments) {
  while (reader.NextLine(true)) {
    const char* cursor = nullptr;
    const std::string word = AsciiLower(reader.ReadValue(cursor));
    if (word == "content") {
      if (!ReadCriteriaControls(reader, c, 0)) return false;
    } else if (word == "type") {
      ReadTypePair(reader, cursor, "struct", c.SourceType, c.SourceStruct);
    } else if (word == "types") {
      ReadTypePair(reader, cursor, "cname", c.PortType, c.PortStruct);
    } else if (word == "layers" || word == "classes") {
      QStringList names;
      const bool ended = ReadNameBlock(reader, names);
      const bool layers = word == "layers";
      // Names read before a broken end are still marked. CheckItemByName's answer is ignored, so
      // layers or classes the current lists lack drop out silently.
      for (const QString& name : names)
        TSelectionCriteria::CheckItemByName(layers ? c.LayerItems : c.ClassItems,
                                            layers ? c.LayerChecks : c.ClassChecks, name);
      if (!ended) return false;
    } else if (word == "comment") {
      fragments = SplitCriteriaItems(UnescapeTextValue(reader.ReadValue(cursor)));
    } else if (word == "param") {
      c.ParamNames = SplitCriteriaItems(UnescapeTextValue(reader.ReadValue(cursor)));
    } else if (word == "data") {
      c.ParamValues = SplitCriteriaItems(UnescapeTextValue(reader.ReadValue(cursor)));
    } else {
      return false;
    }
  }
  return true;
}

}  // namespace

std::string WriteCriteriaText(const TSelectionCriteria& criteria) {
  TLocalMemIO out;
  out.CreateAdaptive(8192, 0, 0);
  WriteCriteria(&out, criteria);
  return IOBytes(out);
}

// Layer and class lines only add marks, so the old ones are cleared first along with the check
// boxes; radio buttons, lists and edits keep their state unless the text sets them. A result of
// false still leaves everything read up to the bad line.
bool ReadCriteriaText(TSelectionCriteria& c, const std::string& text, const QString& sourceName,
                      int32_t* failedLine) {
  QStringList fragments;
  c.MemoComment.clear();
  c.UncheckAllCheckBoxes();
  c.LayerChecks.assign(c.LayerChecks.size(), false);
  c.ClassChecks.assign(c.ClassChecks.size(), false);

  // The reader takes an int32_t length. Half its maximum, 1073741823 bytes, is the limit; longer
  // text is not read and failedLine is left untouched.
  bool ok = text.size() <= static_cast<size_t>(std::numeric_limits<int32_t>::max() / 2);
  if (ok) {
    std::string buffer = text;
    TTextFileStack reader;
    reader.OpenBuffer(buffer.data(), static_cast<int32_t>(buffer.size()), sourceName, false);
    reader.SetCommentSkipping(true);
    ok = ReadCriteriaSections(reader, c, fragments);
    if (!ok && failedLine) *failedLine = reader.LineNumber();
  }

  // Whatever was read: the old memo's lines join the fragments, the grid
  // shows them, and parameter lists of different lengths are dropped.
  for (const QString& line : c.MemoComment)
    if (!line.trimmed().isEmpty() && !fragments.contains(line)) fragments << line;
  c.SetCommentRows(fragments);
  // Names and values pair up by index: two names with one value cannot be matched, so both lists
  // go and the criterion is switched off.
  if (c.ParamNames.size() != c.ParamValues.size()) {
    c.ParamNames.clear();
    c.ParamValues.clear();
    c.SetChecked("CBConnParam", false);
  }
  return ok;
}

std::string CriteriaFileBytes(const TSelectionCriteria& criteria) {
  std::string bytes("\xEF\xBB\xBF");
  bytes.append(kCriteriaSignature).append("\r\n").append(WriteCriteriaText(criteria));
  return bytes;
}

// The content is completed in memory first, so a failed write there returns before the file on
// disk is touched.
TCriteriaFileResult SaveCriteriaFile(const QString& fileName, const TSelectionCriteria& criteria) {
  TLocalMemIO out;
  out.CreateAdaptive(8192, 0, 0);
  const std::string head = std::string("\xEF\xBB\xBF") + kCriteriaSignature;
  if (!IOWriteIndentedLine(&out, head, 0) || !WriteCriteria(&out, criteria))
    return TCriteriaFileResult::WriteError;
  return ReplaceWholeFile(fileName, QByteArray(out.Buffer(), qsizetype(out.GetPosition())))
             ? TCriteriaFileResult::Ok
             : TCriteriaFileResult::WriteError;
}

// The byte order mark is optional. Data too short for the signature gives ReadError, and longer
// data with another beginning gives BadFormat: the five bytes EXPGR alone are a read error.
TCriteriaFileResult LoadCriteriaBytes(const std::string& bytes, TSelectionCriteria& criteria,
                                      const QString& sourceName, std::string* reason) {
  size_t start = 0;
  if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) start = 3;
  if (bytes.size() < start + kCriteriaSignatureLength ||
      bytes.compare(start, kCriteriaSignatureLength, kCriteriaSignature) != 0) {
    if (reason) *reason = ReadSignatureText(sourceName, kCriteriaSignature);
    return bytes.size() < start + kCriteriaSignatureLength ? TCriteriaFileResult::ReadError
                                                           : TCriteriaFileResult::BadFormat;
  }
  // The rest of the signature line is no criterion.
  size_t body = start + kCriteriaSignatureLength;
  const size_t lineEnd = bytes.find('\n', body);
  body = lineEnd == std::string::npos ? bytes.size() : lineEnd + 1;
  int32_t failedLine = 0;
  if (ReadCriteriaText(criteria, bytes.substr(body), sourceName, &failedLine))
    return TCriteriaFileResult::Ok;
  // Lines counted from the signature line.
  if (reason)
    *reason = failedLine > 0 ? ReadLineText(sourceName, failedLine + 1) : ReadFailureText(sourceName);
  return TCriteriaFileResult::ReadError;
}

TCriteriaFileResult LoadCriteriaFile(const QString& fileName, TSelectionCriteria& criteria,
                                     std::string* reason) {
  QByteArray bytes;
  TReadableFileRefusal refusal = TReadableFileRefusal::None;
  // Only a missing file becomes NotFound; every other refusal counts as a read error.
  if (!ReadNamedFile(fileName, bytes, reason, &refusal))
    return refusal == TReadableFileRefusal::Missing ? TCriteriaFileResult::NotFound
                                                    : TCriteriaFileResult::ReadError;
  return LoadCriteriaBytes(bytes.toStdString(), criteria, fileName, reason);
}

bool SaveCriteriaFileReporting(const QString& fileName, const TSelectionCriteria& criteria,
                               bool showMessages) {
  if (SaveCriteriaFile(fileName, criteria) == TCriteriaFileResult::Ok) return true;
  if (showMessages) FileWriteErrorMsg(fileName);
  return false;
}

bool LoadCriteriaFileReporting(const QString& fileName, TSelectionCriteria& criteria,
                               bool showMessages) {
  const TCriteriaFileResult result = LoadCriteriaFile(fileName, criteria);
  if (result == TCriteriaFileResult::Ok) return true;
  if (showMessages) {
    // A named variable, because list keeps a pointer into it until the message call returns.
    const std::string name = UStrToUtf8(fileName);
    const char* list[] = {"%s", name.c_str(), nullptr};
    if (result == TCriteriaFileResult::NotFound)
      MessageBoxByKeyFmt(16, "FileNotFound", u"Файл \"%s\" не существует", list);
    else if (result == TCriteriaFileResult::BadFormat)
      MessageBoxByKeyFmt(16, "FileBadFormatMsg", u"Неверный формат файла:\n%s", list);
    else
      MessageBoxByKeyFmt(16, "FileReadErrorMsg", u"Ошибка чтения файла:\n%s", list);
  }
  return false;
}
