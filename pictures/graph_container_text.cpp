// The text form of a picture: the container's header line, its item lines
// between "begin" and "end", and the items pulled in from picture files.

#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <memory>
#include <vector>

#include "foundation/double_text.h"
#include "foundation/named_file_read.h"
#include "foundation/path_macros.h"
#include "foundation/text_file_stack.h"
#include "foundation/text_keywords.h"
#include "foundation/text_line_writers.h"
#include "foundation/utf_codec.h"
#include "foundation/message_services.h"
#include "pictures/graph_container.h"
#include "pictures/picture_geometry_limits.h"
#include "platform/file_system.h"
#include "platform/native_file_names.h"
#include "platform/readable_file.h"
#include "pictures/graph_item_factory.h"
#include "pictures/graph_item_words.h"
#include "pictures/picture_list.h"
#include "scheme/bitmap_pool.h"
#include "pictures/picture_file_reader.h"

namespace {

std::string PictureDoubleText(double value) { return StoredRealText(value); }

// The picture files being read, innermost last: a file that pulls itself
// in (directly or through others) would never end.
std::vector<QString>& PictureFilesInReading() {
  thread_local std::vector<QString> files;
  return files;
}

// How deep the root picture of the file being read lies in the pictures of
// the files that include it: nesting is bounded across files as within one.
int32_t& PictureNestingOfIncludingFiles() {
  thread_local int32_t depth = 0;
  return depth;
}

void ReportPictureTooDeep(TTextFileStack& reader, const std::string& prefix) {
  reader.ErrorF("PictureTooDeep", u"%PREFIX: слишком глубокая вложенность рисунков", "%PREFIX",
                prefix.c_str());
}

}  // namespace

std::string TGraphContainer::HeaderText(int32_t setId) const {
  std::string line = Kw_picture;
  if (setId >= 0) line += " " + TextKeywordInt(Kw_id, setId);
  if (TranslId != 0 || LastChildTranslId != 0)
    line += std::string(" transid ") + std::to_string(TranslId) + " " +
            std::to_string(LastChildTranslId);
  if (Owner) {
    line += " " + TextKeywordIntPair(Kw_pos, MainX, MainY);
    if (!XVar.Name.empty()) {
      line += " " + TextKeywordString(Kw_xvar, XVar.Name);
      if (Flags & gcfXMul) line += " xmul " + PictureDoubleText(XMul);
    }
    if (!YVar.Name.empty()) {
      line += " " + TextKeywordString(Kw_yvar, YVar.Name);
      if (Flags & gcfYMul) line += " ymul " + PictureDoubleText(YMul);
    }
  }
  if (RotAngle != 0) line += " angle " + PictureDoubleText(RotAngle);
  if (!InheritAngle) line += " fixangle";
  if (ScaleFactor != 1) line += " scale " + PictureDoubleText(ScaleFactor);
  if (!InheritScale) line += " fixscale";
  if (!AngleVar.Name.empty()) {
    line += " " + TextKeywordString(Kw_anglevar, AngleVar.Name);
    if (Flags & gcfAngleDegrees) line += " avargrad";
    if (Flags & gcfAngleClockwise) line += " cw";
  }
  if (!ScaleVar.Name.empty()) line += " " + TextKeywordString(Kw_scalevar, ScaleVar.Name);
  ShowCondition.AppendText(line, Kw_showvar, true);
  AppendIdText(line);
  return line;
}

bool TGraphContainer::SaveText(TBaseIO* stream, int32_t indent, int32_t setId) {
  bool any = false;
  for (TGraphItem* item = First; item && !any; item = item->Next) any = item->IsValid();
  if (!any) return true;
  if (!IOWriteIndentedLine(stream, HeaderText(setId), indent)) return false;
  const int32_t inner = IndentDeeper(indent);
  if (!IOWriteIndentedLine(stream, Kw_begin, inner)) return false;
  try {
    for (TGraphItem* item = First; item; item = item->Next)
      if (item->IsValid() && !item->SaveText(stream, IndentDeeper(inner), -1)) return false;
  } catch (const std::exception&) {
    BlockSaveExceptionMsg(std::nullopt, -4);
    IOWriteErrorMark(stream);
  }
  return IOWriteIndentedLine(stream, Kw_end, inner);
}

