/*
 * Turns a picture tree, the list of shared pictures or a block's layout look into indented text
 * lines on one stream. WritePicture writes a header and then hands its valid items to WriteItem,
 * which picks a line writer by kind; a container goes back to WritePicture, so nested pictures
 * recurse with a deeper indent. The line writers first build the whole text in a string and then
 * send it out, and many leave out a word when the value is the usual one. A false result travels
 * up through the callers and ends the picture being written.
 */
#include "scheme_files/picture_text_writer.h"

#include <exception>
#include <optional>
#include <string>

#include "foundation/base_io.h"
#include "foundation/double_text.h"
#include "foundation/message_services.h"
#include "foundation/text_helpers.h"
#include "foundation/text_keywords.h"
#include "foundation/text_line_writers.h"
#include "foundation/utf_codec.h"
#include "pictures/block_simple_disp.h"
#include "pictures/color_connection.h"
#include "pictures/graph_bevel.h"
#include "pictures/graph_bitmap.h"
#include "pictures/graph_box.h"
#include "pictures/graph_box_connection.h"
#include "pictures/graph_container.h"
#include "pictures/graph_ellipse.h"
#include "pictures/graph_line.h"
#include "pictures/graph_mouse_rect.h"
#include "pictures/graph_poly.h"
#include "pictures/graph_text.h"
#include "pictures/graph_text_block.h"
#include "pictures/picture_list.h"

