/*
 * Reads the text form of pictures into TGraphContainer trees. ReadPicture takes the words of the
 * header line, ReadItems then takes one item per line, and ReadItem hands each to the reader of
 * its kind, which comes back to ReadPicture for a nested picture. A "file" line goes through
 * ReadFileItems and ReadFile, which may start a further reader on the same nesting record, so
 * depth, open files and bitmap ids are shared across files. Faults are reported to the
 * TTextFileStack and reading mostly goes on, so an item keeps what was understood of its line.
 */
#include "scheme_files/picture_text_reader.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

#include "foundation/ascii_case.h"
#include "foundation/binary_values.h"
#include "foundation/file_io.h"
#include "foundation/font_params.h"
#include "foundation/geometry_helpers.h"
#include "foundation/message_services.h"
#include "foundation/named_file_read.h"
#include "foundation/path_macros.h"
#include "foundation/pen_fill_params.h"
#include "foundation/placeholders.h"
#include "foundation/symbol_font_text.h"
#include "foundation/text_file_stack.h"
#include "foundation/text_keywords.h"
#include "foundation/text_words.h"
#include "foundation/utf_codec.h"
#include "pictures/block_simple_disp.h"
#include "pictures/color_connection.h"
#include "pictures/graph_bevel.h"
#include "pictures/graph_bitmap.h"
#include "pictures/graph_boolean_connector.h"
#include "pictures/graph_box.h"
#include "pictures/graph_box_connection.h"
#include "pictures/graph_container.h"
#include "pictures/graph_ellipse.h"
#include "pictures/graph_item_factory.h"
#include "pictures/graph_item_words.h"
#include "pictures/graph_line.h"
#include "pictures/graph_mouse_rect.h"
#include "pictures/graph_poly.h"
#include "pictures/graph_text.h"
#include "pictures/graph_text_block.h"
#include "pictures/picture_geometry_limits.h"
#include "pictures/picture_list.h"
#include "platform/file_system.h"
#include "platform/native_file_names.h"
#include "platform/readable_file.h"
#include "scheme/bitmap_pool.h"
#include "scheme/block_storage_hooks.h"
#include "scheme/file_signature.h"
#include "scheme/picture_hooks.h"
#include "scheme_files/bitmaps_section_form.h"

namespace {

// The colour "window" a missing alternative colour stands for.
constexpr uint32_t kColorWindow = 0xFF000005;

// What the "transparent" word asked for. btrNone means that the word was absent, so the bitmap
// keeps the settings it came with; btrOff is an explicit refusal.
enum TBitmapTransparencyRequest { btrNone, btrOff, btrAuto, btrColor };

// Whether a word follows, also on a continuation line: a line that ends
// with "+" goes on at the next line, whose "+" is passed over.
bool PolyWordFollows(TTextFileStack& reader, const char*& cursor) {
  // A null cursor is the mark, set below, that the text ended inside a continued line; a further
  // call then answers false again.
  if (cursor == nullptr) return false;
  while (*cursor == ' ' || *cursor == '\t') ++cursor;
  if (*cursor == '+') {
    // The "+" continues the line only when nothing but blanks follows it. In "10 +5" the plus
    // belongs to the number; in "10 20 +" it leads on to the next line.
    const char* rest = cursor + 1;
    while (*rest == ' ' || *rest == '\t') ++rest;
    if (*rest == '\0') {
      // ReadLine replaces the current line, so the old cursor must not be used after it. It
      // becomes null when there is no next line.
      if (!reader.ReadLine()) {
        cursor = nullptr;
        return false;
      }
      cursor = reader.LineChars();
      while (*cursor == ' ' || *cursor == '\t') ++cursor;
      // The plus at the start of the next line is optional. "10 20 +" followed by "+ 30 40" reads
      // as 10 20 30 40, and so does "10 20 +" followed by "30 40".
      if (*cursor == '+') ++cursor;
      while (*cursor == ' ' || *cursor == '\t') ++cursor;
    }
  }
  return *cursor != '\0';
}

// Reads as far as the digits go: "12x" gives 12, and a word without leading digits gives 0.
// Nothing is reported, so a misspelt coordinate becomes a point at 0.
int32_t PolyIntOfWord(const std::string& word) {
  return int32_t(std::strtol(word.c_str(), nullptr, 10));
}

// A line break written as CR LF keeps just its LF. The bytes are dropped before the conversion
// from UTF-8, where a CR byte is never part of a longer character.
QString SimpleDispTextWithoutCr(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text)
    if (c != '\r') out += c;
  return Utf8ToUStr(out);
}

// The item as the class of its kind; null for an item of another class
// that answers the kind.
template <class T>
T* ItemOfKindAs(TGraphItem& item) {
  return dynamic_cast<T*>(&item);
}

}  // namespace

// Reader for an outermost text: nesting_ is bound to the reader's own record, which starts the
// count of depth and open files. With a picture set, an "id" word can copy a listed picture.
TPictureTextReader::TPictureTextReader(TTextFileStack& reader, TPictureList* pictureSet,
                                       TBitmapIdSets* bitmapIds)
    : reader_(reader), pictureSet_(pictureSet), nesting_(ownNesting_) {
  ownNesting_.BitmapIds = bitmapIds;
}

// Reader for a file met while another is read: it works on the caller's record, so the depth limit
// and the check for a file including itself see the whole chain.
TPictureTextReader::TPictureTextReader(TTextFileStack& reader, TFileNesting& nesting)
    : reader_(reader), nesting_(nesting) {}

void TPictureTextReader::ReportTooDeep(const std::string& prefix) {
  reader_.ErrorF("PictureTooDeep", u"%PREFIX: слишком глубокая вложенность рисунков", "%PREFIX",
                 prefix.c_str());
}

