/*
 * Writes a tree of groups, objects and parameters to a description file and reads one back, either
 * as a text of "[group]" sections with "object.param=value" lines or as a two-column CSV of
 * references and values. Names are escaped before they are joined with dots and unescaped only
 * after splitting, and both directions depend on that order. The writer tracks its progress in the
 * Written and Present marks of the parameters, which it clears first. Readers take their bytes
 * from a file or from memory through one source type, fill the groups as they go and report
 * failure through ResultCode and ResultName. The automatic reader tries CSV first and turns to
 * text when the CSV header is not recognised.
 */
#include "interface_texts/interface_description.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "foundation/c_escapes.h"
#include "foundation/hex_data.h"
#include "foundation/leading_decimal.h"
#include "foundation/line_breaks.h"
#include "foundation/text_split.h"
#include "foundation/transl_text_reader.h"
#include "foundation/utf_codec.h"
#include "platform/file_system.h"

namespace {

constexpr const char* kDescrCsvMagic = "ZPXINTERFACEDESCRIPTION";
// Characters with a meaning in the formats: "." joins the parts of a key, "=" ends it, ":" before
// "=" marks a reference, "[" and "]" enclose a group, "," separates list items and "$" begins
// section names such as $Descr. EscapeInterfaceName hands them to the escaper so that a name
// holding one is not taken for structure.
constexpr const char* kDescrNameHexSet = "$.=[],:";
constexpr const char* kDescrCoding = "\xD0\x90\xD0\x91\xD0\x92\xD0\x93\xD0\x94";  // АБВГД
// Counted in UTF-16 units, not in bytes: 80 Cyrillic letters fill a piece although they take 160
// bytes.
constexpr int32_t kDescrPieceUnits = 80;

// A name as one part of a text key line or of a reference. The C escaping
// leaves blanks and most control bytes as they are, but the CSV reader trims
// them at both ends of every part, and the text reader takes a line that
// begins with ";" for a comment: such a byte at the start or the end is
// written as "\x" and two digits, which every reader unescapes.
std::string DescrNamePart(const char* name) {
  std::string escaped = EscapeInterfaceName(name ? name : "");
  const auto hex = [](char c) { return "\\x" + ByteToHex(static_cast<uint8_t>(c)); };
  const auto trimmed = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
  if (escaped.empty()) return escaped;
  // The end is handled before the start, and a name of one character is left to the test below, so
  // it is converted once. For example " a " becomes "\x20a\x20" and " " becomes "\x20".
  if (escaped.size() > 1 && trimmed(escaped.back())) {
    const char last = escaped.back();
    escaped.pop_back();
    escaped += hex(last);
  }
  if (trimmed(escaped.front()) || escaped.front() == ';')
    escaped.replace(0, 1, hex(escaped.front()));
  return escaped;
}

// Builds "group.object.param", the form that ResolveInterfaceReference splits again. The three
// indexes must point at existing entries, since nothing here tests for null.
std::string DescrReference(const TInterfaceGroups& groups, int32_t g, int32_t o, int32_t p) {
  const TInterfaceGroup* group = groups.GroupAt(g);
  const TInterfaceObjectParam* param = group->ObjectAt(o)->Param(p);
  return DescrNamePart(groups.KeyAt(g)) + "." + DescrNamePart(group->KeyAt(o)) + "." +
         DescrNamePart(param->Name());
}

// Calls `visit(g, o, p, param)` for every parameter of a group and object
// that are not excluded, in writing order, from (g0, o0, p0) on; stops when
// `visit` returns false.
template <class TVisit>
void VisitDescrParams(const TInterfaceGroups& groups, int32_t g0, int32_t o0, int32_t p0,
                      TVisit visit) {
  // The start indexes hold for the first group and first object alone; after that counting begins
  // at 0. From (1, 2, 3) the visit goes on to (1, 2, 4) and so on, then (1, 3, 0), and later (2,
  // 0, 0). Excluded parameters are still handed to `visit`, which has to test them itself.
  for (int32_t g = g0; g < groups.Count; ++g) {
    const TInterfaceGroup* group = groups.GroupAt(g);
    if (!group || group->Excluded) continue;
    for (int32_t o = g == g0 ? o0 : 0; o < group->Count; ++o) {
      const TInterfaceObject* object = group->ObjectAt(o);
      if (!object || object->Excluded) continue;
      for (int32_t p = (g == g0 && o == o0) ? p0 : 0; p < object->ParamCount(); ++p)
        if (!visit(g, o, p, object->Param(p))) return;
    }
  }
}

// Written is set once a parameter has been output, or taken into the reference cell of an earlier
// CSV row; Present is set by MarkDescrPresent. Either one keeps it from being written again.
bool DescrWritable(const TInterfaceObjectParam* p) {
  return !p->Excluded && !p->Written && !p->Present;
}

// The header path of the CSV format, as the reader will take it back: the
// cell is one line (a line break in it is written as a blank) and the
// reader trims its blanks, so it is written without trailing ones.
std::string DescrHeaderPath(const QString& dat, const std::string& mod, const std::string& type) {
  // With type "A", modification "B" and data file "d\x.dat" the path is
  // "CODING\АБВГД\TYPE\A\MOD\B\DAT\d*x.dat". A backslash ends a field, so those in the data file
  // name are written as "*", and ReadDescrCsv turns every "*" back into a backslash.
  std::string path = std::string("CODING\\") + kDescrCoding + "\\TYPE\\" + type + "\\MOD\\" + mod;
  if (!dat.isEmpty()) {
    std::string name = dat.toUtf8().toStdString();
    for (char& c : name)
      if (c == '\\') c = '*';
    path += "\\DAT\\" + name;
  }
  // The carriage return is dropped first, so a CR LF pair becomes one blank and not two.
  std::erase(path, '\r');
  std::replace(path.begin(), path.end(), '\n', ' ');
  while (!path.empty() && (path.back() == ' ' || path.back() == '\t')) path.pop_back();
  return path;
}

// The marks of the new-only write: parameters the current data has too.
void MarkDescrPresent(TInterfaceGroups& groups, const TInterfaceGroups& current) {
  for (int32_t g = 0; g < groups.Count; ++g) {
    TInterfaceGroup* group = groups.GroupAt(g);
    if (group->Excluded) continue;
    // Groups and objects are matched by key, because the same entry may have another index in the
    // current data.
    const TInterfaceGroup* other = current.FindGroup(groups.KeyAt(g));
    if (!other) continue;
    for (int32_t o = 0; o < group->Count; ++o) {
      TInterfaceObject* object = group->ObjectAt(o);
      if (object->Excluded) continue;
      const TInterfaceObject* otherObject = other->FindObject(group->KeyAt(o));
      if (!otherObject) continue;
      // The name alone decides: a parameter whose value differs from the current one is marked
      // present too, and so is left out of the write.
      for (const auto& param : object->Params)
        if (!param->Excluded && otherObject->FindParamByName(param->Name())) param->Present = 1;
    }
  }
}

// The bytes of the character at `at` and its UTF-16 units in `units`. A
// byte that begins no UTF-8 character stands alone as one unit: the value is
// cut between its own bytes, never decoded, so that its pieces join back to
// the very bytes it holds even where they are not UTF-8.
size_t DescrCharBytes(const std::string& text, size_t at, int32_t& units) {
  TCodePoint c = 0;
  // The decoder is given the number of bytes left, so a character cut off by the end of the text
  // is not read past it. A result of 0 or less counts as one byte and one unit, which also
  // guarantees that the callers' loops move on.
  const int n = DecodeUtf8CharBounded(&c, text.data() + at, text.size() - at);
  units = n > 0 ? Utf16CharLength(c) : 1;
  return n > 0 ? static_cast<size_t>(n) : 1;
}

// The text-format lines of one value: one line up to 80 UTF-16 units, else
// pieces of 80 units (79 where the 80th would split a surrogate pair).
bool WriteDescrTextValue(TTranslTextReader& out, const std::string& prefix,
                         const std::string& value) {
  int32_t total = 0;
  // Counting stops as soon as the total passes the limit, so a long value is not scanned to its
  // end just to learn that it must be cut.
  for (size_t at = 0; at < value.size() && total <= kDescrPieceUnits;) {
    int32_t units = 0;
    at += DescrCharBytes(value, at, units);
    total += units;
  }
  // An empty value also takes this path and gives the line "prefix=", whereas the loop below would
  // write nothing for it.
  if (total <= kDescrPieceUnits) {
    const std::string line = prefix + "=" + EscapeCText(value, false, nullptr) + "\r\n";
    return out.Write(line.data(), static_cast<int64_t>(line.size()));
  }
  size_t start = 0;
  // The first piece has the plain key and the next ones get ".1", ".2" and so on. A value of 200
  // one-unit characters gives 80 under "obj.par", 80 under "obj.par.1" and 40 under "obj.par.2".
  // ReadDescrText sets the first and appends the numbered ones in file order without looking at
  // the number itself, so the order of the lines matters.
  for (int32_t k = 0; start < value.size(); ++k) {
    size_t end = start;
    for (int32_t units = 0; end < value.size();) {
      int32_t charUnits = 0;
      const size_t bytes = DescrCharBytes(value, end, charUnits);
      // With 79 units taken, a character of two units would make 81, so it moves whole to the next
      // piece. A character is never wider than the limit, so every piece takes at least one.
      if (units + charUnits > kDescrPieceUnits) break;
      units += charUnits;
      end += bytes;
    }
    std::string piece = value.substr(start, end - start);
    start = end;
    // Blanks that touch a cut are written as "\x20" so that they do not stand bare at the edge of
    // a line. The leading one is removed before the trailing one is looked for, so a piece that is
    // a single blank is written once. Blanks at the outer ends of the whole value are left to the
    // escaper.
    const bool lead = k > 0 && !piece.empty() && piece.front() == ' ';
    if (lead) piece.erase(0, 1);
    const bool trail = start < value.size() && !piece.empty() && piece.back() == ' ';
    if (trail) piece.pop_back();
    std::string line = prefix;
    if (k > 0) line += "." + std::to_string(k);
    line += "=";
    if (lead) line += "\\x20";
    line += EscapeCText(piece, false, nullptr);
    if (trail) line += "\\x20";
    line += "\r\n";
    if (!out.Write(line.data(), static_cast<int64_t>(line.size()))) return false;
  }
  return true;
}

// Splits a comma text: items separated by commas or blanks, double quotes
// group an item (a doubled quote inside stands for one).
std::vector<std::string> SplitDescrCommaText(const std::string& text) {
  // For example, a,"b ""c""" d, gives four items: a, then b "c", then d, then an empty one for the
  // comma at the end. Two commas in a row also give an empty item between them. A quoted item with
  // no closing quote runs to the end of the text.
  std::vector<std::string> items;
  size_t i = 0;
  const auto isGap = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
  while (i < text.size() && isGap(text[i])) ++i;
  while (i < text.size()) {
    std::string item;
    if (text[i] == '"') {
      ++i;
      while (i < text.size()) {
        if (text[i] == '"') {
          if (i + 1 < text.size() && text[i + 1] == '"') {
            item += '"';
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        item += text[i++];
      }
    } else {
      while (i < text.size() && text[i] != ',' && !isGap(text[i])) item += text[i++];
    }
    items.push_back(item);
    while (i < text.size() && isGap(text[i])) ++i;
    if (i < text.size() && text[i] == ',') {
      ++i;
      while (i < text.size() && isGap(text[i])) ++i;
      // A comma promises another item, so one that ends the text adds an empty item which the
      // outer loop would no longer reach.
      if (i >= text.size()) items.emplace_back();
    }
  }
  return items;
}

bool DescrNameInList(const std::vector<std::string>& list, const std::string& name) {
  // The comparison goes through QString because ignoring case must also work for letters outside
  // ASCII, which the UTF-8 bytes alone do not allow.
  const QString wanted = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
  for (const std::string& item : list)
    if (QString::fromUtf8(item.data(), static_cast<qsizetype>(item.size()))
            .compare(wanted, Qt::CaseInsensitive) == 0)
      return true;
  return false;
}

// Sets one read value: 'I' as a decimal number, 'S' as text (appended for a
// further piece); other type letters set nothing. Marks what was set.
void SetDescrValue(TInterfaceObject* object, const std::string& name, int32_t type,
                   const std::string& text, bool piece, bool existingOnly, bool declared,
                   int32_t declaredKind) {
  TInterfaceObjectParam* param = nullptr;
  // existingOnly is passed on to the setters, and a null result means that no parameter was set,
  // so there is nothing to mark. A type letter of 0, which an empty letter in $Params yields, ends
  // the same way.
  if (type == 'I')
    param = object->SetIntByName(name.c_str(), LeadingDecimalInt32(std::string_view(text)),
                                 existingOnly);
  else if (type == 'S')
    param = piece ? object->AppendTextByName(name.c_str(), text.c_str(), existingOnly)
                  : object->SetTextByName(name.c_str(), text.c_str(), existingOnly);
  if (!param) return;
  param->Seen = 1;
  // A kind of -1 stands for not yet known. A kind the parameter already has is kept, even when the
  // declaration names another.
  if (param->Kind == -1 && declared) param->Kind = declaredKind;
}

// Where a description is read from: a file, or bytes in memory.
struct TDescrSource {
  QString Path;  // the file; names the result for bytes too (may be empty)
  // Borrowed from the caller and not freed here. InMemory, not a null test of this pointer,
  // decides whether it is used, so an empty block of bytes is still read as memory.
  const char* Data = nullptr;
  size_t Size = 0;
  bool InMemory = false;
};

bool OpenDescrForReading(TInterfaceGroups& groups, TTranslTextReader& reader,
                         const TDescrSource& source) {
  // The quote, separator and encoding flag must equal those that WriteInterfaceDescription sets,
  // or its files would not be read back as written.
  reader.Quote = '"';
  reader.Separator = ',';
  reader.TextsAreUtf8 = true;
  if (source.InMemory) return reader.OpenReadBytes(source.Data, source.Size, 65536);
  const QString& path = source.Path;
  if (!IsFilePath(path)) {
    // Code 1 tells that nothing exists at the path; code 2 tells that something does but it is not
    // a file, or, further down, that the file could not be opened.
    groups.ResultCode = EntryExists(path) ? 2 : 1;
    groups.ResultName = path.toUtf8().toStdString();
    return false;
  }
  if (!reader.OpenRead(path, 65536)) {
    groups.ResultCode = 2;
    groups.ResultName = path.toUtf8().toStdString();
    return false;
  }
  return true;
}

// Returns false so that a reader can record the failure and leave in one statement. Code 9 is
// special among the codes passed here: it means that the data is no CSV description, and
// ReadDescrAuto then tries the text format.
bool FailDescrRead(TInterfaceGroups& groups, int32_t code, const QString& path) {
  groups.ResultCode = code;
  groups.ResultName = path.toUtf8().toStdString();
  return false;
}

}  // namespace

std::string EscapeInterfaceName(const std::string& name) {
  return EscapeCText(name, false, kDescrNameHexSet);
}

std::string UnescapeInterfaceName(const std::string& name) { return UnescapeCText(name); }

std::string ResolveInterfaceReference(const TInterfaceGroups& groups, const std::string& reference) {
  // Splitting comes before unescaping, since a name may hold an escaped dot that must not divide
  // it. The lookup sees just what the groups hold at this moment, so while a file is being read a
  // reference can reach values from earlier lines but not from later ones. An unknown name at any
  // of the three levels gives an empty text.
  std::string group, rest, object, param;
  SplitAtFirstSeparator(reference, group, rest, ".");
  SplitAtFirstSeparator(rest, object, param, ".");
  const TInterfaceGroup* g = groups.FindGroup(UnescapeInterfaceName(group).c_str());
  if (!g) return {};
  const TInterfaceObject* o = g->FindObject(UnescapeInterfaceName(object).c_str());
  if (!o) return {};
  const TInterfaceObjectParam* p = o->FindParamByName(UnescapeInterfaceName(param).c_str());
  return p ? p->ValueText() : std::string();
}

std::string FindEarlierEqualText(const TInterfaceGroups& groups, int32_t group, int32_t object,
                                 int32_t param) {
  const TInterfaceObjectParam* self = groups.GroupAt(group)->ObjectAt(object)->Param(param);
  std::string result;
  // Walks from the very first parameter up to the one asked about and takes the first match.
  // Written is required because the reader resolves a reference at once, so it must point at a
  // line already in the file. Each call repeats the walk, which makes the cost of a joined text
  // write grow with the square of the number of parameters.
  VisitDescrParams(groups, 0, 0, 0,
                   [&](int32_t g, int32_t o, int32_t p, const TInterfaceObjectParam* other) {
                     if (g == group && o == object && p == param) return false;
                     if (other->Written && !other->Excluded && !other->Present &&
                         other->SameValue(*self)) {
                       result = DescrReference(groups, g, o, p);
                       return false;
                     }
                     return true;
                   });
  return result;
}

std::string CollectEqualTextRefs(TInterfaceGroups& groups, int32_t group, int32_t object,
                                 int32_t param) {
  const TInterfaceObjectParam* self = groups.GroupAt(group)->ObjectAt(object)->Param(param);
  std::string cell = DescrReference(groups, group, object, param);
  // Begins just after the given parameter, as those before it have already been handled. Each
  // match adds a line to the cell and is marked Written, which makes the visit in
  // WriteInterfaceDescription pass over it later. The visitor hands out const pointers, but
  // `groups` itself is not const here, so the cast only restores access.
  VisitDescrParams(groups, group, object, param + 1,
                   [&](int32_t g, int32_t o, int32_t p, const TInterfaceObjectParam* other) {
                     if (DescrWritable(other) && other->SameValue(*self)) {
                       cell += "\r\n" + DescrReference(groups, g, o, p);
                       const_cast<TInterfaceObjectParam*>(other)->Written = 1;
                     }
                     return true;
                   });
  return cell;
}

// Takes one "NAME\value" field at the cursor; `length` must be the length of `field`. At
// "TYPE\abc\MOD\x" with field "TYPE\" the value is "abc" and the cursor moves to "MOD\x". The last
// field needs no closing backslash: it ends at the terminating null and the cursor stays there.
// When the field does not match, the cursor and both outputs are left alone.
bool TakeHeaderField(const char*& cursor, const char* field, int32_t length, bool* empty,
                     std::string* value) {
  if (std::strncmp(cursor, field, static_cast<size_t>(length)) != 0) return false;
  const char* start = cursor + length;
  const char* end = std::strchr(start, '\\');
  if (!end) end = start + std::strlen(start);
  if (value) value->assign(start, end);
  if (empty) *empty = end == start;
  cursor = *end ? end + 1 : end;
  return true;
}

namespace {

struct TDescrCsvHeader {
  std::string Type, Mod, Dat;
};

// The fields of the CSV header cell (its blanks at both ends dropped). False
// when a field is empty or the coding is not ours: no header of ours.
bool ParseDescrCsvHeader(std::string cell, TDescrCsvHeader& header) {
  const auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
  while (!cell.empty() && isBlank(cell.back())) cell.pop_back();
  size_t first = 0;
  while (first < cell.size() && isBlank(cell[first])) ++first;
  cell.erase(0, first);
  std::string coding;
  bool haveCoding = false;
  // Fields may come in any order, and a repeated one replaces the earlier value. Text that begins
  // no known field is passed one character at a time until one does, so an unfamiliar field does
  // not spoil the header.
  for (const char* cursor = cell.c_str(); *cursor;) {
    bool empty = false;
    std::string value;
    if (TakeHeaderField(cursor, "TYPE\\", 5, &empty, &value)) header.Type = value;
    else if (TakeHeaderField(cursor, "MOD\\", 4, &empty, &value)) header.Mod = value;
    else if (TakeHeaderField(cursor, "CODING\\", 7, &empty, &value)) {
      coding = value;
      haveCoding = true;
    } else if (TakeHeaderField(cursor, "DAT\\", 4, &empty, &value)) header.Dat = value;
    else {
      ++cursor;
      continue;
    }
    if (empty) return false;
  }
  // The coding check is the file's proof of being UTF-8: a header without it
  // is no header of ours.
  return haveCoding && coding == kDescrCoding;
}

}  // namespace

bool InterfaceDescrCsvHeaderReadable(const QString& dat, const std::string& mod,
                                     const std::string& type) {
  // Builds the header as the writer would and parses it as the reader would, so both rules stay in
  // one place. With no data file, a modification of two blanks leaves "MOD\" at the end after
  // trimming; the field is then empty and the answer is false. An empty data file name is fine,
  // because its field is left out.
  TDescrCsvHeader header;
  return ParseDescrCsvHeader(DescrHeaderPath(dat, mod, type), header);
}

bool WriteInterfaceDescription(TInterfaceGroups& groups, int32_t format, const QString& path,
                               bool join, const TInterfaceGroups* current, bool newOnly,
                               const QString& dat, const std::string& mod,
                               const std::string& type) {
  // Code 7 means that the arguments cannot be written, 6 that writing failed and 8 that there was
  // nothing to write. The last comes with a result of true, so a caller that cares must look at
  // ResultCode as well.
  groups.ResultCode = 0;
  groups.ResultName.clear();
  // Marks left by an earlier write would make DescrWritable refuse those parameters, so all of
  // them are cleared before the present ones are marked anew.
  for (int32_t g = 0; g < groups.Count; ++g) {
    TInterfaceGroup* group = groups.GroupAt(g);
    for (int32_t o = 0; o < group->Count; ++o)
      for (const auto& param : group->ObjectAt(o)->Params) param->Written = param->Present = 0;
  }
  if (newOnly && current) MarkDescrPresent(groups, *current);
  if (EntryExists(path)) RemoveFileEntry(path);

  const std::string pathUtf8 = path.toUtf8().toStdString();
  if (format != InterfaceDescrText && format != InterfaceDescrCsv) {
    groups.ResultCode = 7;
    return false;
  }
  // The text header gives the type and the modification a line each, as
  // they stand: one holding a line break would be read back cut.
  const auto breaksLine = [](const std::string& t) { return t.find_first_of("\r\n") != std::string::npos; };
  if (format == InterfaceDescrText && (breaksLine(type) || breaksLine(mod))) {
    groups.ResultCode = 7;
    return false;
  }
  // The CSV header drops line breaks and trailing blanks: a type, a
  // modification or a data file name of nothing else would come back empty,
  // and the reader would take the file for none of ours.
  if (format == InterfaceDescrCsv && !InterfaceDescrCsvHeaderReadable(dat, mod, type)) {
    groups.ResultCode = 7;
    return false;
  }
  TTranslTextReader out;
  out.Quote = '"';
  out.Separator = ',';
  out.TextsAreUtf8 = true;
  bool ok = out.OpenWrite(path, 16384);
  if (ok && format == InterfaceDescrText) {
    // The data file name is escaped and the reader unescapes it, so the backslashes of a path
    // survive; type and modification are written and read as they are. "$Descr" has to be the
    // first section, because a header-only read stops at the first one with another name.
    std::string header = "[$Descr]\r\nType=" + type + "\r\nMod=" + mod + "\r\n";
    if (!dat.isEmpty()) header += "Dat=" + EscapeCText(dat.toUtf8().toStdString(), false, nullptr) + "\r\n";
    header += "\r\n";
    ok = out.Write(header.data(), static_cast<int64_t>(header.size()));
  } else if (ok) {
    // The first row has exactly two cells, the magic word and the header path. ReadDescrCsv
    // refuses any other count.
    ok = out.WriteQuoted(kDescrCsvMagic, false) && out.Write(&out.Separator, 1) &&
         out.WriteQuoted(DescrHeaderPath(dat, mod, type).c_str(), false) && out.Write("\r\n", 2);
  }

  bool anyWritten = false;
  // A group line is held back until the group has a parameter to write, so a group with nothing to
  // write leaves no empty section.
  int32_t headerGroup = -1;
  bool anyGroupHeader = false;
  if (ok) {
    VisitDescrParams(groups, 0, 0, 0,
                     [&](int32_t g, int32_t o, int32_t p, const TInterfaceObjectParam* cparam) {
                       auto* param = const_cast<TInterfaceObjectParam*>(cparam);
                       if (!DescrWritable(param)) return true;
                       const std::string value = param->ValueText();
                       if (format == InterfaceDescrText) {
                         if (headerGroup != g) {
                           std::string line = anyGroupHeader ? "\r\n[" : "[";
                           line += EscapeInterfaceName(std::string(groups.KeyAt(g))) + "]\r\n";
                           ok = out.Write(line.data(), static_cast<int64_t>(line.size()));
                           headerGroup = g;
                           anyGroupHeader = true;
                         }
                         const std::string prefix = DescrNamePart(groups.GroupAt(g)->KeyAt(o)) +
                                                    "." + DescrNamePart(param->Name());
                         // The current parameter is marked Written only at the end of this visit,
                         // so the search finds parameters whose lines are already out.
                         const std::string earlier =
                             join ? FindEarlierEqualText(groups, g, o, p) : std::string();
                         // A failed group line leaves `ok` false; the empty branch then skips the
                         // value, and returning `ok` ends the visit.
                         if (!ok) {
                         } else if (!earlier.empty()) {
                           // The colon before "=" tells ReadDescrText that a reference follows and
                           // not a value.
                           const std::string line = prefix + ":=" + earlier + "\r\n";
                           ok = out.Write(line.data(), static_cast<int64_t>(line.size()));
                         } else {
                           ok = WriteDescrTextValue(out, prefix, value);
                         }
                       } else {
                         const std::string cell = join ? CollectEqualTextRefs(groups, g, o, p)
                                                       : DescrReference(groups, g, o, p);
                         ok = out.WriteQuoted(cell.c_str(), join) && out.Write(&out.Separator, 1) &&
                              out.WriteQuoted(value.c_str(), true) && out.Write("\r\n", 2);
                       }
                       param->Written = 1;
                       anyWritten = true;
                       return ok;
                     });
  }
  // Close runs even after a failed write, and its own failure counts as well, so success is
  // reported only when the file was also closed properly.
  if (!out.Close()) ok = false;
  if (!ok) {
    groups.ResultCode = 6;
    groups.ResultName = pathUtf8;
    return false;
  }
  // A file holding nothing but a header is not kept.
  if (!anyWritten) {
    RemoveFileEntry(path);
    groups.ResultCode = 8;
    groups.ResultName = pathUtf8;
  }
  return true;
}

namespace {

bool ReadDescrText(TInterfaceGroups& groups, const TDescrSource& source,
                   const std::string& typeFilter, QString* dat, std::string* mod, std::string* type,
                   bool headerOnly, bool existingOnly, TInterfaceParamTable* params,
                   bool isTemplate) {
  const QString& path = source.Path;
  groups.ResultCode = 0;
  groups.ResultName.clear();
  TTranslTextReader reader;
  if (!OpenDescrForReading(groups, reader, source)) return false;
  reader.SkipByteOrderMark();

  // The section decides how a key line is understood. None holds until the first "[" line and Skip
  // covers sections that do not matter for this read; lines under both are passed over.
  enum class TSection { None, Descr, Types, Params, Group, Skip };
  TSection section = TSection::None;
  TInterfaceGroup* group = nullptr;
  std::vector<std::string> typeList;
  bool typeListFound = false;
  while (reader.ReadLine()) {
    const std::string& line = reader.Field();
    if (line.empty() || line[0] == ';') continue;
    if (line[0] == '[') {
      std::string name = line.substr(1);
      if (!name.empty() && name.back() == ']') name.pop_back();
      if (name == "$Descr") {
        section = isTemplate ? TSection::Skip : TSection::Descr;
        continue;
      }
      // The header is complete once another section begins, so a header-only read stops before any
      // group is created.
      if (headerOnly) return true;
      if (name == "$Types") {
        // The type list is needed only to narrow a template to one type, and only until that
        // type's line has been found.
        section = isTemplate && !typeFilter.empty() && !typeListFound ? TSection::Types : TSection::Skip;
      } else if (name == "$Params") {
        section = isTemplate ? TSection::Params : TSection::Skip;
      } else {
        bool added = false;
        group = groups.FindOrAddGroup(UnescapeInterfaceName(name).c_str(), &added);
        // A group that had to be added was not there before, so with existingOnly it is marked
        // Excluded, which the writer's visit passes over, and its lines are skipped.
        if (added && existingOnly) {
          group->Excluded = 1;
          section = TSection::Skip;
        } else {
          section = TSection::Group;
        }
      }
      continue;
    }
    if (section == TSection::None || section == TSection::Skip) continue;
    std::string key, value;
    SplitAtFirstSeparator(line, key, value, "=");
    switch (section) {
      case TSection::Descr:
        if (key == "Type" && type) *type = value;
        else if (key == "Mod" && mod) *mod = value;
        else if (key == "Dat" && dat) *dat = QString::fromUtf8(UnescapeCText(value).c_str());
        break;
      case TSection::Types:
        // A line names a type and its parameters: with the filter "Btn", the line
        // "Btn=Caption,Hint" puts Caption and Hint in the list. The type name must match exactly,
        // while DescrNameInList later ignores case.
        if (UnescapeInterfaceName(key) == typeFilter) {
          for (const std::string& item : SplitDescrCommaText(value))
            typeList.push_back(UnescapeInterfaceName(item));
          typeListFound = true;
          section = TSection::Skip;
        }
        break;
      case TSection::Params: {
        const std::string name = UnescapeInterfaceName(key);
        // With a filter, $Types must come before $Params and before the groups: until the list is
        // filled, no name is found in it and all their lines are dropped.
        if (!params || (!typeFilter.empty() && !DescrNameInList(typeList, name))) break;
        std::string first, second;
        int32_t kind = 0, letter = 'S';
        // "Caption=S,1" declares letter S and kind 1. A value without a comma, as in "Caption=1",
        // is the kind alone and the letter stays S.
        if (SplitKeyValue(value, first, second, ",")) {
          letter = first.empty() ? 0 : static_cast<unsigned char>(first[0]);
          kind = LeadingDecimalInt32(std::string_view(second));
        } else {
          kind = LeadingDecimalInt32(std::string_view(first));
        }
        params->Declare(name.c_str(), kind, letter);
        break;
      }
      case TSection::Group: {
        if (key.empty()) break;
        bool resolved = false;
        // The colon must go before the key is split, or it would stay part of the parameter name.
        // The reference is looked up among the groups read so far.
        if (key.back() == ':') {
          value = ResolveInterfaceReference(groups, value);
          key.pop_back();
          resolved = true;
        }
        std::string objectName, rest, paramName, pieceNumber;
        // "Obj.Caption.2" splits into the object, the parameter and the piece number 2. Any
        // non-empty third part makes the value be appended instead of set.
        SplitAtFirstSeparator(key, objectName, rest, ".");
        SplitAtFirstSeparator(rest, paramName, pieceNumber, ".");
        objectName = UnescapeInterfaceName(objectName);
        paramName = UnescapeInterfaceName(paramName);
        if (!typeFilter.empty() && !DescrNameInList(typeList, paramName)) break;
        int32_t kind = -1, letter = 'S';
        const bool declared = params && params->Lookup(paramName.c_str(), &kind, &letter);
        // An undeclared parameter is read as text, whatever the lookup left in `letter`. With
        // existingOnly it is not read at all, so such a read needs a parameter table.
        if (!declared) letter = 'S';
        if (existingOnly && !declared) break;
        bool added = false;
        TInterfaceObject* object = group->FindOrAddObject(objectName.c_str(), &added);
        if (added && existingOnly) {
          object->Excluded = 1;
          break;
        }
        // A resolved value comes from the groups, where texts are already unescaped. Unescaping it
        // again would damage one that holds a backslash.
        SetDescrValue(object, paramName, letter, resolved ? value : UnescapeCText(value),
                      !pieceNumber.empty(), existingOnly, declared, kind);
        break;
      }
      default:
        break;
    }
  }
  // Groups filled before the overflow keep their contents, so after a failure the caller may hold
  // a partly read tree.
  if (reader.Overflowed()) return FailDescrRead(groups, 2, path);
  return true;
}

bool ReadDescrCsv(TInterfaceGroups& groups, const TDescrSource& source,
                  TInterfaceParamTable* params, QString* dat, std::string* mod, std::string* type,
                  bool headerOnly, bool existingOnly) {
  const QString& path = source.Path;
  groups.ResultCode = 0;
  groups.ResultName = path.toUtf8().toStdString();
  TTranslTextReader reader;
  if (!OpenDescrForReading(groups, reader, source)) return false;
  if (!reader.DetectFormat(kDescrCsvMagic)) return FailDescrRead(groups, 9, path);
  if (!reader.ReadRow()) return FailDescrRead(groups, 2, path);
  // The magic word is compared once more on the parsed row, together with the cell count. All
  // failures with code 9 happen before a group is touched, so ReadDescrAuto can start over with
  // the same groups.
  if (reader.Row.Count() != 2 || reader.Row[0] != kDescrCsvMagic) return FailDescrRead(groups, 9, path);

  TDescrCsvHeader header;
  if (!ParseDescrCsvHeader(reader.Row[1], header)) return FailDescrRead(groups, 9, path);
  // Undoes the replacement made in DescrHeaderPath, where a backslash would have ended the field.
  for (char& c : header.Dat)
    if (c == '*') c = '\\';
  if (type) *type = header.Type;
  if (mod) *mod = header.Mod;
  if (dat) *dat = QString::fromUtf8(header.Dat.data(), static_cast<qsizetype>(header.Dat.size()));
  if (headerOnly) return true;

  groups.ResultName.clear();
  while (reader.ReadRow()) {
    if (reader.Row.Count() != 2) return FailDescrRead(groups, 10, path);
    const std::string& refs = reader.Row[0];
    const std::string& value = reader.Row[1];
    size_t start = 0;
    // The first cell may list several references, one a line, and all of them get the same value:
    // "G.A.Text" and "G.B.Text" in one cell set both. The break is searched as a single character,
    // so CR LF yields an empty line in between, which is passed over below. `start` ends one past
    // the size, which stops the loop.
    while (start <= refs.size()) {
      size_t end = refs.find_first_of("\r\n", start);
      if (end == std::string::npos) end = refs.size();
      std::string line = refs.substr(start, end - start);
      start = end + 1;
      while (!line.empty() && static_cast<unsigned char>(line.back()) <= ' ') line.pop_back();
      size_t lead = 0;
      while (lead < line.size() && static_cast<unsigned char>(line[lead]) <= ' ') ++lead;
      line.erase(0, lead);
      if (line.empty()) continue;
      std::string groupName, rest, objectName, paramName;
      SplitKeyValue(line, groupName, rest, ".");
      SplitKeyValue(rest, objectName, paramName, ".");
      groupName = UnescapeInterfaceName(groupName);
      objectName = UnescapeInterfaceName(objectName);
      paramName = UnescapeInterfaceName(paramName);
      bool added = false;
      TInterfaceGroup* group = groups.FindOrAddGroup(groupName.c_str(), &added);
      if (added && existingOnly) {
        group->Excluded = 1;
        continue;
      }
      TInterfaceObject* object = group->FindOrAddObject(objectName.c_str(), &added);
      if (added && existingOnly) {
        object->Excluded = 1;
        continue;
      }
      int32_t kind = -1, letter = 'S';
      const bool declared = params && params->Lookup(paramName.c_str(), &kind, &letter);
      if (!declared) letter = 'S';
      if (existingOnly && !declared) continue;
      // Line breaks in a text are brought to LF, while a number goes on unchanged. Unlike in the
      // text format, the value is not unescaped and is never a piece, because one cell holds the
      // whole of it.
      SetDescrValue(object, paramName, letter, letter == 'S' ? ToLfText(value.c_str()) : value,
                    false, existingOnly, declared, kind);
    }
  }
  if (reader.Overflowed()) return FailDescrRead(groups, 2, path);
  return true;
}

bool ReadDescrAuto(TInterfaceGroups& groups, const TDescrSource& source,
                   TInterfaceParamTable* params, QString* dat, std::string* mod, std::string* type,
                   bool headerOnly, bool existingOnly) {
  if (ReadDescrCsv(groups, source, params, dat, mod, type, headerOnly, existingOnly)) return true;
  // Only code 9 allows a second attempt. A missing file or a faulty row would not get better as
  // text, so those results stand.
  if (groups.ResultCode != 9) return false;
  return ReadDescrText(groups, source, std::string(), dat, mod, type, headerOnly, existingOnly,
                       params, false);
}

TDescrSource DescrFile(const QString& path) {
  TDescrSource source;
  source.Path = path;
  return source;
}

}  // namespace

bool ReadInterfaceDescriptionText(TInterfaceGroups& groups, const QString& path,
                                  const std::string& typeFilter, QString* dat, std::string* mod,
                                  std::string* type, bool headerOnly, bool existingOnly,
                                  TInterfaceParamTable* params, bool isTemplate) {
  return ReadDescrText(groups, DescrFile(path), typeFilter, dat, mod, type, headerOnly,
                       existingOnly, params, isTemplate);
}

bool ReadInterfaceDescriptionCsv(TInterfaceGroups& groups, const QString& path,
                                 TInterfaceParamTable* params, QString* dat, std::string* mod,
                                 std::string* type, bool headerOnly, bool existingOnly) {
  return ReadDescrCsv(groups, DescrFile(path), params, dat, mod, type, headerOnly, existingOnly);
}

bool ReadInterfaceDescriptionAuto(TInterfaceGroups& groups, const QString& path,
                                  TInterfaceParamTable* params, QString* dat, std::string* mod,
                                  std::string* type, bool headerOnly, bool existingOnly) {
  return ReadDescrAuto(groups, DescrFile(path), params, dat, mod, type, headerOnly, existingOnly);
}

bool ReadInterfaceDescriptionBytes(TInterfaceGroups& groups, int32_t format, const char* data,
                                   size_t size, const TInterfaceDescrReadOptions& options) {
  // Path stays empty, so a failure gives a code but no name. TypeFilter and IsTemplate reach the
  // text reader only, and any format other than the two named ones is detected automatically. The
  // source lives just for this call.
  TDescrSource source;
  source.Data = data;
  source.Size = size;
  source.InMemory = true;
  if (format == InterfaceDescrText)
    return ReadDescrText(groups, source, options.TypeFilter, options.Dat, options.Mod, options.Type,
                         options.HeaderOnly, options.ExistingOnly, options.Params, options.IsTemplate);
  if (format == InterfaceDescrCsv)
    return ReadDescrCsv(groups, source, options.Params, options.Dat, options.Mod, options.Type,
                        options.HeaderOnly, options.ExistingOnly);
  return ReadDescrAuto(groups, source, options.Params, options.Dat, options.Mod, options.Type,
                       options.HeaderOnly, options.ExistingOnly);
}

bool ReadInterfaceDescription(TInterfaceGroups& groups, int32_t format, const QString& path,
                              QString* dat, std::string* mod, std::string* type, bool headerOnly) {
  // Reads without a parameter table and without existingOnly, so unknown groups and objects are
  // added, every value is taken as text and no declared kind is assigned.
  if (format == InterfaceDescrText)
    return ReadInterfaceDescriptionText(groups, path, std::string(), dat, mod, type, headerOnly,
                                        false, nullptr, false);
  if (format == InterfaceDescrCsv)
    return ReadInterfaceDescriptionCsv(groups, path, nullptr, dat, mod, type, headerOnly, false);
  return ReadInterfaceDescriptionAuto(groups, path, nullptr, dat, mod, type, headerOnly, false);
}
