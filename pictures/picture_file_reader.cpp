/*
 * Loads a picture from a file, choosing the reader by the file's signature: binary content goes
 * through the block storage hooks, text content is parsed here section by section. The caller owns
 * the returned picture; null means that nothing usable was read. Messages go to the caller's error
 * list when there is one, otherwise to the user.
 */
#include "pictures/picture_file_reader.h"

#include <memory>
#include <string>

#include "foundation/ascii_case.h"
#include "foundation/binary_values.h"
#include "foundation/file_io.h"
#include "foundation/message_services.h"
#include "foundation/placeholders.h"
#include "foundation/text_file_stack.h"
#include "foundation/text_words.h"
#include "foundation/utf_codec.h"
#include "pictures/graph_container.h"
#include "scheme/bitmap_pool.h"
#include "scheme/block_storage_hooks.h"
#include "scheme/file_signature.h"
#include "platform/native_file_names.h"
#include "scheme/picture_hooks.h"

TGraphContainer* LoadPictureFile(const QString& fileName, TTextFileStack* errors,
                                 const std::string& prefix, bool* badFormat) {
  // Set to true only when the file does not open or its signature is not recognised; errors inside
  // a recognised file leave it false.
  if (badFormat) *badFormat = false;
  TGraphContainer* picture = nullptr;
  try {
    TFileIO file(fileName, TFileIO::ModeRead);
    std::string sig;
    bool bom = false;
    const bool haveSignature = file.IsOpen() && ReadFileSignature(&file, sig, bom);
    if (haveSignature && sig == "EXPPICBN2") {
      int32_t version = 0;
      if (IOReadInt(&file, version))
        if (TBlockStorageHooks* hooks = BlockStorageHooks()) picture = hooks->LoadPicture(&file);
    } else if (haveSignature && (sig == "EXPPICTXT" || sig == "EXPPICUT8")) {
      // When id sets are already in use, this file's bitmaps get a set of their own until reading
      // ends, so that its ids do not mix with those of the surrounding load.
      const bool nested = BitmapPool().HasIdSets();
      if (nested) BitmapPool().PushIdSet();
      TTextFileStack reader;
      reader.OpenStream(&file, fileName, sig == "EXPPICTXT" && !bom);
      bool ok = true;
      while (ok && reader.NextLine(true)) {
        const char* cursor = reader.LineChars();
        const std::string word = AsciiLower(std::string(reader.ReadValueView(cursor)));
        if (word == "bitmaps") {
          ok = BitmapPool().LoadBitmapsText(reader, "bitmaps");
        } else if (word == "content") {
          // A later content section replaces an earlier one, so the picture read before is deleted
          // first.
          if (picture) {
            if (TBlockPictureHooks* ph = BlockPictureHooks()) ph->DeletePicture(picture);
            picture = nullptr;
          }
          auto read = std::make_unique<TGraphContainer>();
          ok = read->LoadText(reader, cursor, "content", nullptr, nullptr);
          // A container with at least one item is kept even if LoadText reported failure; an empty
          // one is freed by the unique_ptr.
          if (read->First) picture = read.release();
        } else if (word == "version" || word == "ver") {
          continue;
        } else {
          // An unknown word is reported but does not end the loop, since ok stays true.
          reader.SyntaxError();
        }
      }
      if (nested) BitmapPool().PopIdSet();
      // Inside a scheme the file's errors join the scheme's load errors,
      // naming the file; on its own the file shows its error list.
      const QStringList* found = reader.ErrorList();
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
    // No exception leaves this function: a picture already read is deleted and the answer is null.
    if (picture)
      if (TBlockPictureHooks* ph = BlockPictureHooks()) ph->DeletePicture(picture);
    picture = nullptr;
  }
  return picture;
}