// Reads the header words left on the current line, then the item lines up to "end". A faulty
// header is reported once and the items are still read, which keeps the reader in step with the
// text. The id is stored just when the caller passes a place for it.
bool TPictureTextReader::ReadPicture(TGraphContainer& picture, const char*& cursor,
                                     const std::string& prefix, int32_t* id) {
  TTextFileStack& reader = reader_;
  bool faulty = false;
  bool headerEnd = false;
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
      // The copy is made as soon as the id is met, so words further along the line change the
      // copy, while values set before the id may be replaced by those of the listed picture.
      if (pictureSet_)
        if (TGraphContainer* entry = pictureSet_->Find(a)) picture.CopyFrom(entry);
    } else if (word == Kw_transid) {
      // The first number is read in a statement of its own. Two reads inside one argument list
      // could run in either order and swap the ids.
      const uint32_t own = GraphUnsignedOfText(reader.ReadValue(cursor));
      picture.SetTranslIds(own, GraphUnsignedOfText(reader.ReadValue(cursor)));
    } else if (word == Kw_pos) {
      // A point outside the permitted range counts as a fault and leaves the main point as it was.
      if (reader.ReadInt(cursor, &a) && reader.ReadInt(cursor, &b) &&
          PicturePointFits(TPoint{a, b})) {
        picture.SetMainPoint(TPoint{a, b});
      } else {
        faulty = true;
      }
    } else if (word == Kw_xvar || word == Kw_yvar || word == Kw_scalevar) {
      const std::string name = NextGraphValue(reader, cursor);
      // SetBindingNames takes all four names together, so the three that this word does not
      // concern are passed back unchanged.
      picture.SetBindingNames(word == Kw_xvar ? name : picture.XVar.Name,
                              word == Kw_yvar ? name : picture.YVar.Name, picture.AngleVar.Name,
                              word == Kw_scalevar ? name : picture.ScaleVar.Name);
    } else if (word == Kw_anglevar) {
      const std::string name = NextGraphValue(reader, cursor);
      picture.SetBindingNames(picture.XVar.Name, picture.YVar.Name, name, picture.ScaleVar.Name);
      // A new angle variable starts without the degree and clockwise flags. The words that set
      // them must therefore come after "anglevar"; placed before it they are cleared here.
      picture.SetFlags(picture.Flags & ~uint32_t(gcfAngleDegrees | gcfAngleClockwise), picture.XMul,
                       picture.YMul);
    } else if (word == Kw_xmul || word == Kw_ymul) {
      if (!reader.ReadFiniteDouble(cursor, &d)) {
        faulty = true;
      } else if (word == Kw_xmul) {
        // The flag and the factor go in together, and the other axis keeps its factor. A number
        // that cannot be read sets neither.
        picture.SetFlags(picture.Flags | gcfXMul, d, picture.YMul);
      } else {
        picture.SetFlags(picture.Flags | gcfYMul, picture.XMul, d);
      }
    } else if (word == Kw_angle) {
      if (reader.ReadFiniteDouble(cursor, &d, true))
        picture.SetTurnAndScale(d, picture.ScaleFactor, picture.InheritAngle,
                                picture.InheritScale);
      else
        faulty = true;
    } else if (word == Kw_scale) {
      // A scale of 0 is passed over without an error and the earlier factor stays, so the text
      // cannot set the factor to zero.
      if (!reader.ReadFiniteDouble(cursor, &d))
        faulty = true;
      else if (d != 0)
        picture.SetTurnAndScale(picture.RotAngle, d, picture.InheritAngle, picture.InheritScale);
    } else if (word == Kw_fixangle) {
      picture.SetTurnAndScale(picture.RotAngle, picture.ScaleFactor, false, picture.InheritScale);
    } else if (word == Kw_fixscale) {
      picture.SetTurnAndScale(picture.RotAngle, picture.ScaleFactor, picture.InheritAngle, false);
    } else if (word == Kw_avargrad) {
      picture.SetFlags(picture.Flags | gcfAngleDegrees, picture.XMul, picture.YMul);
    } else if (word == Kw_cw) {
      picture.SetFlags(picture.Flags | gcfAngleClockwise, picture.XMul, picture.YMul);
    } else if (word == Kw_mouse) {
      if (reader.ReadInt(cursor, &a))
        picture.SetObjectId(uint32_t(a));
      else
        faulty = true;
    } else if (word == Kw_end) {
      // "end" on the header line means that no item lines follow. The loop still reads the other
      // words of the line; the flag acts after it.
      headerEnd = true;
    } else {
      bool taken = false;
      // The words above are applied even after a fault, but an unknown word is then no longer
      // offered to the condition, because it may be a leftover value of the faulty word.
      if (!faulty) picture.ShowCondition.ReadWord(taken, reader, word, cursor, Kw_showvar);
      if (!taken) faulty = true;
    }
  }
  if (faulty) reader.SyntaxError(prefix.c_str());
  if (headerEnd) return true;
  return ReadItems(picture, prefix);
}

// Takes lines until "end" and adds an item to the picture for each known keyword. False means that
// the text ran out or that a nested picture would lie too deep.
bool TPictureTextReader::ReadItems(TGraphContainer& picture, const std::string& prefix) {
  TTextFileStack& reader = reader_;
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
      ReadFileItems(picture, cursor, prefix);
      continue;
    }
    const uint8_t kind = GraphKindOfKeyword(word);
    // Depth is the level of this file's root picture and NestingDepth the level of this picture
    // below it, so the new one would lie at their sum plus one. With a limit of 10, a sum of 9
    // passes and 10 is refused before anything is created.
    if (kind == gkContainer &&
        nesting_.Depth + picture.NestingDepth() >= TGraphContainer::MaxNesting) {
      ReportTooDeep(prefix);
      // The lines of the refused picture are still unread. Going on in this loop would take them,
      // and their "end", as belonging to the present picture.
      return false;
    }
    // The item is created with the picture as its owner, so it is not freed here on the normal
    // path. Kind 0 means that the word names no item.
    TGraphItem* item = kind ? NewGraphItemOfKind(kind, &picture) : nullptr;
    if (!item) {
      // An unknown keyword costs one line: it is reported and the next line is tried.
      reader.SyntaxError(prefix.c_str());
      continue;
    }
    if (!ReadItem(*item, cursor, prefix)) return true;
    if (!item->GeometryFits()) {
      // Beyond the range the binary form carries: the scheme could be saved
      // in that form but not read back.
      reader.SyntaxError(prefix.c_str());
      delete item;
    }
  }
}

// Chooses the reader by the item's kind. The cast checks that the object really has the class of
// that kind; if not, its words are left unread and the answer is still true. Only the container
// case can answer false.
bool TPictureTextReader::ReadItem(TGraphItem& item, const char*& cursor,
                                  const std::string& prefix) {
  switch (item.GetKind()) {
    case gkContainer: {
      auto* picture = ItemOfKindAs<TGraphContainer>(item);
      return !picture || ReadPicture(*picture, cursor, prefix);
    }
    case gkBox:
      if (auto* box = ItemOfKindAs<TGraphBox>(item))
        ReadBox(*box, cursor, prefix, nullptr, nullptr);
      return true;
    case gkRoundRect:
      // A rounded box is read as a box with two more values. The corner pointers are what makes
      // ReadBox accept the "corner" word; a plain box passes null.
      if (auto* round = ItemOfKindAs<TGraphRoundRect>(item))
        ReadBox(*round, cursor, prefix, &round->CornerWidth, &round->CornerHeight);
      return true;
    case gkEllipse:
      if (auto* ellipse = ItemOfKindAs<TGraphEllipse>(item)) ReadEllipse(*ellipse, cursor, prefix);
      return true;
    case gkText:
      if (auto* label = ItemOfKindAs<TGraphTxt>(item)) ReadText(*label, cursor, prefix);
      return true;
    case gkBitmap:
      if (auto* bmp = ItemOfKindAs<TGraphBmp>(item)) ReadBitmap(*bmp, cursor, prefix);
      return true;
    case gkLine:
      if (auto* line = ItemOfKindAs<TGraphLine>(item)) ReadLine(*line, cursor, prefix);
      return true;
    case gkPolygon:
    // Both kinds share one class and one text form, so nothing in the reader tells them apart.
    case gkPolyline:
      if (auto* poly = ItemOfKindAs<TGraphPoly>(item)) ReadPoly(*poly, cursor, prefix);
      return true;
    case gkBevel:
      if (auto* bevel = ItemOfKindAs<TGraphBevel>(item)) ReadBevel(*bevel, cursor, prefix);
      return true;
    case gkMouseZone:
      if (auto* zone = ItemOfKindAs<TGraphMouseRect>(item)) ReadMouseZone(*zone, cursor, prefix);
      return true;
    case gkTextBlock:
      if (auto* block = ItemOfKindAs<TGraphTextBlock>(item)) ReadTextBlock(*block, cursor, prefix);
      return true;
    default:
      return true;
  }
}

