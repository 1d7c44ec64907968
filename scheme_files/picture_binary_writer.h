#pragma once
// The writer of the binary form of block pictures, the counterpart of
// TPictureBinaryReader: a picture's body (its head, then each valid item's
// kind byte and record), the records of every item kind with their optional
// size and colour bindings, and a block's simple appearance.

#include <string>

class TBaseIO;
class TBlockSimpleDispParams;
class TGraphContainer;
class TGraphItem;

class TPictureBinaryWriter {
 public:
  explicit TPictureBinaryWriter(TBaseIO* stream) : stream_(stream) {}

  // A picture's body; false at the first write that fails.
  bool WritePicture(TGraphContainer& picture);
  // The record of an item of any kind, without its kind byte; false also for
  // an item whose class is not that of its kind.
  bool WriteItem(TGraphItem& item);
  // A block's simple appearance; a text that is the block's name is written
  // as that mark.
  bool WriteSimpleDisp(const TBlockSimpleDispParams& look, const std::string& blockName);

 private:
  TBaseIO* stream_;
};
