/*
 * Writes the state of the group edit dialog to a text and reads it back. The text is a signature
 * line, a block of control values and then optional sections, which the reader tells apart by
 * their first word, so a section added to WriteOptionSections needs its branch in
 * ReadOptionSections. Loading checks the signature before touching the state, unticks the boxes,
 * applies the sections one by one and lets FinishOptionsLoad settle what doesn't fit together.
 * Saving builds the whole text in memory before the file is replaced.
 */
#include "editor/group_edit_options.h"

#include <QImage>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <memory>
#include <vector>

#include "editor/group_edit_state.h"
#include "foundation/ascii_case.h"
#include "foundation/control_state_lines.h"
#include "foundation/hex_data.h"
#include "foundation/local_mem_io.h"
#include "foundation/named_file_read.h"
#include "foundation/text_file_stack.h"
#include "foundation/text_keywords.h"
#include "foundation/text_line_writers.h"
#include "foundation/text_words.h"
#include "foundation/utf_codec.h"
#include "foundation/picture_streams.h"
#include "pictures/block_simple_disp.h"
#include "pictures/graph_container.h"
#include "pictures/item_dialog_rules.h"
#include "scheme/notify_holder.h"
#include "scheme_files/auto_connections_form.h"
#include "scheme_files/connection_params_form.h"
#include "scheme_files/var_text_reader.h"
#include "variables/struct_var.h"
#include "platform/file_system.h"
#include "scheme_files/picture_text_reader.h"
#include "scheme_files/picture_text_writer.h"