// Adds the items of another picture file to this picture, as copies, optionally moved so that
// their common top left corner lies at a given point. A failure is reported and leaves this
// picture without the file's items; the caller goes on with the next line either way.
void TPictureTextReader::ReadFileItems(TGraphContainer& picture, const char*& cursor,
                                       const std::string& prefix) {
  TTextFileStack& reader = reader_;
  // The folder of the file now being read is the base for the name, so a set of files that refer
  // to each other can be moved together.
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
  // The descriptor served just to test the file. ReadFile opens it again by name.
  CloseFileDescriptor(opened.Fd);
  // The canonical path makes different spellings of one file compare equal, which the search below
  // depends on.
  const QString canonical = CanonicalPath(name);
  std::vector<QString>& reading = nesting_.Files;
  // The list holds the files being read at this moment, not all that were ever read. Including b
  // twice in a row is allowed; b including a, which includes b again, is refused at the second b.
  if (std::find(reading.begin(), reading.end(), canonical) != reading.end()) {
    reader.ErrorF("PictureFileIncludesItself",
                  u"%PREFIX: файл \"%NAME\" включает сам себя", "%PREFIX", prefix.c_str(),
                  "%NAME", nameUtf8.c_str());
    return;
  }
  // The file's root picture takes this picture's place one level down.
  int32_t& outside = nesting_.Depth;
  // For example, a picture at level 1 of a file whose root lies at level 2 gives 2 + 1 + 1 = 4 for
  // the new root. The limit itself is still allowed.
  const int32_t fileDepth = outside + picture.NestingDepth() + 1;
  if (fileDepth > TGraphContainer::MaxNesting) {
    ReportTooDeep(prefix);
    return;
  }
  reading.push_back(canonical);
  const int32_t outsideBefore = outside;
  // Depth is raised for the time of the nested reading. Exceptions are caught below, so the old
  // depth and the list of files are put back on every way out of the reading.
  outside = fileDepth;
  bool badFormat = false;
  std::unique_ptr<TGraphContainer> loaded;
  {
    // fileIds ends with this block, before this file's own lines are read further.
    const TBitmapIdSetPush fileIds(nesting_.BitmapIds);
    try {
      loaded.reset(ReadFile(name, &reader, prefix, &badFormat, nesting_));
    } catch (...) {
      loaded.reset();
    }
  }
  outside = outsideBefore;
  reading.pop_back();
  if (!loaded) {
    // When badFormat is set, ReadFile has already reported the file, and a second message would
    // only repeat it.
    if (!badFormat)
      reader.ErrorF("FileReadError", u"%PREFIX: Ошибка чтения из файла \"%NAME\"", "%PREFIX",
                    prefix.c_str(), "%NAME", nameUtf8.c_str());
    return;
  }
  bool placed = false;
  int32_t x = 0, y = 0;
  // An optional "pos x y" after the file name. Without it, or with a bad point, the items keep the
  // coordinates they have in their file.
  if (GraphLineHasWord(cursor) && NextGraphWord(reader, cursor) == Kw_pos) {
    if (reader.ReadInt(cursor, &x) && reader.ReadInt(cursor, &y) &&
        PicturePointFits(TPoint{x, y}))
      placed = true;
    else
      reader.SyntaxError(prefix.c_str());
  }
  // Marks where the new items begin, so that the loops below leave the older ones alone. Null
  // means that the picture was empty and the new items start at First.
  TGraphItem* const before = picture.Last;
  // The items are cloned because "loaded" owns the originals and frees them at the end of this
  // method.
  for (TGraphItem* item = loaded->First; item; item = item->Next) {
    TGraphItem* copy = item->Clone(&picture);
    copy->Selected = placed;
    // Ids handed out in the other file mean nothing here; new ones are
    // given when the texts are collected.
    copy->ClearTranslId();
  }
  if (!placed) return;
  const TGraphView plain = PlainGraphView();
  TERect r;
  // The frame around all new items is needed before the first one moves, since they must shift by
  // one common offset to keep their arrangement.
  for (TGraphItem* item = before ? before->Next : picture.First; item; item = item->Next)
    r.Union(item->GetRect(plain));
  if (r.IsEmpty()) return;
  // With a frame starting at (40, 10) and "pos 100 50", each new item moves by 60 across and 40
  // down.
  for (TGraphItem* item = before ? before->Next : picture.First; item; item = item->Next)
    item->MoveBy(x - r.Left, y - r.Top);
  // Moved beyond the range the binary form carries, an item could be saved
  // but not read back: it goes, as it would had it been read there.
  bool dropped = false;
  for (TGraphItem* item = before ? before->Next : picture.First; item;) {
    // The next item is fetched first, because the current one may be deleted and cannot be asked
    // afterwards.
    TGraphItem* const next = item->Next;
    if (!item->GeometryFits()) {
      delete item;
      dropped = true;
    }
    item = next;
  }
  if (dropped) reader.SyntaxError(prefix.c_str());
}

// Replaces the content of the list by the pictures of a section, up to its "end". Unknown words
// and repeated ids are reported and passed over; false means that the reading could not reach the
// section's end.
bool TPictureTextReader::ReadPictureList(TPictureList& list, const std::string& prefix) {
  TTextFileStack& reader = reader_;
  list.Clear();
  for (;;) {
    if (!reader.NextLine(true)) {
      // A section cut off has lost its end and maybe pictures.
      reader.ErrorF("PictureEndMissing", u"%PREFIX: рисунок не закончен строкой \"end\"",
                    "%PREFIX", prefix.c_str());
      return false;
    }
    const char* cursor = reader.LineChars();
    const std::string word = NextGraphWord(reader, cursor);
    if (word == Kw_begin || word == "+") continue;
    if (word == Kw_end) return true;
    if (word != Kw_picture) {
      reader.ErrorF("BadWord", u"%PREFIX: неизвестное слово: \"%NAME\"", "%PREFIX",
                    prefix.c_str(), "%NAME", word.c_str());
      continue;
    }
    auto picture = std::make_unique<TGraphContainer>();
    // Stays -1 when the header names no readable id.
    int32_t id = -1;
    // The picture is read before its id is checked, since its lines must be consumed in any case.
    // For a repeated id the earlier entry stays and the new picture is freed with its pointer.
    const bool read = ReadPicture(*picture, cursor, prefix, &id);
    if (list.FindByKey(id) != nullptr) {
      const std::string number = std::to_string(id);
      reader.ErrorF("DuplicateId", u"%PREFIX: повторное использование id %d", "%PREFIX",
                    prefix.c_str(), "%d", number.c_str());
    } else {
      // From here on the list owns the picture. One that was cut short is added too, with the
      // items read so far, before the loop gives up below.
      list.Add(picture.release(), false, true, id);
    }
    // The picture's own reader has reported where the text ended.
    if (!read) return false;
  }
}

