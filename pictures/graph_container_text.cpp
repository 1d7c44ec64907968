// The text form of a picture as the picture writes it: the container's
// header line and its item lines between "begin" and "end" (read by
// scheme_files/picture_text_reader.h).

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

namespace {

std::string PictureDoubleText(double value) { return StoredRealText(value); }

}  // namespace

// Builds the line from left to right and leaves out what equals a member's default, so a plain
// picture gives a short line.
std::string TGraphContainer::HeaderText(int32_t setId) const {
  std::string line = Kw_picture;
  // A negative setId means no id; SaveText passes −1 down to the items it writes.
  if (setId >= 0) line += " " + TextKeywordInt(Kw_id, setId);
  // Both numbers go out as soon as one is set, since they are told apart by position: 0 and 4 give
  // " transid 0 4".
  if (TranslId != 0 || LastChildTranslId != 0)
    line += std::string(" transid ") + std::to_string(TranslId) + " " +
            std::to_string(LastChildTranslId);
  // Position and displacement variables are written for a nested picture only. A multiplier needs
  // both its flag and a variable name, so an XMul without an XVar is dropped.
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
  // With no valid item nothing is written, yet the result is true: an empty picture is no failure.
  if (!any) return true;
  if (!IOWriteIndentedLine(stream, HeaderText(setId), indent)) return false;
  const int32_t inner = IndentDeeper(indent);
  if (!IOWriteIndentedLine(stream, Kw_begin, inner)) return false;
  // An item that returns false ends the save at once, without the closing line. An exception is
  // reported and marked in the stream instead, and the block is still closed with its end line.
  try {
    for (TGraphItem* item = First; item; item = item->Next)
      if (item->IsValid() && !item->SaveText(stream, IndentDeeper(inner), -1)) return false;
  } catch (const std::exception&) {
    BlockSaveExceptionMsg(std::nullopt, -4);
    IOWriteErrorMark(stream);
  }
  return IOWriteIndentedLine(stream, Kw_end, inner);
}

