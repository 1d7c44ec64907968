#pragma once
// The reader of the binary form of block pictures: a picture's body (its
// head, then each item's kind byte and record), the records of every item
// kind with their optional size and colour bindings, and a block's simple
// appearance. It fills the items through their setters; its counterpart is
// TPictureBinaryWriter (picture_binary_writer.h). Every reader of a binary picture goes through it:
// binary schemes and block files, undo images, the clipboard and the
// picture editor's undo snapshots.

#include <string>

class TBaseIO;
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

class TPictureBinaryReader {
 public:
  // `bitmapIds` (may be null: the pool's ids): the id sets of the file
  // being read that the images' shared picture records name.
  explicit TPictureBinaryReader(TBaseIO* stream, TBitmapIdSets* bitmapIds = nullptr)
      : stream_(stream), bitmapIds_(bitmapIds) {}

  // A picture's body into `picture`, its items appended; false at the
  // first field that cannot be read (the picture is damage then).
  bool ReadPicture(TGraphContainer& picture);
  // The record of an item of any kind, after its kind byte; false also for
  // an item whose class is not that of its kind.
  bool ReadItem(TGraphItem& item);
  // A block's simple appearance; the text that was the block's name comes
  // back as `blockName`.
  bool ReadSimpleDisp(TBlockSimpleDispParams& look, const std::string& blockName);

 private:
  bool ReadBox(TGraphBox& box, bool rounded);
  bool ReadEllipse(TGraphEllipse& ellipse);
  bool ReadText(TGraphTxt& label);
  bool ReadBitmap(TGraphBmp& bmp);
  bool ReadLine(TGraphLine& line);
  bool ReadPoly(TGraphPoly& poly);
  bool ReadBevel(TGraphBevel& bevel);
  bool ReadMouseZone(TGraphMouseRect& zone);
  bool ReadTextBlock(TGraphTextBlock& block);

  TBaseIO* stream_;
  TBitmapIdSets* bitmapIds_;
};

// A new free picture read from the stream; null when it cannot be read.
TGraphContainer* ReadPictureBin(TBaseIO* stream, TBitmapIdSets* bitmapIds = nullptr);