// Reads the simple look of a block from a single "layout" line. Values are gathered in local
// variables that start from fixed defaults, so a word that is absent gives its default and not the
// block's former setting. Nothing on this line is reported as an error.
void TPictureTextReader::ReadSimpleDisp(TBlockSimpleDispParams& look,
                                        const std::string& blockName) {
  TTextFileStack& reader = reader_;
  TSharedTextRectParams value;
  // Without other words the rectangle has a black line, a white fill, centred text and translation
  // switched on.
  value.LineColor = 0;
  value.FillColor = 0xFFFFFF;
  value.LineWidth = 0;
  int32_t horizontal = trAlignHCenter, vertical = trAlignVCenter, switches = 0;
  bool translate = true;
  const char* cursor = reader.LineChars();
  reader.SkipWord(cursor);  // "layout"
  while (GraphLineHasWord(cursor)) {
    std::string word = NextGraphWordOf(reader.ReadValue(cursor));
    if (word.empty()) break;
    if (word == Kw_rect) {
      int32_t w = 0, h = 0;
      if (reader.ReadInt(cursor, &w) && reader.ReadInt(cursor, &h)) {
        // A size that is not positive is replaced by 10 for that side alone: "rect 0 40" gives 10
        // by 40. If either number cannot be read, the size becomes 30 by 30.
        look.SetSize(w > 0 ? w : 10, h > 0 ? h : 10);
      } else {
        look.SetSize(30, 30);
      }
    } else if (word == Kw_fill || word == Kw_line) {
      uint32_t color = 0;
      const bool read = reader.ReadColor(cursor, &color);
      if (word == Kw_fill)
        value.FillColor = int32_t(read ? color : 0xFFFFFFu);
      else
        value.LineColor = int32_t(read ? color : 0u);
    } else if (word == Kw_nofill) {
      switches |= trNoFill;
    } else if (word == Kw_noborder) {
      switches |= trNoBorder;
    } else if (word == Kw_text) {
      value.Text = SimpleDispTextWithoutCr(NextGraphValue(reader, cursor));
    } else if (word == Kw_name) {
      // "name" shows the block's name in place of a given text. Both words write the same field,
      // so the later one on the line wins.
      value.Text = Utf8ToUStr(blockName);
    } else if (word == Kw_left || word == Kw_right) {
      // Left and right share one variable, up and down another. The last word of each pair wins,
      // and the two directions can be combined freely.
      horizontal = word == Kw_left ? trAlignLeft : trAlignRight;
    } else if (word == Kw_up || word == Kw_down) {
      vertical = word == Kw_up ? trAlignTop : trAlignBottom;
    } else if (word == Kw_width) {
      int32_t width = 0;
      value.LineWidth = reader.ReadInt(cursor, &width) ? width : 0;
    } else if (word == Kw_scalewidth) {
      switches |= trScaleWidth;
    } else if (word == Kw_notranslate) {
      translate = false;
    } else {
      bool wasFont = false;
      // Whatever is left is tried as a font word; the outcome is not looked at, so an unknown word
      // is dropped quietly.
      ReadFontKeyword(reader, cursor, word, &wasFont, &value.Font);
    }
  }
  look.SetTranslate(translate);
  value.Flags = horizontal | vertical | switches;
  // Done after the loop because it needs both text and font in their final state, and the line may
  // give them in either order.
  CorrectSymbolFontText(reader.AnsiFlag(), &value.Text, &value.Font);
  look.Reset();
  look.TextRect.Assign(value);
}

// Reads a box, or a rounded box when the corner pointers are given. Shape words write into rect,
// pen and fill; binding and colour words are collected and joined after the loop, as their parts
// may stand anywhere on the line. An empty line counts as an error.
void TPictureTextReader::ReadBox(TGraphBox& box, const char*& cursor, const std::string& prefix,
                                 int32_t* cornerWidth, int32_t* cornerHeight) {
  TTextFileStack& reader = reader_;
  box.Pen.Style = 5;
  TGraphBindingWords bindings;
  uint32_t altColor = 0xFFFFFF;
  TGraphBooleanConnector condition;
  bool error = !GraphLineHasWord(cursor);
  // Left, top, width and height as plain numbers for ReadShapeKeyword. They start from the box's
  // present frame, so a line without a rectangle leaves it in place.
  int32_t rect[4] = {box.Rect.Left, box.Rect.Top, box.Rect.Width, box.Rect.Height};
  while (GraphLineHasWord(cursor)) {
    const std::string word = NextGraphWord(reader, cursor);
    if (word.empty()) break;
    if (word == Kw_mouse) {
      int32_t id = 0;
      if (reader.ReadInt(cursor, &id))
        box.SetObjectId(uint32_t(id));
      else
        error = true;
    } else if (cornerWidth && word == Kw_corner) {
      if (!reader.ReadInt(cursor, cornerWidth) || !reader.ReadInt(cursor, cornerHeight))
        error = true;
    } else if (bindings.Read(word, reader, cursor)) {
    } else if (word == Kw_altcol) {
      if (!reader.ReadColor(cursor, &altColor)) error = true;
    } else if (error) {
      // After the first error, other words are not offered to the readers.
    } else {
      bool taken = false, centered = false, diameter = false;
      double cx = 0, cy = 0;
      // Three outcomes: false means a shape word with a bad value, true with "taken" a shape word
      // that was applied, and true without it a word of another sort, which the colour condition
      // may still know.
      if (!ReadShapeKeyword(&taken, reader, word, cursor, rect, &box.Fill, &box.Pen, &centered, &diameter,
                            &cx, &cy)) {
        error = true;
      } else if (taken) {
        // Centre and diameter describe an ellipse. The shape reader knows them, but for a box they
        // are a fault.
        if (centered || diameter) error = true;
      } else {
        condition.ReadWord(taken, reader, word, cursor, Kw_altcolvar);
        if (!taken) error = true;
      }
    }
  }
  // The frame and bindings are set even after an error, so a box with one bad word still appears
  // with the values that could be read.
  box.SetFrame(TERect(rect[0], rect[1], rect[2], rect[3]), box.Pen, box.Fill);
  SetSizeBindingFromText(box.SizeBinding, bindings.XName, bindings.YName, bindings.XAnchor,
                         bindings.YAnchor);
  SetColorBindingFromText(box.ColorBinding, bindings.ColorName, condition, altColor);
  if (error) reader.SyntaxError(prefix.c_str());
}