namespace {

using K = TGroupEditControlKind;

constexpr char kOptionsSignature[] = "EXPGROUPSET";
// Characters of the signature without its closing zero; the two have to change together, as the
// loader compares exactly this many.
constexpr int32_t kOptionsSignatureLength = 11;
constexpr char kOptionsFormName[] = "GroupEditForm";

// Items each followed by CR LF, as one value.
std::string JoinOptionItems(const QStringList& items) {
  std::string joined;
  // The last item gets its CR LF too, so a list with one empty item is a lone CR LF and differs
  // from the empty list.
  for (const QString& item : items) joined += UStrToUtf8(item) + "\r\n";
  return joined;
}

QStringList SplitOptionItems(const std::string& value) {
  QString text = Utf8ToUStr(value);
  // CR LF goes first: with the lone CR replaced first, each CR LF would turn into two breaks and
  // put an empty item between neighbours.
  text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
  if (text.endsWith(QLatin1Char('\n'))) text.chop(1);
  // An empty value is an empty list, while a lone CR LF also leaves no text here but means one
  // empty item.
  if (text.isEmpty() && value.empty()) return {};
  return text.split(QLatin1Char('\n'));
}

// The value form chosen here has to match what ReadControlValue accepts for the same kind. A
// colour is held in Pos, but written as an id rather than a position.
std::string GroupEditControlValue(const TGroupEditControl& c) {
  switch (c.Kind) {
    case K::Check:
    case K::Radio:
      return ControlStateCheckValue(c.Checked);
    case K::List:
    case K::Spin:
      return ControlStatePosValue(c.Pos);
    case K::Color:
      return ControlStateIdValue(c.Pos);
    case K::Memo:
      return ControlStateMemoValue(c.Text);
    case K::Edit:
    case K::EditCombo:
      return ControlStateTextValue(c.Text);
  }
  return std::string();
}

// The text-rectangle frame keeps its text, size, frame, fill and translate
// controls in a block of its own; its alignment and font buttons are not
// kept, and reading leaves them as they are.
constexpr char kTextRectFrameName[] = "Fr_BlockSimpleDisp1";

TGroupEditControl TextRectControl(const char* name, K kind) {
  TGroupEditControl c;
  c.Name = QLatin1String(name);
  c.Kind = kind;
  c.Frame = QLatin1String(kTextRectFrameName);
  return c;
}

// The frame's controls in their order, showing `params` (the frame of a new
// appearance without them).
std::vector<TGroupEditControl> TextRectControls(const TBlockSimpleDispParams* params) {
  std::unique_ptr<TBlockSimpleDispParams> fresh;
  if (!params || !params->TextRect.Params()) {
    fresh.reset(NewGroupEditTextRect());
    params = fresh.get();
  }
  const TSharedTextRectParams& value = *params->TextRect.Params();
  std::vector<TGroupEditControl> controls;
  auto add = [&controls](const char* name, K kind) -> TGroupEditControl& {
    controls.push_back(TextRectControl(name, kind));
    return controls.back();
  };
  add("Memo1", K::Memo).Text = value.Text;
  add("Edit1", K::Edit).Text = QString::number(params->Width);
  add("Edit2", K::Edit).Text = QString::number(params->Height);
  // The flags say what is missing, so the box is ticked when the bit is clear.
  add("CB_Frame", K::Check).Checked = (value.Flags & trNoBorder) == 0;
  add("BitBtn5", K::Color).Pos = value.LineColor;
  // The reference points into the vector and the next add may move its storage, so it is finished
  // with before CB_Fill is added.
  TGroupEditControl& thickness = add("UpDown1", K::Spin);
  thickness.Max = 100;
  thickness.Pos = std::clamp(value.LineWidth, 0, 100);
  add("CB_Fill", K::Check).Checked = (value.Flags & trNoFill) == 0;
  add("BitBtn1", K::Color).Pos = value.FillColor;
  add("CB_Translate", K::Check).Checked = params->Translate;
  return controls;
}

const TGroupEditControl* FindTextRectControl(const std::vector<TGroupEditControl>& controls,
                                             const char* name) {
  for (const TGroupEditControl& c : controls)
    if (c.Name == QLatin1String(name)) return &c;
  return nullptr;
}

int32_t TextRectSizeOfText(const QString& text) {
  const int32_t value = DialogTextToInt(text);
  // Zero and negative sizes become 10 and large ones are capped: 0 gives 10, 70000 gives 65535.
  return value < 1 ? 10 : std::min(value, 65535);
}

// New parameters from the frame's controls; what they do not hold (the
// alignment, the line scaling, the font) comes from `base`.
TBlockSimpleDispParams* TextRectFromControls(const std::vector<TGroupEditControl>& controls,
                                             const TBlockSimpleDispParams* base) {
  std::unique_ptr<TBlockSimpleDispParams> fresh;
  if (!base || !base->TextRect.Params()) {
    fresh.reset(NewGroupEditTextRect());
    base = fresh.get();
  }
  // Starts from a copy of the base, so fields and flag bits without a control survive the round
  // trip.
  TSharedTextRectParams value(*base->TextRect.Params());
  auto* params = new TBlockSimpleDispParams;
  // The lookups dereference the result at once, so each name asked for below must be among those
  // TextRectControls adds.
  auto text = [&](const char* name) { return FindTextRectControl(controls, name)->Text; };
  auto on = [&](const char* name) { return FindTextRectControl(controls, name)->Checked; };
  auto pos = [&](const char* name) { return FindTextRectControl(controls, name)->Pos; };
  QString memo = text("Memo1");
  memo.remove(QLatin1Char('\r'));
  // Drops trailing spaces, line breaks and other characters up to the space code; leading ones
  // stay. A memo of blanks alone becomes empty.
  qsizetype end = memo.size();
  while (end > 0 && memo.at(end - 1).unicode() <= u' ') --end;
  memo.truncate(end);
  value.Text = memo;
  params->Width = TextRectSizeOfText(text("Edit1"));
  params->Height = TextRectSizeOfText(text("Edit2"));
  params->Translate = on("CB_Translate");
  value.LineColor = pos("BitBtn5");
  value.FillColor = pos("BitBtn1");
  value.LineWidth = pos("UpDown1");
  // Both bits are cleared first, so that a ticked box removes a bit that came with the base.
  value.Flags &= ~(trNoBorder | trNoFill);
  if (!on("CB_Frame")) value.Flags |= trNoBorder;
  if (!on("CB_Fill")) value.Flags |= trNoFill;
  params->LayoutZoom = -1.0;
  params->TextRect.Assign(value);
  return params;
}

// Writes a nested block on the caller's writer, so it has to be called between that writer's Begin
// and End. With no appearance set, the values of a new one are written.
bool WriteTextRectFrame(TControlStateWriter& writer, const TGroupEditState& state) {
  writer.Begin(kTextRectFrameName);
  for (const TGroupEditControl& c : TextRectControls(state.SimpleDisp.get()))
    writer.Control(UStrToUtf8(c.Name), GroupEditControlValue(c));
  return writer.End();
}

bool WriteControlBlock(TBaseIO* out, const TGroupEditState& state) {
  TControlStateWriter writer(out);
  writer.Begin(kOptionsFormName);
  QStringList framesWritten;
  const auto& controls = state.Controls();
  for (const TGroupEditControl& c : controls) {
    if (!writer.Ok()) break;
    if (c.Frame.isEmpty()) {
      writer.Control(UStrToUtf8(c.Name), GroupEditControlValue(c));
      // The frame sits on the page right after its set box.
      if (c.Name == QLatin1String("SimpleDispCheckBox")) WriteTextRectFrame(writer, state);
      continue;
    }
    // The first control of a frame writes the block for the whole frame, so later ones of the same
    // frame are skipped even when other controls stand between them.
    if (framesWritten.contains(c.Frame)) continue;
    framesWritten << c.Frame;
    writer.Begin(UStrToUtf8(c.Frame));
    for (const TGroupEditControl& inner : controls)
      if (inner.Frame == c.Frame) writer.Control(UStrToUtf8(inner.Name), GroupEditControlValue(inner));
    writer.End();
  }
  return writer.End();
}

// The search pairs the grid holds: rows with a search text, in order.
void CommentSearchPairs(const TGroupEditState& state, QStringList& search, QStringList& replace) {
  for (const auto& row : state.CommentRows) {
    if (row.first.isEmpty()) continue;
    search << row.first;
    replace << row.second;
  }
}

// Each step is guarded by `ok`, so after the first failed write nothing more is written and the
// result is false. Sections tied to a set box are left out while that box is unticked.
bool WriteOptionSections(TBaseIO* out, const TGroupEditState& state) {
  bool ok = IOWriteIndented(out, "\xEF\xBB\xBF", 0) &&
            IOWriteIndentedLine(out, kOptionsSignature, 0) && WriteControlBlock(out, state);
  if (ok && !state.Wallpaper.isEmpty())
    ok = WriteHexData(state.Wallpaper.constData(), static_cast<int32_t>(state.Wallpaper.size()), out,
                      "wallpaper " + std::to_string(state.Wallpaper.size()) + " ");
  if (ok && state.Picture) ok = TPictureTextWriter(out).WritePicture(*state.Picture, 0);
  if (ok && state.Checked("IOVarTypeCheckBox")) {
    std::string line = TextKeywordString("type", UStrToUtf8(state.PortTypeText)) + ' ';
    if (!state.PortStructName.isEmpty())
      line += TextKeywordString("struct", UStrToUtf8(state.PortStructName));
    ok = IOWriteIndentedLine(out, line, 0);
  }
  if (ok && state.Checked("VarStructCheckBox") && state.NewStruct && !state.NewStruct->IsEmptyStruct())
    ok = state.NewStruct->SaveFieldsText(out, 0, "vars");
  if (ok && state.Checked("VarStructCheckBox") && state.NewAutoConns && state.NewAutoConns->Count() > 0)
    ok = state.NewAutoConns->SaveText(out, 0);
  // The two lists go on lines of their own and are paired by position; on loading, renames or
  // assignments whose lists differ in length are discarded.
  auto writeLists = [&](const char* first, const QStringList& a, const char* second,
                        const QStringList& b) {
    ok = ok && IOWriteIndentedLine(out, TextKeywordString(first, JoinOptionItems(a)), 0) &&
         IOWriteIndentedLine(out, TextKeywordString(second, JoinOptionItems(b)), 0);
  };
  if (state.Renames.Count() > 0)
    writeLists("from", state.Renames.KeyList, "to", state.Renames.ValueList);
  if (state.Assignments.Count() > 0)
    writeLists("var", state.Assignments.KeyList, "data", state.Assignments.ValueList);
  if (state.Checked("SearchRemarkCheckBox")) {
    QStringList search, replace;
    CommentSearchPairs(state, search, replace);
    if (!search.isEmpty()) writeLists("before", search, "after", replace);
  }
  if (ok && state.Checked("ConnExtParamsSetCheckBox") && !state.ConnParams.Empty())
    ok = IOWriteIndentedLine(out, "param", 0) && state.ConnParams.SaveText(out, 0);
  if (ok && state.Checked("ClassesSetCheck") && state.ClassesInUse)
    ok = IOWriteIndentedLine(out, TextKeywordString("classes", JoinOptionItems(state.CheckedClasses)), 0);
  if (ok && state.Checked("ConnTextCheckBox"))
    ok = IOWriteIndentedLine(out, TextKeywordString("label", JoinOptionItems(state.ConnTextRecord)), 0);
  return ok;
}

// Applies the rest of a "ctrl" line; false when the value word does not
// fit the control.
bool ReadControlValue(TTextFileStack& reader, const char*& cursor, TGroupEditControl& c) {
  // The keyword's case doesn't matter. A word that fits another kind, such as "text" for a check
  // box, gives false and ends the whole load.
  const std::string keyword = AsciiLower(reader.ReadValue(cursor));
  int32_t number = 0;
  switch (c.Kind) {
    case K::Check:
    case K::Radio:
      if (keyword != "on" && keyword != "off") return false;
      c.Checked = keyword == "on";
      return true;
    case K::List:
      if (keyword == "text") {
        const QString text = Utf8ToUStr(UnescapeTextValue(reader.ReadValue(cursor)));
        // A text that isn't in the list leaves the selection as it was and still counts as read.
        const qsizetype at = c.Items.indexOf(text);
        if (at >= 0) c.Pos = static_cast<int32_t>(at);
        return true;
      }
      if (keyword != "pos" || !reader.ReadInt(cursor, &number)) return false;
      // Position 7 in a list of 5 falls back to 0; with no items any number becomes -1.
      c.Pos = number >= 0 && number < c.Items.size() ? number : (c.Items.isEmpty() ? -1 : 0);
      return true;
    case K::Spin:
      if (keyword != "pos" || !reader.ReadInt(cursor, &number)) return false;
      c.Pos = std::max(c.Min, std::min(c.Max, number));
      return true;
    case K::Color:
      if (keyword != "id" || !reader.ReadInt(cursor, &number)) return false;
      c.Pos = number;
      return true;
    case K::Memo:
    case K::Edit:
    case K::EditCombo: {
      if (keyword != "text") return false;
      QString text = Utf8ToUStr(UnescapeTextValue(reader.ReadValue(cursor)));
      if (c.Kind == K::Memo) text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
      c.Text = text;
      return true;
    }
  }
  return false;
}

bool IsOptionsFrame(const TGroupEditState& state, const QString& name) {
  for (const TGroupEditControl& c : state.Controls())
    if (!c.Frame.isEmpty() && c.Frame.compare(name, Qt::CaseInsensitive) == 0) return true;
  return false;
}

// The text-rectangle frame's block, after its "content" line; the frame
// takes the values it names and keeps the others.
bool ReadTextRectFrame(TTextFileStack& reader, TGroupEditState& state) {
  // These are copies, so a block that fails halfway leaves SimpleDisp as it was.
  std::vector<TGroupEditControl> controls = TextRectControls(state.SimpleDisp.get());
  while (reader.NextLine(true)) {
    const char* cursor = nullptr;
    const std::string word = reader.ReadValue(cursor);
    if (word == "begin") continue;
    if (word == "end") {
      // The new parameters are built from the old ones before reset frees them.
      state.SimpleDisp.reset(TextRectFromControls(controls, state.SimpleDisp.get()));
      return true;
    }
    if (word == "ctrl") {
      const QString name = Utf8ToUStr(reader.ReadValue(cursor));
      // A name that matches no control is passed over and its line ignored; a value that doesn't
      // fit is an error.
      for (TGroupEditControl& c : controls)
        if (c.Name.compare(name, Qt::CaseInsensitive) == 0) {
          if (!ReadControlValue(reader, cursor, c)) return false;
          break;
        }
    } else if (word == "content") {
      SkipTextBlock(reader, true);
    } else {
      return false;
    }
  }
  return false;  // the text ended inside the block
}

// Calls itself for a nested frame, whose "end" closes the inner level so that reading goes on in
// the outer block. An unknown control is ignored, while an unknown first word is an error.
bool ReadControlBlock(TTextFileStack& reader, TGroupEditState& state) {
  while (reader.NextLine(true)) {
    const char* cursor = nullptr;
    // The first words of a control block are compared exactly.
    const std::string word = reader.ReadValue(cursor);
    if (word == "begin") continue;
    if (word == "end") return true;
    if (word == "ctrl") {
      TGroupEditControl* c = state.Find(Utf8ToUStr(reader.ReadValue(cursor)));
      if (c && !ReadControlValue(reader, cursor, *c)) return false;
    } else if (word == "content") {
      const QString frame = Utf8ToUStr(reader.ReadValue(cursor));
      // The text-rectangle frame has to be caught here, as its values go to SimpleDisp rather than
      // to the state's own controls.
      if (frame.compare(QLatin1String(kTextRectFrameName), Qt::CaseInsensitive) == 0) {
        if (!ReadTextRectFrame(reader, state)) return false;
      } else if (IsOptionsFrame(state, frame)) {
        if (!ReadControlBlock(reader, state)) return false;
      } else {
        // Skips the whole block of a frame the state doesn't know, so the next line read belongs
        // to this block again.
        SkipTextBlock(reader, true);
      }
    } else {
      return false;
    }
  }
  return false;  // the text ended inside the block
}

std::string ReadQuotedOption(TTextFileStack& reader, const char*& cursor) {
  return UnescapeTextValue(reader.ReadValue(cursor));
}

// The sections after the signature line; false at the first that fails.
bool ReadOptionSections(TTextFileStack& reader, TGroupEditState& state, QStringList& search,
                        QStringList& replace) {
  // Sections are applied as they are read, so those before a failing one stay in the state.
  // Running out of lines here is the normal end, unlike inside a control block.
  while (reader.NextLine(true)) {
    const char* cursor = nullptr;
    const std::string word = AsciiLower(reader.ReadValue(cursor));
    if (word == "content") {
      if (!ReadControlBlock(reader, state)) return false;
    } else if (word == "from") {
      state.Renames.KeyList = SplitOptionItems(ReadQuotedOption(reader, cursor));
    } else if (word == "to") {
      state.Renames.ValueList = SplitOptionItems(ReadQuotedOption(reader, cursor));
    } else if (word == "var") {
      state.Assignments.KeyList = SplitOptionItems(ReadQuotedOption(reader, cursor));
    } else if (word == "data") {
      state.Assignments.ValueList = SplitOptionItems(ReadQuotedOption(reader, cursor));
    } else if (word == "before") {
      search = SplitOptionItems(ReadQuotedOption(reader, cursor));
    } else if (word == "after") {
      replace = SplitOptionItems(ReadQuotedOption(reader, cursor));
    } else if (word == "classes") {
      // Names the state doesn't list are dropped and repeats are taken once: B, X, B with A and B
      // known leaves B.
      state.CheckedClasses.clear();
      for (const QString& name : SplitOptionItems(ReadQuotedOption(reader, cursor)))
        if (state.ClassNames.contains(name) && !state.CheckedClasses.contains(name))
          state.CheckedClasses << name;
    } else if (word == "label") {
      state.ConnTextRecord = SplitOptionItems(ReadQuotedOption(reader, cursor));
    } else if (word == "type") {
      state.PortTypeText = Utf8ToUStr(ReadQuotedOption(reader, cursor));
      // Cleared first, so that a type line with no struct part doesn't keep an earlier name.
      state.PortStructName.clear();
      if (AsciiLower(reader.ReadValue(cursor)) == "struct")
        state.PortStructName = Utf8ToUStr(ReadQuotedOption(reader, cursor));
    } else if (word == "vars") {
      // Read into a separate object, so a failed read leaves the present NewStruct in place.
      auto structure = std::make_unique<TStructVar>();
      if (!TVarTextReader(reader).ReadList(*structure, state.VarsErrorPrefix.c_str(), nullptr,
                                           nullptr, true))
        return false;
      state.NewStruct = std::move(structure);
    } else if (word == "wallpaper") {
      int32_t count = 0;
      char* bytes =
          ReadHexDataBlock(&reader, cursor, state.WallpaperErrorPrefix.c_str(), &count);
      if (!bytes) return false;
      // QByteArray makes its own copy here, so the buffer can be freed right after, and with free,
      // not delete.
      QByteArray data(bytes, count);
      std::free(bytes);
      // Only a whole bitmap block is kept.
      state.Wallpaper = data;
      // The test works on the bytes already stored in the state, which is why they are assigned
      // first and cleared when it fails.
      TBitmapPicture bitmap;
      if (!state.WallpaperBitmap(bitmap)) state.Wallpaper.clear();
    } else if (word == "picture") {
      auto picture = std::make_unique<TGraphContainer>();
      if (!TPictureTextReader(reader).ReadPicture(*picture, cursor, state.PictureErrorPrefix))
        return false;
      state.Picture = std::move(picture);
    } else if (word == "auto") {
      auto holder = std::make_unique<TNotifyHolder>();
      if (ReadAutoConnectionsText(*holder, reader, state.VarsErrorPrefix, nullptr) != 1) return false;
      state.NewAutoConns = holder->Count() > 0 ? std::move(holder) : nullptr;
    } else if (word == "param") {
      TConnectionExternalParams params;
      if (!ReadConnectionParamsText(params, reader, state.ConnParamsErrorPrefix)) return false;
      state.ConnParams = std::move(params);
    } else {
      return false;
    }
  }
  return true;
}

void FinishOptionsLoad(TGroupEditState& state, const QStringList& search, const QStringList& replace) {
  auto keepPairs = [](TStringPairs& pairs, const char* box, TGroupEditState& s) {
    // Keys and values come from separate lines, so their counts can differ. Three keys with two
    // values can't be paired; both lists are emptied and the set box is unticked.
    if (pairs.KeyList.size() != pairs.ValueList.size()) {
      pairs.Clear();
      s.SetChecked(box, false);
    }
  };
  keepPairs(state.Renames, "VarRenameCheckBox", state);
  keepPairs(state.Assignments, "VarSetCheckBox", state);
  // The text may tick several of these boxes; RemarkCheckBox wins over the other two.
  if (state.Checked("RemarkCheckBox") &&
      (state.Checked("AddRemarkCheckBox") || state.Checked("SearchRemarkCheckBox"))) {
    state.SetChecked("AddRemarkCheckBox", false);
    state.SetChecked("SearchRemarkCheckBox", false);
  }
  if (state.Checked("SearchRemarkCheckBox")) {
    state.CommentRows.clear();
    // Unlike the renames, unequal lists are paired as far as the shorter one goes: 3 searches and
    // 2 replacements give at most 2 rows.
    const qsizetype pairs = std::min(search.size(), replace.size());
    for (qsizetype i = 0; i < pairs; ++i)
      if (!search[i].isEmpty()) state.CommentRows.emplace_back(search[i], replace[i]);
  }
  state.KeepEmptyCommentRow();
  // The controls are updated first so that the disabled boxes are known, and once more because
  // unticking those changes the state again.
  state.UpdateControls();
  state.UncheckDisabledSetBoxes();
  state.UpdateControls();
}

}  // namespace

