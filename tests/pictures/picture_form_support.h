#pragma once
// Writing and reading pictures and their items in the text and binary forms
// for the tests.

#include <QImage>
#include <QString>

#include <algorithm>

#include <deque>
#include <memory>
#include <string>

#include "foundation/local_mem_io.h"
#include "foundation/text_file_stack.h"
#include "pictures/graph_container.h"
#include "scheme_files/picture_binary_reader.h"
#include "scheme_files/picture_text_reader.h"
#include "scheme_files/picture_binary_writer.h"
#include "scheme_files/picture_text_writer.h"

// The item's text (an item line, or a picture's lines).
inline std::string PictureTextOf(TGraphItem& item, int32_t indent = 0, int32_t setId = -1) {
  TLocalMemIO out;
  out.Create(0, 0);
  EXPECT_TRUE(item.GetKind() == gkContainer
                  ? TPictureTextWriter(&out).WritePicture(static_cast<TGraphContainer&>(item), indent, setId)
                  : TPictureTextWriter(&out).WriteItem(item, indent));
  return std::string(out.Buffer() ? out.Buffer() : "", static_cast<size_t>(out.GetPosition()));
}

// The item's binary body (a picture's whole body).
inline std::string PictureBinOf(TGraphItem& item) {
  TLocalMemIO out;
  out.Create(0, 0);
  EXPECT_TRUE(TPictureBinaryWriter(&out).WriteItem(item));
  return std::string(out.Buffer() ? out.Buffer() : "", static_cast<size_t>(out.GetPosition()));
}

// Reads a picture text that starts with its "picture" line; `reader` keeps
// the errors. `name` is the source name (its folder is the base of "file").
inline bool ReadPictureText(const std::string& text, TGraphContainer& picture,
                            TTextFileStack& reader, const QString& name = QStringLiteral("t"),
                            int32_t* id = nullptr, TPictureList* set = nullptr) {
  // The reader reads its buffer in place, and a test may go on reading after
  // the picture: every buffer stays for the rest of the test run.
  static std::deque<std::string> kept;
  std::string& copy = kept.emplace_back(text);
  reader.OpenBuffer(copy.data(), static_cast<int32_t>(copy.size()), name, false);
  EXPECT_TRUE(reader.NextLine(true));
  const char* cursor = reader.LineChars();
  EXPECT_EQ(std::string(reader.ReadWordView(cursor)), "picture");
  return TPictureTextReader(reader, set).ReadPicture(picture, cursor, "P", id);
}

// A picture of the item lines given (each with its CR LF).
inline std::string PictureOfLines(const std::string& lines) {
  return "picture\r\n begin\r\n" + lines + " end\r\n";
}

inline bool ReadPictureBin(const std::string& bytes, TGraphContainer& picture) {
  std::string copy = bytes;
  TLocalMemIO in;
  in.Attach(copy.data(), static_cast<int32_t>(copy.size()));
  return TPictureBinaryReader(&in).ReadPicture(picture);
}

inline int ErrorCount(const TTextFileStack& reader) {
  return reader.ErrorList() ? reader.ErrorList()->size() : 0;
}

// The first item of a picture made of one item line; `errors` gets the
// number of load errors.
template <class T>
T* ReadOnePictureItem(TGraphContainer& picture, const std::string& line, int* errors = nullptr) {
  TTextFileStack reader;
  EXPECT_TRUE(ReadPictureText(PictureOfLines("  " + line + "\r\n"), picture, reader));
  if (errors) *errors = ErrorCount(reader);
  return dynamic_cast<T*>(picture.First);
}

// The item's line without its CR LF.
inline std::string PictureLineOf(TGraphItem& item) {
  std::string text = PictureTextOf(item);
  return text.size() >= 2 ? text.substr(0, text.size() - 2) : text;
}

// Dark pixels (each channel below 128) of the image inside the rectangle.
inline int DarkPixelsIn(const QImage& image, int left, int top, int right, int bottom) {
  int dark = 0;
  for (int y = std::max(0, top); y < std::min(image.height(), bottom); ++y)
    for (int x = std::max(0, left); x < std::min(image.width(), right); ++x) {
      const QRgb p = image.pixel(x, y);
      if (qRed(p) < 128 && qGreen(p) < 128 && qBlue(p) < 128) ++dark;
    }
  return dark;
}