// Reads an ellipse, a circle or a part of one. Unlike ReadBox, it goes on offering words to the
// shape reader after an error. Centre and diameter need the whole line, so they are worked out
// after the loop.
void TPictureTextReader::ReadEllipse(TGraphEllipse& ellipse, const char*& cursor, const std::string& prefix) {
  TTextFileStack& reader = reader_;
  ellipse.Pen.Style = 5;
  // Goes back to the full shape, 0, before the words are read; the angles stay but a line without
  // "sector", "arc" or "segment" does not change them.
  ellipse.SetArc(ellipse.Circle, ellipse.CenterOrigin, 0, ellipse.StartAngle, ellipse.EndAngle);
  TGraphBindingWords bindings;
  uint32_t altColor = kColorWindow;
  TGraphBooleanConnector condition;
  bool error = !GraphLineHasWord(cursor);
  bool centered = false, diameter = false;
  double centerX = 0, centerY = 0;
  int32_t rect[4] = {ellipse.Rect.Left, ellipse.Rect.Top, ellipse.Rect.Width, ellipse.Rect.Height};
  while (GraphLineHasWord(cursor)) {
    const std::string word = NextGraphWord(reader, cursor);
    if (word.empty()) break;
    int32_t n = 0;
    if (word == Kw_sector || word == Kw_segment || word == Kw_arc) {
      double s = 0, e = 0;
      if (reader.ReadFiniteDouble(cursor, &s, true) &&
          reader.ReadFiniteDouble(cursor, &e, true)) {
        // The shape numbers are 1 for a sector, 2 for an arc and 3 for a segment. Both angles must
        // be readable, otherwise neither the shape nor the angles change.
        ellipse.SetArc(ellipse.Circle, ellipse.CenterOrigin,
                       word == Kw_sector ? 1 : word == Kw_arc ? 2 : 3, s, e);
      } else {
        error = true;
      }
    } else if (word == Kw_mouse) {
      if (reader.ReadInt(cursor, &n))
        ellipse.SetObjectId(uint32_t(n));
      else
        error = true;
    } else if (bindings.Read(word, reader, cursor)) {
    } else if (word == Kw_altcol) {
      if (!reader.ReadColor(cursor, &altColor)) error = true;
    } else {
      bool taken = false;
      if (!ReadShapeKeyword(&taken, reader, word, cursor, rect, &ellipse.Fill, &ellipse.Pen, &centered, &diameter,
                            &centerX, &centerY)) {
        error = true;
      } else if (!taken) {
        condition.ReadWord(taken, reader, word, cursor, Kw_altcolvar);
        if (!taken) error = true;
      }
    }
  }
  TERect read(rect[0], rect[1], rect[2], rect[3]);
  // The size may follow the centre on the line, so the corner is computed here. Centre (100, 50)
  // with size 25 by 20 gives left 100 - 12.5 = 87.5, cut to 87, and top 50 - 10 = 40.
  if (centered) {
    read.Left = TruncateToInt32(centerX - read.Width * 0.5);
    read.Top = TruncateToInt32(centerY - read.Height * 0.5);
  }
  ellipse.SetFrame(read, ellipse.Pen, ellipse.Fill);
  // Turns the circle switch on and passes the other arc values back, so "diameter" can be combined
  // with a sector, an arc or a segment.
  if (diameter)
    ellipse.SetArc(true, ellipse.CenterOrigin, ellipse.Shape, ellipse.StartAngle,
                   ellipse.EndAngle);
  SetSizeBindingFromText(ellipse.SizeBinding, bindings.XName, bindings.YName, bindings.XAnchor,
                         bindings.YAnchor);
  SetColorBindingFromText(ellipse.ColorBinding, bindings.ColorName, condition, altColor);
  if (error) reader.SyntaxError(prefix.c_str());
}

// Reads a label. The variable name, alignment and decimals are held back until the end, since
// together they make up one connection object. Translation is on unless the line says otherwise.
void TPictureTextReader::ReadText(TGraphTxt& label, const char*& cursor, const std::string& prefix) {
  TTextFileStack& reader = reader_;
  label.SetTranslation(label.TranslId, true);
  std::string varName;
  uint8_t align = 0;
  int32_t decimals = 0;
  bool faulty = false;
  while (GraphLineHasWord(cursor)) {
    std::string word = NextGraphWord(reader, cursor);
    if (word.empty()) break;
    int32_t a = 0, b = 0;
    if (word == Kw_pos) {
      if (reader.ReadInt(cursor, &a) && reader.ReadInt(cursor, &b)) {
        // The point is not checked here. ReadItems tests the geometry of the finished item and
        // removes one that does not fit.
        label.SetMainPoint(TPoint{a, b});
      } else {
        faulty = true;
      }
    } else if (word == Kw_text) {
      label.SetText(Utf8ToUStr(NextGraphValue(reader, cursor)));
    } else if (word == Kw_mouse) {
      if (reader.ReadInt(cursor, &a))
        label.SetObjectId(uint32_t(a));
      else
        faulty = true;
    } else if (word == Kw_var) {
      varName = NextGraphValue(reader, cursor);
    } else if (word == Kw_left || word == Kw_right || word == Kw_center) {
      // Stored as 0 for left, 1 for right and 2 for centre; the last of these words wins.
      align = word == Kw_left ? 0 : word == Kw_right ? 1 : 2;
    } else if (word == Kw_notranslate) {
      label.SetTranslation(label.TranslId, false);
    } else if (word == Kw_dot) {
      if (reader.ReadInt(cursor, &a))
        decimals = a;
      else
        faulty = true;
    } else if (word == Kw_transid) {
      // Sets the id and keeps the switch, while "notranslate" does the reverse, so the two words
      // work in either order.
      label.SetTranslation(GraphUnsignedOfText(reader.ReadValue(cursor)), label.Translate);
    } else {
      bool wasFont = false;
      // After a fault the font pointer is null: font words are still recognised, but the label's
      // font no longer changes.
      if (!ReadFontKeyword(reader, cursor, word, &wasFont, faulty ? nullptr : &label.Font) || !wasFont)
        faulty = true;
    }
  }
  // Without a variable the label gets no connection, and any alignment or decimals on the line
  // have no effect.
  if (varName.empty()) {
    label.SetValueConnection(nullptr);
  } else {
    auto connection = std::make_unique<TGraphTxtConnection>();
    connection->Var.Name = varName;
    connection->Align = align;
    connection->Decimals = decimals;
    label.SetValueConnection(std::move(connection));
  }
  // The symbol font correction needs the final text and font, and is left out for a faulty line,
  // whose font may be incomplete.
  if (faulty)
    reader.SyntaxError(prefix.c_str());
  else
    CorrectSymbolFontText(reader.AnsiFlag(), &label.Text, &label.Font);
}