bool TGraphContainer::LoadText(TTextFileStack& reader, const char*& cursor,
                               const std::string& prefix, int32_t* id,
                               TPictureList* pictureSet) {
  bool faulty = false;
  bool headerEnd = false;
  std::string value;
  while (GraphLineHasWord(cursor)) {
    const std::string word = NextGraphWord(reader, cursor);
    if (word.empty()) break;
    int32_t a = 0, b = 0;
    double d = 0;
    if (word == Kw_id) {
      if (!reader.ReadInt(cursor, &a)) {
        faulty = true;
        continue;
      }
      if (id) *id = a;
      if (pictureSet)
        if (TGraphContainer* entry = pictureSet->Find(a)) CopyFrom(entry);
    } else if (word == Kw_transid) {
      TranslId = GraphUnsignedOfText(reader.ReadValue(cursor));
      LastChildTranslId = GraphUnsignedOfText(reader.ReadValue(cursor));
    } else if (word == Kw_pos) {
      if (reader.ReadInt(cursor, &a) && reader.ReadInt(cursor, &b) &&
          PicturePointFits(TPoint{a, b})) {
        MainX = a;
        MainY = b;
      } else {
        faulty = true;
      }
    } else if (word == Kw_xvar || word == Kw_yvar || word == Kw_scalevar) {
      TGraphConnector& var = word == Kw_xvar ? XVar : word == Kw_yvar ? YVar : ScaleVar;
      var.Unbind();
      var.Name = NextGraphValue(reader, cursor);
    } else if (word == Kw_anglevar) {
      AngleVar.Unbind();
      AngleVar.Name = NextGraphValue(reader, cursor);
      Flags &= ~uint32_t(gcfAngleDegrees | gcfAngleClockwise);
    } else if (word == Kw_xmul || word == Kw_ymul) {
      if (!reader.ReadFiniteDouble(cursor, &d)) {
        faulty = true;
      } else if (word == Kw_xmul) {
        XMul = d;
        Flags |= gcfXMul;
      } else {
        YMul = d;
        Flags |= gcfYMul;
      }
    } else if (word == Kw_angle) {
      if (reader.ReadFiniteDouble(cursor, &d, true))
        RotAngle = d;
      else
        faulty = true;
    } else if (word == Kw_scale) {
      if (!reader.ReadFiniteDouble(cursor, &d))
        faulty = true;
      else if (d != 0)
        ScaleFactor = d;
    } else if (word == Kw_fixangle) {
      InheritAngle = false;
    } else if (word == Kw_fixscale) {
      InheritScale = false;
    } else if (word == Kw_avargrad) {
      Flags |= gcfAngleDegrees;
    } else if (word == Kw_cw) {
      Flags |= gcfAngleClockwise;
    } else if (word == Kw_mouse) {
      if (reader.ReadInt(cursor, &a))
        ObjectId = uint32_t(a);
      else
        faulty = true;
    } else if (word == Kw_end) {
      headerEnd = true;
    } else {
      bool taken = false;
      if (!faulty) ShowCondition.ReadWord(taken, reader, word, cursor, Kw_showvar);
      if (!taken) faulty = true;
    }
  }
  if (faulty) reader.SyntaxError(prefix.c_str());
  if (headerEnd) return true;
  return ParseItems(reader, prefix, pictureSet);
}

bool TGraphContainer::ParseItems(TTextFileStack& reader, const std::string& prefix,
                                 TPictureList* pictureSet) {
  for (;;) {
    if (!reader.NextLine(true)) {
      // A text cut off inside a picture has lost the rest of it.
      reader.ErrorF("PictureEndMissing", u"%PREFIX: рисунок не закончен строкой \"end\"",
                    "%PREFIX", prefix.c_str());
      return false;
    }
    const char* cursor = reader.LineChars();
    const std::string word = NextGraphWord(reader, cursor);
    if (word == Kw_begin) continue;
    if (word == Kw_end) return true;
    if (word == Kw_file) {
      LoadFileItems(reader, cursor, prefix);
      continue;
    }
    const uint8_t kind = GraphKindOfKeyword(word);
    if (kind == gkContainer &&
        PictureNestingOfIncludingFiles() + NestingDepth() >= MaxNesting) {
      ReportPictureTooDeep(reader, prefix);
      return false;
    }
    TGraphItem* item = kind ? NewGraphItemOfKind(kind, this) : nullptr;
    if (!item) {
      reader.SyntaxError(prefix.c_str());
      continue;
    }
    if (!item->LoadText(reader, cursor, prefix, nullptr, pictureSet)) return true;
    if (!item->GeometryFits()) {
      // Beyond the range the binary form carries: the scheme could be saved
      // in that form but not read back.
      reader.SyntaxError(prefix.c_str());
      delete item;
    }
  }
}

