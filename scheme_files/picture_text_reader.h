#pragma once
// The reader of the text form of block pictures: a picture's header line,
// its item lines between "begin" and "end" (each kind's words), the items a
// "file" line pulls in from a picture file, the scheme's shared pictures
// (the "pictures" section) and a block's "layout" line. It fills the items
// through their setters (the word readers fill pens, fills, fonts and
// bindings in place) and keeps the state of the load as its own: the picture files
// being read (a file that pulls itself in is refused) and how deep the
// file being read lies in the pictures that include it, with the id sets of
// the load's "bitmaps" sections that its pictures' images name. Its counterpart is
// TPictureTextWriter (picture_text_writer.h).

#include <QString>

#include <cstdint>
#include <string>
#include <vector>

class TBitmapIdSets;
class TBlockSimpleDispParams;
class TGraphBevel;
class TGraphBmp;
class TGraphBox;
class TGraphContainer;
class TGraphEllipse;
class TGraphItem;
class TGraphLine;
class TGraphMouseRect;
class TGraphPoly;
class TGraphTextBlock;
class TGraphTxt;
class TPictureList;
class TTextFileStack;

class TPictureTextReader {
 public:
  // `pictureSet` (may be null): the scheme's shared pictures a picture's
  // "id" copies in. `bitmapIds` (may be null: the pool's ids): the load's
  // id sets that an image's "id" is looked up in, and that a picture file
  // pulled in pushes a set of its own onto.
  explicit TPictureTextReader(TTextFileStack& reader, TPictureList* pictureSet = nullptr,
                              TBitmapIdSets* bitmapIds = nullptr);

  // Called after the word "picture": reads the rest of the header line and,
  // unless it held "end", the items. `id` (may be null) gets the "id"
  // value. False when the text ended inside the picture.
  bool ReadPicture(TGraphContainer& picture, const char*& cursor, const std::string& prefix,
                   int32_t* id = nullptr);
  // Reads item lines up to the picture's "end"; false when the text ended
  // first.
  bool ReadItems(TGraphContainer& picture, const std::string& prefix);
  // The rest of an item's line after its keyword; false only when reading
  // cannot go on.
  bool ReadItem(TGraphItem& item, const char*& cursor, const std::string& prefix);
  // The "pictures" section after its head line, into `list` (emptied
  // first); false when the text ended before its "end".
  bool ReadPictureList(TPictureList& list, const std::string& prefix);
  // The current line, which begins with "layout"; never fails. The text
  // "name" stands for `blockName`.
  void ReadSimpleDisp(TBlockSimpleDispParams& look, const std::string& blockName);

  // A picture file ("EXPPICBN2", "EXPPICTXT", "EXPPICUT8"); null on failure.
  // A bad signature sets `badFormat` (may be null) and adds "BadBitmapFile"
  // (prefixed) to `errors` when given, else shows it. The file's errors join
  // `errors` naming the file, or are shown without it.
  static TGraphContainer* ReadPictureFile(const QString& fileName, TTextFileStack* errors,
                                          const std::string& prefix, bool* badFormat = nullptr);

 private:
  // What the readers of the files that include one another share.
  struct TFileNesting {
    std::vector<QString> Files;  // innermost last
    int32_t Depth = 0;           // of the file's root in the including pictures
    TBitmapIdSets* BitmapIds = nullptr;
  };
  TPictureTextReader(TTextFileStack& reader, TFileNesting& nesting);
  static TGraphContainer* ReadFile(const QString& fileName, TTextFileStack* errors,
                                   const std::string& prefix, bool* badFormat,
                                   TFileNesting& nesting);

  void ReadFileItems(TGraphContainer& picture, const char*& cursor, const std::string& prefix);
  void ReportTooDeep(const std::string& prefix);
  void ReadBox(TGraphBox& box, const char*& cursor, const std::string& prefix,
               int32_t* cornerWidth, int32_t* cornerHeight);
  void ReadEllipse(TGraphEllipse& ellipse, const char*& cursor, const std::string& prefix);
  void ReadText(TGraphTxt& label, const char*& cursor, const std::string& prefix);
  void ReadBitmap(TGraphBmp& bmp, const char*& cursor, const std::string& prefix);
  void ReadLine(TGraphLine& line, const char*& cursor, const std::string& prefix);
  void ReadPoly(TGraphPoly& poly, const char*& cursor, const std::string& prefix);
  void ReadBevel(TGraphBevel& bevel, const char*& cursor, const std::string& prefix);
  void ReadMouseZone(TGraphMouseRect& zone, const char*& cursor, const std::string& prefix);
  void ReadTextBlock(TGraphTextBlock& block, const char*& cursor, const std::string& prefix);

  TTextFileStack& reader_;
  TPictureList* pictureSet_ = nullptr;
  TFileNesting ownNesting_;
  TFileNesting& nesting_;
};