// Reads a bitmap item, whose image comes either from the shared bitmaps by id or from a file by
// name; the later of the two words decides. The draw cache is dropped whenever the source changes,
// so that an old image is not shown.
void TPictureTextReader::ReadBitmap(TGraphBmp& bmp, const char*& cursor, const std::string& prefix) {
  TTextFileStack& reader = reader_;
  bmp.SetFromFile(false);
  bmp.SetPlace(bmp.Pos, false, bmp.Width, bmp.Height);
  bmp.ClearDrawCache();
  TBitmapTransparencyRequest request = btrNone;
  uint32_t transparentColor = 0;
  bool faulty = !GraphLineHasWord(cursor);
  while (GraphLineHasWord(cursor)) {
    const std::string word = NextGraphWord(reader, cursor);
    if (word.empty()) break;
    int32_t a = 0, b = 0;
    if (word == Kw_pos || word == Kw_size) {
      if (!reader.ReadInt(cursor, &a) || !reader.ReadInt(cursor, &b)) {
        faulty = true;
      } else if (word == Kw_pos) {
        bmp.SetPlace(TPoint{a, b}, bmp.Sized, bmp.Width, bmp.Height);
      } else {
        // "size" stores the measures but does not touch the Sized switch, which is turned on by
        // "sizeable".
        bmp.SetPlace(bmp.Pos, bmp.Sized, a, b);
      }
    } else if (word == Kw_id) {
      if (!reader.ReadInt(cursor, &a)) {
        faulty = true;
        continue;
      }
      bmp.SetFromFile(false);
      bmp.ClearDrawCache();
      // Looks the number up through the bitmap ids of the nesting record, so the bitmaps must have
      // been read before this line. An unknown id gets its own message, and the item stays without
      // an image.
      bmp.SharedPicture.SetById(a, nesting_.BitmapIds);
      if (bmp.SharedPicture.IsEmpty()) {
        const std::string number = std::to_string(a);
        reader.ErrorF("BMPIdNotFound", u"%PREFIX: id %d не найден в разделе bitmaps", "%PREFIX",
                      prefix.c_str(), "%d", number.c_str());
      }
    } else if (word == Kw_file) {
      bmp.ClearDrawCache();
      const std::string value = NextGraphValue(reader, cursor);
      bmp.SetFileName(Utf8ToUStr(value));
      bmp.SetFromFile(true);
      const QString base = AbsoluteFolderOf(reader.SourceName());
      // The item keeps the name as written. The full path, taken from the folder of the text being
      // read, serves just for the check, and a missing file is reported without dropping the name.
      const QString full = ExpandFileNameRelative(bmp.FileName, base);
      if (!IsRegularFilePath(full)) {
        const std::string name = ShownFileName(full);
        reader.ErrorF("FileNotFound", u"%PREFIX: Файл \"%NAME\" не существует", "%PREFIX",
                      prefix.c_str(), "%NAME", name.c_str());
      }
    } else if (word == Kw_sizeable) {
      bmp.SetPlace(bmp.Pos, true, bmp.Width, bmp.Height);
    } else if (word == Kw_transparent) {
      // Takes "auto", "off" or "color" with a colour after it. A missing mode is a fault and
      // leaves any earlier request standing.
      const std::string mode = GraphLineHasWord(cursor) ? NextGraphWord(reader, cursor) : "";
      if (mode == Kw_auto) {
        request = btrAuto;
      } else if (mode == Kw_off) {
        request = btrOff;
      } else if (mode == Kw_color && reader.ReadColor(cursor, &transparentColor)) {
        request = btrColor;
      } else {
        faulty = true;
      }
    } else if (word == Kw_mouse) {
      if (reader.ReadInt(cursor, &a))
        bmp.SetObjectId(uint32_t(a));
      else
        faulty = true;
    } else {
      faulty = true;
    }
  }
  // Applied after the loop, because "transparent" may come before the id that brings the bitmap.
  // Images named by file and items without a bitmap are left alone.
  if (request != btrNone && !bmp.FromFile && bmp.SharedPicture.Bitmap()) {
    // Works on a copy: the bitmap is shared, and changing it in place would also change other
    // items that show it.
    TBitmapPicture copy = *bmp.SharedPicture.Bitmap();
    copy.Transparent = request != btrOff;
    // "auto" makes the bitmap transparent without a fixed colour, "color" makes it transparent
    // with the given one, and "off" clears both switches.
    copy.FixedTransparentColor = request == btrColor;
    if (request == btrColor) copy.TransparentColor = transparentColor;
    bmp.SharedPicture.SetBitmap(&copy);
  }
  if (faulty) reader.SyntaxError(prefix.c_str());
}

// Reads a straight line or a curve with its arrows. It starts as a straight line without arrows,
// so each of these has to be asked for by a word.
void TPictureTextReader::ReadLine(TGraphLine& line, const char*& cursor, const std::string& prefix) {
  TTextFileStack& reader = reader_;
  line.SetStroke(line.Pen, false);
  line.SetArrows(false, false, line.ArrowLength, line.ArrowWidth);
  TGraphBindingWords bindings;
  uint32_t altColor = 0;
  TGraphBooleanConnector condition;
  bool error = !GraphLineHasWord(cursor);
  while (GraphLineHasWord(cursor)) {
    const std::string word = NextGraphWord(reader, cursor);
    if (word.empty()) break;
    int32_t a = 0, b = 0;
    const bool point = word == Kw_from || word == Kw_to || word == "ctrl1" || word == "ctrl2";
    if (point) {
      if (!reader.ReadInt(cursor, &a) || !reader.ReadInt(cursor, &b)) {
        error = true;
        continue;
      }
      // The points are kept in drawing order: start 0, the two control points 1 and 2, end 3.
      // Naming either control point turns the line into a curve.
      const size_t i = word == Kw_from ? 0 : word == Kw_to ? 3 : word == "ctrl1" ? 1 : 2;
      line.Points[i] = TPoint{a, b};
      if (i == 1 || i == 2) line.SetStroke(line.Pen, true);
    } else if (word == Kw_mouse) {
      if (reader.ReadInt(cursor, &a))
        line.SetObjectId(uint32_t(a));
      else
        error = true;
    } else if (bindings.Read(word, reader, cursor)) {
    } else if (word == Kw_altcol) {
      // A value that is no colour is passed over.
      ReadGraphAltColor(reader, cursor, &altColor);
    } else if (word == Kw_arrow) {
      if (!reader.ReadInt(cursor, &a) || !reader.ReadInt(cursor, &b)) {
        error = true;
        continue;
      }
      // Length and width are stored before the end is known, so they remain even if the next word
      // is wrong. "arrow 8 3 to" gives length 8, width 3 and an arrow at the end point, leaving
      // the start as it was.
      line.SetArrows(line.StartArrow, line.EndArrow, a, b);
      const std::string which = NextGraphWord(reader, cursor);
      if (which == Kw_both)
        line.SetArrows(true, true, line.ArrowLength, line.ArrowWidth);
      else if (which == Kw_from)
        line.SetArrows(true, line.EndArrow, line.ArrowLength, line.ArrowWidth);
      else if (which == Kw_to)
        line.SetArrows(line.StartArrow, true, line.ArrowLength, line.ArrowWidth);
      else
        error = true;
    } else if (error) {
      // After the first error the shape and condition words are not applied.
    } else {
      bool taken = false;
      int32_t ignoredRect[4] = {};
      TFillParams ignoredFill;
      bool centered = false, diameter = false;
      // The rectangle and the fill go to throwaway variables: such words are accepted but have no
      // effect on a line. Pen words act on the line directly.
      if (!ReadShapeKeyword(&taken, reader, word, cursor, ignoredRect, &ignoredFill, &line.Pen,
                            &centered, &diameter)) {
        error = true;
      } else if (!taken) {
        condition.ReadWord(taken, reader, word, cursor, Kw_altcolvar);
        if (!taken) error = true;
      }
    }
  }
  SetSizeBindingFromText(line.SizeBinding, bindings.XName, bindings.YName, bindings.XAnchor,
                         bindings.YAnchor);
  SetColorBindingFromText(line.ColorBinding, bindings.ColorName, condition, altColor);
  if (error) reader.SyntaxError(prefix.c_str());
}