std::string GroupEditOptionsText(const TGroupEditState& state) {
  TLocalMemIO out;
  out.CreateAdaptive(8192, 0, 0);
  WriteOptionSections(&out, state);
  return std::string(out.Buffer() ? out.Buffer() : "", static_cast<size_t>(out.GetPosition()));
}

bool SaveGroupEditOptions(const QString& fileName, const TGroupEditState& state) {
  TLocalMemIO out;
  out.CreateAdaptive(8192, 0, 0);
  // A failed write returns before the file is touched, so the old file stays.
  if (!WriteOptionSections(&out, state)) return false;
  return ReplaceWholeFile(fileName, QByteArray(out.Buffer(), qsizetype(out.GetPosition())));
}

TGroupEditLoadResult LoadGroupEditOptionsText(const std::string& bytes, TGroupEditState& state,
                                              const QString& sourceName, std::string* reason) {
  size_t start = 0;
  // The byte order mark is optional on reading; the signature is compared right after it.
  if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) start = 3;
  // Refuses before the state is changed. The upper size limit keeps the cast to int32_t below in
  // range.
  if (bytes.size() < start + kOptionsSignatureLength ||
      bytes.compare(start, kOptionsSignatureLength, kOptionsSignature) != 0 ||
      bytes.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max() / 2)) {
    if (reason) *reason = ReadSignatureText(sourceName, kOptionsSignature);
    return TGroupEditLoadResult::BadFormat;
  }

  // A box the text doesn't name must end up unticked instead of keeping its earlier setting.
  state.UncheckAllCheckBoxes();
  state.ConnParams.Clear();
  std::string text = bytes.substr(start);
  TTextFileStack reader;
  reader.OpenBuffer(text.data(), static_cast<int32_t>(text.size()), sourceName, false);
  reader.NextLine(true);  // the signature line
  QStringList search, replace;
  const bool ok = ReadOptionSections(reader, state, search, replace);
  // Runs after a failed read as well, so the sections already applied still get their pair and box
  // checks.
  FinishOptionsLoad(state, search, replace);
  if (ok) return TGroupEditLoadResult::Ok;
  if (reason) *reason = ReadLineText(sourceName, reader.LineNumber());
  return TGroupEditLoadResult::ReadError;
}

TGroupEditLoadResult LoadGroupEditOptions(const QString& fileName, TGroupEditState& state,
                                          std::string* reason) {
  QByteArray bytes;
  TReadableFileRefusal refusal = TReadableFileRefusal::None;
  // A missing file is told apart from one that can't be read; the reason is left to ReadNamedFile,
  // and the state is untouched in both cases.
  if (!ReadNamedFile(fileName, bytes, reason, &refusal))
    return refusal == TReadableFileRefusal::Missing ? TGroupEditLoadResult::NotFound
                                                    : TGroupEditLoadResult::ReadError;
  return LoadGroupEditOptionsText(bytes.toStdString(), state, fileName, reason);
}