void TGraphContainer::LoadFileItems(TTextFileStack& reader, const char*& cursor,
                                    const std::string& prefix) {
  const QString base = AbsoluteFolderOf(reader.SourceName());
  const QString name = ExpandPathMacros(Utf8ToUStr(NextGraphValue(reader, cursor)), base, true,
                                        nullptr, nullptr, true);
  const std::string nameUtf8 = ShownFileName(name);
  // Only a regular file: a device or a pipe named here would block the
  // reading or never end.
  const TReadableFile opened = OpenReadableFile(name);
  if (!opened.IsOpen()) {
    if (opened.Refusal == TReadableFileRefusal::Missing) {
      reader.ErrorF("FileNotFound", u"%PREFIX: Файл \"%NAME\" не существует", "%PREFIX",
                    prefix.c_str(), "%NAME", nameUtf8.c_str());
    } else {
      const std::string reason = ReadRefusalText(name, opened);
      reader.ErrorF("PictureFileRefused", u"%PREFIX: %REASON", "%PREFIX", prefix.c_str(), "%REASON",
                    reason.c_str());
    }
    return;
  }
  CloseFileDescriptor(opened.Fd);
  const QString canonical = CanonicalPath(name);
  std::vector<QString>& reading = PictureFilesInReading();
  if (std::find(reading.begin(), reading.end(), canonical) != reading.end()) {
    reader.ErrorF("PictureFileIncludesItself",
                  u"%PREFIX: файл \"%NAME\" включает сам себя", "%PREFIX", prefix.c_str(),
                  "%NAME", nameUtf8.c_str());
    return;
  }
  // The file's root picture takes this picture's place one level down.
  int32_t& outside = PictureNestingOfIncludingFiles();
  const int32_t fileDepth = outside + NestingDepth() + 1;
  if (fileDepth > MaxNesting) {
    ReportPictureTooDeep(reader, prefix);
    return;
  }
  reading.push_back(canonical);
  const int32_t outsideBefore = outside;
  outside = fileDepth;
  bool badFormat = false;
  std::unique_ptr<TGraphContainer> loaded;
  {
    const bool scoped = BitmapPool().HasIdSets();
    if (scoped) BitmapPool().PushIdSet();
    try {
      loaded.reset(LoadPictureFile(name, &reader, prefix, &badFormat));
    } catch (...) {
      loaded.reset();
    }
    if (scoped) BitmapPool().PopIdSet();
  }
  outside = outsideBefore;
  reading.pop_back();
  if (!loaded) {
    if (!badFormat)
      reader.ErrorF("FileReadError", u"%PREFIX: Ошибка чтения из файла \"%NAME\"", "%PREFIX",
                    prefix.c_str(), "%NAME", nameUtf8.c_str());
    return;
  }
  bool placed = false;
  int32_t x = 0, y = 0;
  if (GraphLineHasWord(cursor) && NextGraphWord(reader, cursor) == Kw_pos) {
    if (reader.ReadInt(cursor, &x) && reader.ReadInt(cursor, &y) &&
        PicturePointFits(TPoint{x, y}))
      placed = true;
    else
      reader.SyntaxError(prefix.c_str());
  }
  TGraphItem* const before = Last;
  for (TGraphItem* item = loaded->First; item; item = item->Next) {
    TGraphItem* copy = item->Clone(this);
    copy->Selected = placed;
    // Ids handed out in the other file mean nothing here; new ones are
    // given when the texts are collected.
    copy->ClearTranslId();
  }
  if (!placed) return;
  const TGraphView plain = PlainGraphView();
  TERect r;
  for (TGraphItem* item = before ? before->Next : First; item; item = item->Next)
    r.Union(item->GetRect(plain));
  if (r.IsEmpty()) return;
  for (TGraphItem* item = before ? before->Next : First; item; item = item->Next)
    item->MoveBy(x - r.Left, y - r.Top);
  // Moved beyond the range the binary form carries, an item could be saved
  // but not read back: it goes, as it would had it been read there.
  bool dropped = false;
  for (TGraphItem* item = before ? before->Next : First; item;) {
    TGraphItem* const next = item->Next;
    if (!item->GeometryFits()) {
      delete item;
      dropped = true;
    }
    item = next;
  }
  if (dropped) reader.SyntaxError(prefix.c_str());
}