// Reads a polygon or polyline, whose points may run over several lines. Points come in two forms:
// a count given by "points" before "shape", or an open list closed by "end". A wrong number of
// points and a wrong word are separate errors, and one item can cause both.
void TPictureTextReader::ReadPoly(TGraphPoly& poly, const char*& cursor, const std::string& prefix) {
  TTextFileStack& reader = reader_;
  poly.Pen.Style = 5;
  uint32_t altColor = kColorWindow;
  std::string colorName;
  TGraphBooleanConnector condition;
  // Kept for the message about the number of points. It is copied now because continuation lines
  // replace the line it stands on.
  const std::string firstWord = [&] {
    const char* c = reader.LineChars();
    return std::string(reader.ReadWordView(c));
  }();
  bool syntax = !GraphLineHasWord(cursor);
  // Becomes true once a point list was read in full, so an item without the "shape" word is also
  // reported below.
  bool complete = false;
  bool counted = false;
  int32_t declared = 0;
  std::string value;
  while (PolyWordFollows(reader, cursor)) {
    reader.ReadValue(cursor, value);
    const std::string word = NextGraphWordOf(value);
    if (word.empty()) break;
    if (word == "shape") {
      std::vector<TPoint> points;
      // Reads one point. False means that there is no further full pair; "ended" tells whether a
      // list without a count was closed properly by "end". An x without its y is dropped.
      const auto readPair = [&](bool& ended) {
        ended = false;
        if (!PolyWordFollows(reader, cursor)) return false;
        // A copy, not a view, because looking for y may load the next line and overwrite this one.
        const std::string x = reader.ReadValue(cursor);
        if (!counted && NextGraphWordOf(x) == Kw_end) {
          ended = true;
          return false;
        }
        // With a count, an "end" at this place comes too early: the list stays short and is
        // reported as incomplete.
        if (counted && NextGraphWordOf(x) == Kw_end) return false;
        if (!PolyWordFollows(reader, cursor)) return false;
        const std::string y = reader.ReadValue(cursor);
        points.push_back(TPoint{PolyIntOfWord(x), PolyIntOfWord(y)});
        return true;
      };
      bool ended = false;
      if (counted) {
        // The count is tested before the read, so nothing beyond the last point is consumed.
        // "points 3 shape 0 0 10 0 10 10 end" takes three pairs and leaves "end" to the outer
        // loop.
        while (int32_t(points.size()) < declared && readPair(ended)) {
        }
        complete = int32_t(points.size()) == declared;
        // The points the line asked for but did not give stay at (0, 0),
        // as far as a picture can hold them.
        if (!complete && declared <= TGraphPoly::MaxPaddedPoints) points.resize(size_t(declared));
      } else {
        while (readPair(ended)) {
        }
        complete = ended;
      }
      poly.SetPoints(std::move(points));
    } else if (word == Kw_end) {
      // Accepts the "end" that may follow a counted list; words after it are still read.
      continue;
    } else if (word == Kw_points) {
      int32_t n = 0;
      // A negative or unreadable count is a fault and leaves the former state, so without an
      // earlier valid count the list is then read as an open one.
      if (reader.ReadInt(cursor, &n) && n >= 0) {
        declared = n;
        counted = true;
      } else {
        syntax = true;
      }
    } else if (word == Kw_mouse) {
      int32_t n = 0;
      if (reader.ReadInt(cursor, &n))
        poly.SetObjectId(uint32_t(n));
      else
        syntax = true;
    } else if (word == Kw_colorvar) {
      colorName = NextGraphValue(reader, cursor);
    } else if (word == Kw_altcol) {
      // A value that is no colour is passed over.
      ReadGraphAltColor(reader, cursor, &altColor);
    } else {
      bool taken = false;
      int32_t ignoredRect[4] = {};
      bool centered = false, diameter = false;
      // Brush and pen words act on the item at once, while a rectangle is read and dropped, since
      // the points alone give the shape.
      if (!ReadShapeKeyword(&taken, reader, word, cursor, ignoredRect, &poly.Brush, &poly.Pen, &centered,
                            &diameter)) {
        syntax = true;
      } else if (!taken) {
        condition.ReadWord(taken, reader, word, cursor, Kw_altcolvar);
        if (!taken) syntax = true;
      }
    }
  }
  SetColorBindingFromText(poly.ColorBinding, colorName, condition, altColor);
  if (!complete)
    reader.ErrorF("BadPointsInPoly",
                  u"%PREFIX: несоответствие числа точек многоугольника: \"%s\"", "%PREFIX",
                  prefix.c_str(), "%s", firstWord.c_str());
  if (syntax) reader.SyntaxError(prefix.c_str());
}

// Reads a bevel, raised unless the line says "lowered". The dark colour and the line width live in
// the bevel's pen, the light colour in a field of its own.
void TPictureTextReader::ReadBevel(TGraphBevel& bevel, const char*& cursor, const std::string& prefix) {
  TTextFileStack& reader = reader_;
  bevel.SetRelief(true, bevel.LightColor);
  bool error = !GraphLineHasWord(cursor);
  int32_t rect[4] = {bevel.Rect.Left, bevel.Rect.Top, bevel.Rect.Width, bevel.Rect.Height};
  while (GraphLineHasWord(cursor)) {
    const std::string word = NextGraphWord(reader, cursor);
    if (word.empty()) break;
    int32_t n = 0;
    if (word == Kw_raised || word == Kw_lowered) {
      bevel.SetRelief(word == Kw_raised, bevel.LightColor);
    } else if (word == Kw_mouse) {
      if (reader.ReadInt(cursor, &n))
        bevel.SetObjectId(uint32_t(n));
      else
        error = true;
    } else if (word == Kw_light) {
      if (!reader.ReadColor(cursor, &bevel.LightColor)) error = true;
    } else if (word == Kw_dark) {
      if (!reader.ReadColor(cursor, &bevel.Pen.Color)) error = true;
    } else if (word == Kw_width) {
      if (!reader.ReadInt(cursor, &bevel.Pen.Width)) error = true;
    } else if (word == Kw_scalewidth) {
      bevel.Pen.ScaleWidth = true;
    } else if (error) {
      // After the first error the shape words are no longer read.
    } else {
      // Line-style words, "color" and "center" are taken without effect.
      TPenParams ignoredPen;
      bool centered = false, taken = false;
      // A bevel has no colour condition, so a word that the shape reader does not take is an error
      // at once.
      if (!ReadShapeKeyword(&taken, reader, word, cursor, rect, &bevel.Fill, &ignoredPen, &centered) ||
          !taken)
        error = true;
    }
  }
  // The rectangle comes from the local numbers, while pen and fill were filled in place and are
  // handed back as they are.
  bevel.SetFrame(TERect(rect[0], rect[1], rect[2], rect[3]), bevel.Pen, bevel.Fill);
  if (error) reader.SyntaxError(prefix.c_str());
}

// Reads a zone that has just a rectangle and an object id. After the first error "mouse" is still
// obeyed, but the rectangle no longer changes.
void TPictureTextReader::ReadMouseZone(TGraphMouseRect& zone, const char*& cursor, const std::string& prefix) {
  TTextFileStack& reader = reader_;
  bool error = !GraphLineHasWord(cursor);
  int32_t rect[4] = {zone.Rect.Left, zone.Rect.Top, zone.Rect.Width, zone.Rect.Height};
  while (GraphLineHasWord(cursor)) {
    const std::string word = NextGraphWord(reader, cursor);
    if (word.empty()) break;
    if (word == Kw_mouse) {
      int32_t id = 0;
      if (reader.ReadInt(cursor, &id))
        zone.SetObjectId(uint32_t(id));
      else
        error = true;
    } else if (!error) {
      // Only the rectangle takes effect; the other shape words are read
      // and dropped.
      TPenParams ignoredPen;
      TFillParams ignoredFill;
      bool centered = false, taken = false;
      if (!ReadShapeKeyword(&taken, reader, word, cursor, rect, &ignoredFill, &ignoredPen,
                            &centered) ||
          !taken)
        error = true;
    }
  }
  zone.SetRect(TERect(rect[0], rect[1], rect[2], rect[3]));
  if (error) reader.SyntaxError(prefix.c_str());
}