namespace {
// The longest line of a polygon's points before it goes on at the next.
constexpr int32_t kPolyLineLength = 100;

// Puts a carriage return before each line feed, so "a\nb" becomes "a\r\nb". Going byte by byte
// through UTF-8 works because no multi-byte character contains the byte of a line feed.
std::string SimpleDispTextWithCrLf(const QString& text) {
  std::string out;
  for (char c : UStrToUtf8(text)) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

// Builds the line that opens a picture. A negative `setId` leaves out the "id" word, which is how
// nested pictures are written; zero is a real id.
std::string HeaderText(const TGraphContainer& picture, int32_t setId) {
  std::string line = Kw_picture;
  if (setId >= 0) line += " " + TextKeywordInt(Kw_id, setId);
  // The two numbers go together: if either is nonzero both are written, so 0 and 7 give "transid 0
  // 7" and the second keeps its place.
  if (picture.TranslId != 0 || picture.LastChildTranslId != 0)
    line += std::string(" transid ") + std::to_string(picture.TranslId) + " " +
            std::to_string(picture.LastChildTranslId);
  // Position and its variables are written only for a picture with an owner; a root picture has no
  // place inside another one, and its MainX and MainY are left out.
  if (picture.Owner) {
    line += " " + TextKeywordIntPair(Kw_pos, picture.MainX, picture.MainY);
    if (!picture.XVar.Name.empty()) {
      line += " " + TextKeywordString(Kw_xvar, picture.XVar.Name);
      // A multiplier depends on both the variable's name and its flag. Without a named variable it
      // is not written, even if the flag is set.
      if (picture.Flags & gcfXMul) line += " xmul " + StoredRealText(picture.XMul);
    }
    if (!picture.YVar.Name.empty()) {
      line += " " + TextKeywordString(Kw_yvar, picture.YVar.Name);
      if (picture.Flags & gcfYMul) line += " ymul " + StoredRealText(picture.YMul);
    }
  }
  if (picture.RotAngle != 0) line += " angle " + StoredRealText(picture.RotAngle);
  // The word marks the negative case: a picture that inherits its angle gets no word, and
  // "fixscale" below follows the same rule for the scale.
  if (!picture.InheritAngle) line += " fixangle";
  if (picture.ScaleFactor != 1) line += " scale " + StoredRealText(picture.ScaleFactor);
  if (!picture.InheritScale) line += " fixscale";
  // The degree and clockwise flags describe the angle variable's value, so they are written only
  // after a named variable.
  if (!picture.AngleVar.Name.empty()) {
    line += " " + TextKeywordString(Kw_anglevar, picture.AngleVar.Name);
    if (picture.Flags & gcfAngleDegrees) line += " avargrad";
    if (picture.Flags & gcfAngleClockwise) line += " cw";
  }
  if (!picture.ScaleVar.Name.empty()) line += " " + TextKeywordString(Kw_scalevar, picture.ScaleVar.Name);
  picture.ShowCondition.AppendText(line, Kw_showvar, true);
  picture.AppendIdText(line);
  return line;
}

// Shared by plain and rounded rectangles. `extra` is added as it stands after the id text and
// before the bindings, so it must bring its own leading space or be empty. A pen of Style 5 and a
// fill with NoFill 1 leave no words.
std::string BoxTextLine(const TGraphBox& box, const char* keyword, const std::string& extra) {
  std::string line = std::string(keyword) + " " + box.Rect.ToText();
  if (box.Pen.Style != 5) line += " " + box.Pen.ToText();
  if (box.Fill.NoFill != 1) line += " " + box.Fill.ToText();
  box.AppendIdText(line);
  line += extra;
  if (box.SizeBinding) line += " " + box.SizeBinding->ToText();
  if (box.ColorBinding) line += " " + box.ColorBinding->ToText();
  return line;
}

bool WriteBox(TBaseIO* stream, const TGraphBox& box, int32_t indent) {
  return IOWriteIndentedLine(stream, BoxTextLine(box, Kw_rect, std::string()), indent);
}

bool WriteRoundRect(TBaseIO* stream, const TGraphRoundRect& box, int32_t indent) {
  const std::string corner = " corner " + std::to_string(box.CornerWidth) + " " +
                             std::to_string(box.CornerHeight);
  return IOWriteIndentedLine(stream, BoxTextLine(box, Kw_roundrect, corner), indent);
}

bool WriteEllipse(TBaseIO* stream, const TGraphEllipse& ellipse, int32_t indent) {
  std::string line = Kw_ellipse;
  // The centre can fall on a half: Left 10 and Width 5 give 12.5. That is why it is written as
  // real numbers, while the corner form uses the integers directly.
  if (ellipse.CenterOrigin)
    line += " center " + StoredRealText(ellipse.Rect.Left + ellipse.Rect.Width * 0.5) + " " +
            StoredRealText(ellipse.Rect.Top + ellipse.Rect.Height * 0.5);
  else
    line += " " + TextKeywordIntPair(Kw_from, ellipse.Rect.Left, ellipse.Rect.Top);
  // A circle has a single diameter, the mean of width and height, cut to a whole number: 10 and 13
  // give 11. The sum is made in 64 bits so that two large sizes cannot overflow before the
  // division.
  if (ellipse.Circle)
    line += " " + TextKeywordInt(Kw_diameter, int32_t((int64_t(ellipse.Rect.Width) + ellipse.Rect.Height) / 2));
  else
    line += " " + TextKeywordIntPair(Kw_size, ellipse.Rect.Width, ellipse.Rect.Height);
  // The range check keeps the index inside `words` and away from its null entry 0. Any other shape
  // is written as a full ellipse, without angles.
  if (ellipse.Shape >= 1 && ellipse.Shape <= 3) {
    static const char* const words[] = {nullptr, "sector", "arc", "segment"};
    line += std::string(" ") + words[ellipse.Shape] + " " + StoredRealText(ellipse.StartAngle) + " " +
            StoredRealText(ellipse.EndAngle);
  }
  const std::string pen = ellipse.Pen.ToText();
  if (!pen.empty()) line += " " + pen;
  // Shape 2 is the arc, an open stroke, so its fill is not written.
  if (ellipse.Shape != 2) {
    const std::string fill = ellipse.Fill.ToText();
    if (!fill.empty()) line += " " + fill;
  }
  ellipse.AppendIdText(line);
  if (ellipse.SizeBinding) line += " " + ellipse.SizeBinding->ToText();
  if (ellipse.ColorBinding) line += " " + ellipse.ColorBinding->ToText();
  return IOWriteIndentedLine(stream, line, indent);
}

bool WriteText(TBaseIO* stream, const TGraphTxt& label, int32_t indent) {
  std::string line = std::string(Kw_label) + " " + TextKeywordIntPair(Kw_pos, label.X, label.Y) + " " +
                     Kw_text + " " + EscapeTextValueW(label.Text, true);
  if (label.TranslId != 0) line += " " + TextKeywordUnsigned(Kw_transid, label.TranslId);
  if (!label.Translate) line += std::string(" ") + Kw_notranslate;
  line += " " + label.Font.ToText(true, false);
  // Alignment and decimals belong to the variable's connection and are left out with it. An Align
  // other than 1 or 2 writes no word.
  if (label.Connection) {
    line += " " + TextKeywordString(Kw_var, label.Connection->Var.Name);
    if (label.Connection->Align == 1) line += std::string(" ") + Kw_right;
    if (label.Connection->Align == 2) line += std::string(" ") + Kw_center;
    if (label.Connection->Decimals != 0) line += " " + TextKeywordInt(Kw_dot, label.Connection->Decimals);
  }
  label.AppendIdText(line);
  return IOWriteIndentedLine(stream, line, indent);
}

bool WriteBitmap(TBaseIO* stream, const TGraphBmp& bmp, int32_t indent) {
  std::string line = std::string(Kw_bmp) + " " + TextKeywordIntPair(Kw_pos, bmp.Pos.x, bmp.Pos.y);
  // The image is named either by its file or by its id in the pool, never by both.
  if (bmp.FromFile)
    line += std::string(" ") + Kw_file + " " + EscapeTextValue(UStrToUtf8(bmp.FileName), true);
  else
    line += " " + TextKeywordInt(Kw_id, bmp.SharedPicture.PoolId());
  if (bmp.Sized) line += std::string(" ") + Kw_sizeable;
  // A pool image that is not sizeable gets no size. One from a file always gets its size, sizeable
  // or not.
  if (bmp.Sized || bmp.FromFile) line += " " + TextKeywordIntPair(Kw_size, bmp.Width, bmp.Height);
  bmp.AppendIdText(line);
  return IOWriteIndentedLine(stream, line, indent);
}

bool WriteLine(TBaseIO* stream, const TGraphLine& stroke, int32_t indent) {
  // Points 0 and 3 are the ends of the stroke. Points 1 and 2 are the control points and matter
  // only for a curve, so a straight line drops them.
  std::string line = std::string(Kw_line) + " " +
                     TextKeywordIntPair(Kw_from, stroke.Points[0].x, stroke.Points[0].y) + " " +
                     TextKeywordIntPair(Kw_to, stroke.Points[3].x, stroke.Points[3].y);
  if (stroke.IsCurve)
    line += " " + TextKeywordIntPair("ctrl1", stroke.Points[1].x, stroke.Points[1].y) + " " +
            TextKeywordIntPair("ctrl2", stroke.Points[2].x, stroke.Points[2].y);
  const std::string pen = stroke.Pen.ToText();
  if (!pen.empty()) line += " " + pen;
  // Both arrowheads share one length and width, so the pair is written once and the last word
  // tells which ends carry a head.
  if (stroke.StartArrow || stroke.EndArrow) {
    line += " " + TextKeywordIntPair(Kw_arrow, stroke.ArrowLength, stroke.ArrowWidth);
    line += stroke.StartArrow && stroke.EndArrow ? " both" : stroke.StartArrow ? " from" : " to";
  }
  stroke.AppendIdText(line);
  if (stroke.SizeBinding) line += " " + stroke.SizeBinding->ToText();
  if (stroke.ColorBinding) line += " " + stroke.ColorBinding->ToText();
  return IOWriteIndentedLine(stream, line, indent);
}

bool WritePoly(TBaseIO* stream, const TGraphPoly& poly, int32_t indent) {
  // With fewer than two points there is nothing to draw. Nothing is written, yet the result is
  // true so that the picture goes on to its next item.
  if (poly.Count() < 2) return true;
  std::string line = std::string(poly.IsPolyline ? Kw_polyline : Kw_polygon) + " " +
                     TextKeywordInt(Kw_points, poly.Count());
  const std::string pen = poly.Pen.ToText();
  if (!pen.empty()) line += " " + pen;
  const std::string fill = poly.Brush.ToText();
  if (!fill.empty()) line += " " + fill;
  poly.AppendIdText(line);
  if (poly.ColorBinding) line += " " + poly.ColorBinding->ToText();
  line += " shape";
  const int32_t room = indent > 0 ? indent : 0;
  int32_t lineIndent = indent;
  // Points are packed until the next would pass the limit. With indent 4 and a line of 89
  // characters, " 120 45" (7) makes exactly 100 and still fits; with a line of 90 it makes 101 and
  // moves to a new line. A point moves whole, so its x and y are never parted.
  for (const TPoint& p : poly.Points) {
    const std::string piece = " " + std::to_string(p.x) + " " + std::to_string(p.y);
    if (room + int32_t(line.size() + piece.size()) <= kPolyLineLength) {
      line += piece;
      continue;
    }
    // The closing "+" marks a line that goes on at the next.
    if (!IOWriteIndentedLine(stream, line + " +", lineIndent)) return false;
    // Computed from the item's own indent each time, so all continuation lines stand at the same
    // depth instead of stepping further in.
    lineIndent = IndentDeeper(indent);
    line = PlusPrefixed(piece);
  }
  line += " end";
  return IOWriteIndentedLine(stream, line, lineIndent);
}

bool WriteBevel(TBaseIO* stream, const TGraphBevel& bevel, int32_t indent) {
  std::string line = std::string(Kw_bevel) + " " + bevel.Rect.ToText();
  line += bevel.Raised ? " raised" : " lowered";
  line += " " + TextKeywordUnsigned(Kw_light, bevel.LightColor);
  // The dark edge has no colour field of its own: it is the pen's colour, while the light edge is
  // kept separately.
  line += " " + TextKeywordUnsigned(Kw_dark, bevel.Pen.Color);
  if (bevel.Pen.Width != 1) line += " " + TextKeywordInt(Kw_width, bevel.Pen.Width);
  if (bevel.Pen.ScaleWidth) line += " scalewidth";
  if (bevel.Fill.NoFill != 1) line += " " + bevel.Fill.ToText();
  bevel.AppendIdText(line);
  return IOWriteIndentedLine(stream, line, indent);
}

bool WriteMouseZone(TBaseIO* stream, const TGraphMouseRect& zone, int32_t indent) {
  std::string line = std::string(Kw_zone) + " " + zone.Rect.ToText();
  zone.AppendIdText(line);
  return IOWriteIndentedLine(stream, line, indent);
}

bool WriteTextBlock(TBaseIO* stream, const TGraphTextBlock& block, int32_t indent) {
  std::string line = std::string(Kw_textblock) + " " + block.Rect.ToText() + " " + Kw_text + " " +
                     EscapeTextValueW(block.Text, true);
  if (block.TranslId != 0) line += " " + TextKeywordUnsigned(Kw_transid, block.TranslId);
  if (!block.Translate) line += std::string(" ") + Kw_notranslate;
  line += " " + block.Font.ToText(true, false);
  // Align holds two halves: the low four bits are horizontal, the next four vertical. 0x21 splits
  // into 0x01 and 0x20; the vertical part is compared unshifted. A half that matches neither side
  // writes no word.
  const int32_t h = block.Align & 0x0F;
  const int32_t v = block.Align & 0xF0;
  if (h == tbAlignLeft) line += std::string(" ") + Kw_left;
  if (h == tbAlignRight) line += std::string(" ") + Kw_right;
  if (v == tbAlignTop) line += std::string(" ") + Kw_up;
  if (v == tbAlignBottom) line += std::string(" ") + Kw_down;
  block.AppendIdText(line);
  if (!block.Var.Name.empty()) line += " " + TextKeywordString(Kw_var, block.Var.Name);
  return IOWriteIndentedLine(stream, line, indent);
}

// Gives null when the object's class does not match the kind it reports; WriteItem turns that into
// false instead of using the wrong type.
template <class T>
const T* ClassOfKind(const TGraphItem& item) {
  return dynamic_cast<const T*>(&item);
}

}  // namespace

// Writes header, "begin", the valid items and "end". "begin" and "end" stand one level deeper than
// the header and the items two. A failed write returns at once, without the "end".
bool TPictureTextWriter::WritePicture(TGraphContainer& picture, int32_t indent, int32_t setId) {
  TBaseIO* stream = stream_;

  bool any = false;
  // The scan stops at the first valid item. A picture without one leaves no trace in the text and
  // still counts as written.
  for (TGraphItem* item = picture.First; item && !any; item = item->Next) any = item->IsValid();
  if (!any) return true;
  if (!IOWriteIndentedLine(stream, HeaderText(picture, setId), indent)) return false;
  const int32_t inner = IndentDeeper(indent);
  if (!IOWriteIndentedLine(stream, Kw_begin, inner)) return false;
  try {
    for (TGraphItem* item = picture.First; item; item = item->Next)
      if (item->IsValid() && !WriteItem(*item, IndentDeeper(inner))) return false;
  } catch (const std::exception&) {
    BlockSaveExceptionMsg(std::nullopt, -4);
    IOWriteErrorMark(stream);
  }
  return IOWriteIndentedLine(stream, Kw_end, inner);
}

// False means a failed write, a kind without a case here or a class that does not fit its kind;
// WritePicture then stops.
bool TPictureTextWriter::WriteItem(TGraphItem& item, int32_t indent) {
  TBaseIO* s = stream_;
  switch (item.GetKind()) {
    case gkContainer: {
      auto* picture = dynamic_cast<TGraphContainer*>(&item);
      return picture && WritePicture(*picture, indent, -1);
    }
    case gkBox: {
      auto* box = ClassOfKind<TGraphBox>(item);
      return box && WriteBox(s, *box, indent);
    }
    case gkRoundRect: {
      auto* box = ClassOfKind<TGraphRoundRect>(item);
      return box && WriteRoundRect(s, *box, indent);
    }
    case gkEllipse: {
      auto* ellipse = ClassOfKind<TGraphEllipse>(item);
      return ellipse && WriteEllipse(s, *ellipse, indent);
    }
    case gkText: {
      auto* label = ClassOfKind<TGraphTxt>(item);
      return label && WriteText(s, *label, indent);
    }
    case gkBitmap: {
      auto* bmp = ClassOfKind<TGraphBmp>(item);
      return bmp && WriteBitmap(s, *bmp, indent);
    }
    case gkLine: {
      auto* line = ClassOfKind<TGraphLine>(item);
      return line && WriteLine(s, *line, indent);
    }
    // Both kinds share one class; WritePoly chooses the keyword from IsPolyline, not from the
    // kind.
    case gkPolygon:
    case gkPolyline: {
      auto* poly = ClassOfKind<TGraphPoly>(item);
      return poly && WritePoly(s, *poly, indent);
    }
    case gkBevel: {
      auto* bevel = ClassOfKind<TGraphBevel>(item);
      return bevel && WriteBevel(s, *bevel, indent);
    }
    case gkMouseZone: {
      auto* zone = ClassOfKind<TGraphMouseRect>(item);
      return zone && WriteMouseZone(s, *zone, indent);
    }
    case gkTextBlock: {
      auto* block = ClassOfKind<TGraphTextBlock>(item);
      return block && WriteTextBlock(s, *block, indent);
    }
    default:
      return false;
  }
}

// Writes the "pictures" section. Unlike in WritePicture, a failed entry ends the loop but the
// closing "end" is still tried, and the failure is kept in the result.
bool TPictureTextWriter::WritePictureList(const TPictureList& list, int32_t indent) {
  TBaseIO* stream = stream_;

  if (!IOWriteIndentedLine(stream, Kw_pictures, indent)) return false;
  const int32_t inner = IndentDeeper(indent);
  if (!IOWriteIndentedLine(stream, Kw_begin, inner)) return false;
  bool ok = true;
  try {
    // The id is the index in the list, so a picture that writes nothing leaves a gap: with entry 1
    // empty, the ids are 0 and 2. Renumbering would break the references of images and pictures
    // that name them.
    for (size_t i = 0; i < size_t(list.Count()) && ok; ++i)
      ok = WritePicture(*list.Entry(int32_t(i)).Picture, IndentDeeper(inner), int32_t(i));
  } catch (const std::exception&) {
    BlockSaveExceptionMsg(std::nullopt, -4);
    IOWriteErrorMark(stream);
  }
  return IOWriteIndentedLine(stream, Kw_end, inner) && ok;
}

bool TPictureTextWriter::WriteSimpleDisp(const TBlockSimpleDispParams& look, int32_t indent,
                                         const std::string& blockName) {
  TBaseIO* stream = stream_;

  const TSharedTextRectParams* p = look.TextRect.Params();
  // A look without parameters has no layout line; that is success, not failure.
  if (!p) return true;
  std::string line = std::string(Kw_layout) + " " + TextKeywordIntPair(Kw_rect, look.Width, look.Height);
  if (p->Flags & trNoFill)
    line += std::string(" ") + Kw_nofill;
  else
    line += " " + TextKeywordUnsigned(Kw_fill, uint32_t(p->FillColor));
  if (p->Flags & trNoBorder)
    line += std::string(" ") + Kw_noborder;
  else
    line += " " + TextKeywordUnsigned(Kw_line, uint32_t(p->LineColor));
  // A text equal to the block's name is written as the bare word "name", which the reader replaces
  // with the name of the block it reads. The comparison is made in UTF-8 on the text before its
  // line ends are changed, so `blockName` must be UTF-8 too.
  if (UStrToUtf8(p->Text) == blockName)
    line += std::string(" ") + Kw_name;
  else
    line += " " + TextKeywordString(Kw_text, SimpleDispTextWithCrLf(p->Text));
  line += " " + p->Font.ToText(false, p->Font.Size != 0);
  const int32_t horizontal = p->Flags & trAlignHMask;
  const int32_t vertical = p->Flags & trAlignVMask;
  if (horizontal == trAlignLeft) line += std::string(" ") + Kw_left;
  if (horizontal == trAlignRight) line += std::string(" ") + Kw_right;
  if (vertical == trAlignTop) line += std::string(" ") + Kw_up;
  if (vertical == trAlignBottom) line += std::string(" ") + Kw_down;
  // Width 0 writes nothing, and the scaling word then goes with it even if its flag is set.
  if (p->LineWidth != 0) {
    line += " " + TextKeywordInt(Kw_width, p->LineWidth);
    if (p->Flags & trScaleWidth) line += std::string(" ") + Kw_scalewidth;
  }
  if (!look.Translate) line += std::string(" ") + Kw_notranslate;
  return IOWriteIndentedLine(stream, line, indent);
}
