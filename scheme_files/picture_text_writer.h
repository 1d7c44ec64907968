#pragma once
// The writer of the text form of block pictures, the counterpart of
// TPictureTextReader: a picture's header line and its valid items between
// "begin" and "end" (nothing for a picture without a valid item), each
// kind's line, the scheme's shared pictures (the "pictures" section) and a
// block's "layout" line.

#include <cstdint>
#include <string>

class TBaseIO;
class TBlockSimpleDispParams;
class TGraphContainer;
class TGraphItem;
class TPictureList;

class TPictureTextWriter {
 public:
  explicit TPictureTextWriter(TBaseIO* stream) : stream_(stream) {}

  // `setId` ≥ 0 writes the picture's "id" (its entry in the shared pictures).
  bool WritePicture(TGraphContainer& picture, int32_t indent, int32_t setId = -1);
  // An item's line(s); false also for an item whose class is not that of
  // its kind.
  bool WriteItem(TGraphItem& item, int32_t indent);
  bool WritePictureList(const TPictureList& list, int32_t indent);
  // Nothing without a pooled text value; a text that is the block's name is
  // written as "name".
  bool WriteSimpleDisp(const TBlockSimpleDispParams& look, int32_t indent,
                       const std::string& blockName);

 private:
  TBaseIO* stream_;
};