// Reads a block of text in a rectangle. It accepts shape words for the rectangle and colour and
// font words for the text, trying the shape reader first. Text is centred both ways and translated
// unless words on the line change that.
void TPictureTextReader::ReadTextBlock(TGraphTextBlock& block, const char*& cursor, const std::string& prefix) {
  TTextFileStack& reader = reader_;
  block.SetTranslation(block.TranslId, true);
  int32_t horizontal = tbAlignHCenter;
  int32_t vertical = tbAlignVCenter;
  // Catches the colour that the shape reader stores in a pen. A text block draws no line with it;
  // the colour goes to the font after the loop.
  TPenParams pen;
  int32_t rect[4] = {block.Rect.Left, block.Rect.Top, block.Rect.Width, block.Rect.Height};
  bool faulty = false;
  while (GraphLineHasWord(cursor)) {
    std::string word = NextGraphWord(reader, cursor);
    if (word.empty()) break;
    if (word == Kw_mouse) {
      int32_t id = 0;
      if (reader.ReadInt(cursor, &id))
        block.SetObjectId(uint32_t(id));
      else
        faulty = true;
    } else if (word == Kw_text) {
      block.SetText(Utf8ToUStr(NextGraphValue(reader, cursor)));
    } else if (word == Kw_var) {
      block.SetVarName(NextGraphValue(reader, cursor));
    } else if (word == Kw_left || word == Kw_right) {
      horizontal = word == Kw_left ? tbAlignLeft : tbAlignRight;
    } else if (word == Kw_up || word == Kw_down) {
      vertical = word == Kw_up ? tbAlignTop : tbAlignBottom;
    } else if (word == Kw_notranslate) {
      block.SetTranslation(block.TranslId, false);
    } else if (word == Kw_transid) {
      block.SetTranslation(GraphUnsignedOfText(reader.ReadValue(cursor)), block.Translate);
    } else if (!faulty) {
      TFillParams ignoredFill;
      bool centered = false, diameter = false, taken = false;
      double cx = 0, cy = 0;
      if (!ReadShapeKeyword(&taken, reader, word, cursor, rect, &ignoredFill, &pen, &centered,
                            &diameter, &cx, &cy)) {
        faulty = true;
      } else if (!taken) {
        bool wasFont = false;
        // A word that neither the shape reader nor the font reader knows is a fault.
        if (!ReadFontKeyword(reader, cursor, word, &wasFont, &block.Font) || !wasFont) faulty = true;
      }
    } else {
      bool wasFont = false;
      // After a fault font words are still read, with null in place of the font, so they change
      // nothing.
      ReadFontKeyword(reader, cursor, word, &wasFont, nullptr);
    }
  }
  block.SetRect(TERect(rect[0], rect[1], rect[2], rect[3]));
  block.SetAlign(vertical + horizontal);
  // Set after the loop, so the pen's colour replaces whatever colour the font had, also when the
  // line names none and the pen still has its initial one.
  block.Font.Color = pen.Color;
  // Comes after the text, frame, alignment and font are set, so that no layout made from earlier
  // values is kept.
  block.DropLayout();
  if (faulty)
    reader.SyntaxError(prefix.c_str());
  else
    CorrectSymbolFontText(reader.AnsiFlag(), &block.Text, &block.Font);
}

// Entry point for a picture file read by itself or by a caller that is not inside another picture
// file: it starts a new nesting record. The caller owns the result, which is null when no picture
// was obtained. With errors null, messages are shown instead of collected.
TGraphContainer* TPictureTextReader::ReadPictureFile(const QString& fileName,
                                                     TTextFileStack* errors,
                                                     const std::string& prefix,
                                                     bool* badFormat) {
  TFileNesting nesting;
  return ReadFile(fileName, errors, prefix, badFormat, nesting);
}

// Chooses the form by the file's signature: binary goes to the storage hooks, text is read section
// by section, and anything else is reported as a bad format. Exceptions end here and become a null
// result.
TGraphContainer* TPictureTextReader::ReadFile(const QString& fileName, TTextFileStack* errors,
                                              const std::string& prefix, bool* badFormat,
                                              TFileNesting& nesting) {
  if (badFormat) *badFormat = false;
  TGraphContainer* picture = nullptr;
  try {
    TFileIO file(fileName, TFileIO::ModeRead);
    std::string sig;
    bool bom = false;
    const bool haveSignature = file.IsOpen() && ReadFileSignature(&file, sig, bom);
    if (haveSignature && sig == "EXPPICBN2") {
      int32_t version = 0;
      // The number is read to move past it, and its value is not used. Without storage hooks the
      // picture stays null.
      if (IOReadInt(&file, version))
        if (TBlockStorageHooks* hooks = BlockStorageHooks())
          picture = hooks->LoadPicture(&file, nesting.BitmapIds);
    } else if (haveSignature && (sig == "EXPPICTXT" || sig == "EXPPICUT8")) {
      // Held in an optional so that it can be ended by reset below, while the reader must live on
      // for its error list.
      std::optional<TBitmapIdSetPush> fileIds(std::in_place, nesting.BitmapIds);
      TTextFileStack reader;
      // The last argument is true just for the EXPPICTXT signature without a byte order mark; with
      // the mark, or with EXPPICUT8, it is false.
      reader.OpenStream(&file, fileName, sig == "EXPPICTXT" && !bom);
      bool ok = true;
      while (ok && reader.NextLine(true)) {
        const char* cursor = reader.LineChars();
        const std::string word = AsciiLower(std::string(reader.ReadValueView(cursor)));
        if (word == "bitmaps") {
          // Has to stand before "content" in the file, as bitmap items look their ids up while
          // they are being read.
          ok = LoadBitmapsText(reader, "bitmaps", nesting.BitmapIds);
        } else if (word == "content") {
          if (picture) {
            // A further "content" section replaces the earlier picture, which is given up before
            // the new one is read.
            if (TBlockPictureHooks* ph = BlockPictureHooks()) ph->DeletePicture(picture);
            picture = nullptr;
          }
          auto read = std::make_unique<TGraphContainer>();
          // The inner reader gets the same nesting record, so files named inside this one are
          // checked against the whole chain.
          ok = TPictureTextReader(reader, nesting).ReadPicture(*read, cursor, "content");
          // A section without items gives no picture, and the empty container is freed. One that
          // was cut short is kept if it has at least one item.
          if (read->First) picture = read.release();
        } else if (word == "version" || word == "ver") {
          continue;
        } else {
          reader.SyntaxError();
        }
      }
      fileIds.reset();
      // Inside a scheme the file's errors join the scheme's load errors,
      // naming the file; on its own the file shows its error list.
      const QStringList* found = reader.ErrorList();
      // Each message gets the prefix and the file's name, because the outer list mixes errors from
      // several files.
      if (errors && found) {
        const std::string name = ShownFileName(fileName);
        for (const QString& error : *found)
          errors->AddError(prefix + ": \"" + name + "\": " + UStrToUtf8(error));
      } else {
        reader.ShowErrors();
      }
    } else {
      if (badFormat) *badFormat = true;
      const std::string name = ShownFileName(fileName);
      const std::string text = ReplacePlaceholdersUtf8(
          MessageServices()
              ->Text("LoadErrors", "BadBitmapFile", 2,
                     u"\"%NAME\" не является файлом растрового рисунка")
              .c_str(),
          "%NAME", name.c_str());
      if (errors) errors->AddError(prefix + ": " + text);
      else MessageServices()->ShowText(Utf8ToUStr(text), nullptr, 16);
    }
  } catch (...) {
    // The picture was already released from its smart pointer, so it has to be deleted by hand
    // before null is returned.
    if (picture)
      if (TBlockPictureHooks* ph = BlockPictureHooks()) ph->DeletePicture(picture);
    picture = nullptr;
  }
  return picture;
}
