/*
 * Writes a bitmap pool's numbered images as "bmp" lines and reads such lines back into new pool
 * handlers. The id is the link between the two ways: saving skips handlers with a negative id, so
 * the ids must be given before the section is written. Loading enters each new handler under its
 * id in the caller's id sets, when there are any. A handler read here carries either a bitmap or a
 * PNG image, and the keyword or file extension decides which.
 */
#include "scheme_files/bitmaps_section_form.h"

#include <QImage>

#include <algorithm>
#include <memory>

#include "foundation/ascii_case.h"
#include "foundation/base_io.h"
#include "foundation/hex_data.h"
#include "foundation/image_decoding.h"
#include "foundation/path_macros.h"
#include "foundation/text_file_stack.h"
#include "foundation/text_keywords.h"
#include "foundation/text_line_writers.h"
#include "foundation/text_words.h"
#include "foundation/utf_codec.h"
#include "platform/native_file_names.h"

namespace {

// The "bmp" line (nothing for a handler without id); false when a write
// failed.
bool WriteBmpLine(TBaseIO* stream, const TSharedBmpHandler& h, int32_t level) {
  // A handler without an id or a picture writes nothing and still counts as success. When both
  // pictures are present the line says "data", not "datapng".
  if (h.Id < 0 || (!h.Bitmap && !h.Png)) return true;
  std::string first = "bmp id " + std::to_string(h.Id) + (h.Bitmap ? " data " : " datapng ");
  if (level < 0) return PictureToHexText(stream, h.Bitmap ? &*h.Bitmap : nullptr, h.Png ? &*h.Png : nullptr,
                                         first, -1, 0);
  return PictureToHexText(stream, h.Bitmap ? &*h.Bitmap : nullptr, h.Png ? &*h.Png : nullptr, first,
                          level, 1);
}

}  // namespace

bool SaveBitmapsText(TBaseIO* stream, const char* keyword, int32_t level, TBitmapPool& pool) {
  if (!IOWriteIndentedLine(stream, keyword, level)) return false;
  const int32_t inner = IndentDeeper(level);
  if (!IOWriteIndentedLine(stream, "begin", inner)) return false;
  // By id: the ids are given in the order the saved tree uses the
  // bitmaps, so the section reads the same whatever order the pool holds
  // them in (a binary load pools a subsystem's children before the
  // subsystem's own wallpaper).
  std::vector<TSharedBmpHandler*> numbered;
  // The list holds borrowed pointers, and the pool's own order stays as it is.
  for (TSharedBmpHandler* h = pool.First(); h != nullptr; h = h->Next())
    if (h->Id >= 0) numbered.push_back(h);
  // Handlers that share an id keep the order they have in the pool, so the same pool gives the
  // same text.
  std::stable_sort(numbered.begin(), numbered.end(),
                   [](const TSharedBmpHandler* a, const TSharedBmpHandler* b) { return a->Id < b->Id; });
  for (TSharedBmpHandler* h : numbered) {
    try {
      WriteBmpLine(stream, *h, IndentDeeper(inner));
    } catch (...) {
      // An exception ends the list of pictures with an error mark, but the closing "end" is still
      // written below, so a reader finds where the section stops.
      IOWriteErrorMark(stream);
      break;
    }
  }
  return IOWriteIndentedLine(stream, "end", inner);
}

// Handlers go into the pool as their lines are read, so those already added stay there when the
// text ends early and the result is false.
bool LoadBitmapsText(TTextFileStack& reader, const std::string& prefix, TBitmapIdSets* idSets,
                        TBitmapPool& pool) {
  while (reader.NextLine(true)) {
    const char* cursor = reader.LineChars();
    const std::string first = AsciiLower(reader.ReadValueView(cursor));
    if (first == "end") return true;
    if (first == "begin" || first.empty() || first == "+") continue;
    if (first != "bmp") {
      const std::string word = first;
      reader.ErrorF("PrefixedSyntaxError", u"%PREFIX: ошибка синтаксиса: \"%TEXT\"", "%PREFIX",
                    prefix.c_str(), "%TEXT", word.c_str());
      continue;
    }
    // Messages about a line name its id once it is known: after "id 7" the prefix gains ", id 7".
    // A problem met before that shows the plain prefix.
    std::string linePrefix = prefix;
    bool haveId = false;
    int32_t id = -1;
    std::unique_ptr<TBitmapPicture> bitmap;
    std::unique_ptr<QImage> png;
    // The words may come in any order, and the loop ends at the first empty one. A break for an
    // unknown word does not discard the line: if an id and a picture were already read, the
    // handler is still made.
    for (;;) {
      const std::string word = AsciiLower(reader.ReadValueView(cursor));
      if (word.empty()) break;
      if (word == "id") {
        if (reader.ReadInt(cursor, &id)) {
          haveId = true;
          linePrefix = prefix + ", id " + std::to_string(id);
        } else {
          reader.SyntaxError(linePrefix.c_str());
          break;
        }
      } else if (word == "data") {
        bitmap = HexDataBlockToBitmap(&reader, cursor, linePrefix.c_str());
        // The hex reader gets the line reader itself as well as the cursor, because the data runs
        // over further lines.
        if (!bitmap) break;  // reported; the block's lines are behind us
      } else if (word == "datapng") {
        png = HexDataBlockToPng(&reader, cursor, linePrefix.c_str());
        if (!png) break;
      } else if (word == "file") {
        const std::string name = UnescapeTextValue(reader.ReadValue(cursor));
        // The folder of the text being read is the base for the file name, not the program's
        // current folder.
        const QString base = AbsoluteFolderOf(reader.SourceName());
        const QString path = ExpandPathMacros(Utf8ToUStr(name), base, true, nullptr, nullptr, true);
        QImage image;
        // A missing or unreadable file is reported without leaving the loop, so later words on the
        // line are still read.
        if (!IsRegularFilePath(path)) {
          reader.ErrorF("FileNotFound", u"%PREFIX: Файл \"%NAME\" не существует", "%PREFIX",
                        linePrefix.c_str(), "%NAME", name.c_str());
        } else {
          if (!ReadImageFile(path, image)) {
            reader.ErrorF("FileReadError", u"%PREFIX: Ошибка чтения из файла \"%NAME\"",
                          "%PREFIX", linePrefix.c_str(), "%NAME", name.c_str());
          } else if (path.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive)) {
            png = std::make_unique<QImage>(image);
          } else {
            bitmap = std::make_unique<TBitmapPicture>();
            bitmap->Image = image;
          }
        }
      } else {
        reader.SyntaxError(linePrefix.c_str());
        break;
      }
    }
    // Without an id or a picture there is nothing to pool, and a picture already decoded is freed
    // by its unique_ptr.
    if (!haveId || (!bitmap && !png)) continue;
    // The first handler with an id wins and the later line is dropped. With null `idSets` there is
    // no such check.
    if (idSets && idSets->FindInIdSet(id) != nullptr) {
      reader.ErrorF("DuplicateId", u"%PREFIX: повторное использование id %d", "%PREFIX",
                    prefix.c_str(), "%d", std::to_string(id).c_str());
      continue;
    }
    auto* handler = new TSharedBmpHandler;
    // If the line gave both kinds, the bitmap is kept and the PNG image dropped.
    if (bitmap) handler->Bitmap = std::move(*bitmap);
    else handler->Png = std::move(*png);
    handler->Id = id;
    pool.Append(handler);  // count 0 until a picture refers to it
    if (idSets) idSets->AddToIdSet(id, handler);
  }
  return false;
}
