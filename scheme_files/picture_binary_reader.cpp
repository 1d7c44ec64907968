/*
 * Rebuilds a picture tree from a binary stream. ReadPicture reads a head, then a kind byte for
 * each item; the factory makes the item, ReadItem picks the record reader for its kind, and a
 * nested container leads back into ReadPicture. All of them advance one shared stream and none
 * steps back, so the order of the reads is the format and must match TPictureBinaryWriter field by
 * field. Values are read into locals and reach the item through setters in groups, so a failure
 * part way leaves the earlier groups set.
 */
#include "scheme_files/picture_binary_reader.h"

#include <array>
#include <memory>
#include <vector>

#include "foundation/base_io.h"
#include "foundation/binary_values.h"
#include "foundation/shared_pictures.h"
#include "foundation/utf_codec.h"
#include "pictures/block_simple_disp.h"
#include "pictures/color_connection.h"
#include "pictures/graph_bevel.h"
#include "pictures/graph_bitmap.h"
#include "pictures/graph_box.h"
#include "pictures/graph_box_connection.h"
#include "pictures/graph_container.h"
#include "pictures/graph_ellipse.h"
#include "pictures/graph_item_factory.h"
#include "pictures/graph_line.h"
#include "pictures/graph_mouse_rect.h"
#include "pictures/graph_poly.h"
#include "pictures/graph_text.h"
#include "pictures/graph_text_block.h"
#include "pictures/picture_geometry_limits.h"
#include "scheme/bitmap_pool.h"

namespace {

// The chain runs left to right and stops at the first failure, so the order of the operands is the
// stored order: both names, then both anchors.
bool ReadBinding(TBaseIO* s, TGraphBoxConnection& binding) {
  return binding.XVar.LoadName(s) && binding.YVar.LoadName(s) && IOReadByte(s, binding.XAnchor) &&
         IOReadByte(s, binding.YAnchor);
}

// The condition's fields lie between the colour variable and the alternative colour. Both
// overloads must stay above ReadOptionalBinding, whose call finds only those declared before it.
bool ReadBinding(TBaseIO* s, TColorConnection& binding) {
  TGraphBooleanConnector& c = binding.AltCondition;
  return binding.ColorVar.LoadName(s) && c.Var.LoadName(s) && c.OperandVar.LoadName(s) &&
         IOReadDouble(s, c.Constant) && IOReadByte(s, c.Relation) &&
         IOReadDWord(s, binding.AltColor);
}

// The binding when its presence byte said so, else none.
template <typename T>
bool ReadOptionalBinding(TBaseIO* s, bool present, std::unique_ptr<T>& binding) {
  // The new binding is moved in only after a full read, so a failure leaves null here and not a
  // half-filled binding.
  binding.reset();
  if (!present) return true;
  auto read = std::make_unique<T>();
  if (!ReadBinding(s, *read)) return false;
  binding = std::move(read);
  return true;
}

}  // namespace

bool TPictureBinaryReader::ReadPicture(TGraphContainer& picture) {
  TBaseIO* s = stream_;
  int32_t count = 0, id = 0, x = 0, y = 0;
  if (!IOReadInt(s, count) || !IOReadInt(s, x) || !IOReadInt(s, y) ||
      !PicturePointFits(TPoint{x, y}))
    return false;
  // The point was range-checked before this call, so coordinates outside the picture limits end
  // the read with the main point unchanged.
  picture.SetMainPoint(TPoint{x, y});
  double angle = 0, scale = 1;
  bool inheritAngle = true, inheritScale = true;
  if (!IOReadDouble(s, angle) || !IOReadDouble(s, scale) || !IOReadBool(s, inheritAngle) ||
      !IOReadBool(s, inheritScale) || !IOReadInt(s, id))
    return false;
  picture.SetTurnAndScale(angle, scale, inheritAngle, inheritScale);
  // Ids travel as signed ints and are cast back with the same bits: 4294967295 is stored as -1 and
  // returns as 4294967295.
  picture.SetObjectId(uint32_t(id));
  // These connectors are temporary and serve to parse the stored names. The picture gets the
  // values only once the whole group, down to the translation ids, has been read.
  TGraphConnector xVar, yVar, angleVar, scaleVar;
  TGraphBooleanConnector show;
  uint32_t flags = 0, translId = 0, lastChildTranslId = 0;
  double xMul = 1, yMul = 1;
  if (!xVar.LoadName(s) || !yVar.LoadName(s) || !angleVar.LoadName(s) || !scaleVar.LoadName(s) ||
      !show.Var.LoadName(s) || !show.OperandVar.LoadName(s) || !IOReadDouble(s, show.Constant) ||
      !IOReadByte(s, show.Relation) || !IOReadDWord(s, flags) || !IOReadDouble(s, xMul) ||
      !IOReadDouble(s, yMul) || !IOReadDWord(s, translId) || !IOReadDWord(s, lastChildTranslId))
    return false;
  picture.SetBindingNames(xVar.Name, yVar.Name, angleVar.Name, scaleVar.Name);
  picture.SetShowCondition(show.Var.Name, show.OperandVar.Name, show.Constant, show.Relation);
  picture.SetFlags(flags, xMul, yMul);
  picture.SetTranslIds(translId, lastChildTranslId);
  // Every item takes at least its kind byte: a count beyond the bytes left
  // is damage, found before anything is made.
  const int64_t left = IOBytesLeft(s);
  // A negative `left` gives no limit to compare with, so then only the sign of the count is
  // tested. With 12 bytes left a count of 12 passes and 13 fails. Without the sign test a negative
  // count would skip the loop and pass for an empty picture.
  if (count < 0 || (left >= 0 && count > left)) return false;
  for (int32_t i = 0; i < count; ++i) {
    uint8_t kind = 0;
    if (!IOReadByte(s, kind)) return false;
    // The depth is tested on the parent before the child is made, which bounds the recursion
    // through ReadItem. In a picture already at MaxNesting a further container fails the read,
    // while other kinds are still accepted.
    if (kind == gkContainer && picture.NestingDepth() >= TGraphContainer::MaxNesting) return false;
    // The factory gets the picture as the parent, and no later step here attaches the item. A null
    // result ends the read, since a record of unknown length cannot be skipped.
    TGraphItem* item = NewGraphItemOfKind(kind, &picture);
    if (!item || !ReadItem(*item)) return false;
  }
  return true;
}

namespace {

// The item as the class of its kind; null for an item of another class
// that answers the kind.
template <class T>
T* ItemAs(TGraphItem& item) {
  return dynamic_cast<T*>(&item);
}

}  // namespace

// False from any case also ends the read of every enclosing picture, because records carry no
// length by which the next one could be found.
bool TPictureBinaryReader::ReadItem(TGraphItem& item) {
  switch (item.GetKind()) {
    case gkContainer: {
      auto* picture = ItemAs<TGraphContainer>(item);
      return picture && ReadPicture(*picture);
    }
    case gkBox:
    case gkRoundRect: {
      auto* box = ItemAs<TGraphBox>(item);
      const bool rounded = item.GetKind() == gkRoundRect;
      // ReadBox casts to TGraphRoundRect without a test of its own when `rounded` is true, so the
      // class is proved here first. A plain box that answers gkRoundRect is refused.
      return box && (!rounded || ItemAs<TGraphRoundRect>(item)) && ReadBox(*box, rounded);
    }
    case gkEllipse: {
      auto* ellipse = ItemAs<TGraphEllipse>(item);
      return ellipse && ReadEllipse(*ellipse);
    }
    case gkText: {
      auto* label = ItemAs<TGraphTxt>(item);
      return label && ReadText(*label);
    }
    case gkBitmap: {
      auto* bmp = ItemAs<TGraphBmp>(item);
      return bmp && ReadBitmap(*bmp);
    }
    case gkLine: {
      auto* line = ItemAs<TGraphLine>(item);
      return line && ReadLine(*line);
    }
    case gkPolygon:
    case gkPolyline: {
      // Both kinds have the same record form; in the stream only the kind byte tells them apart.
      auto* poly = ItemAs<TGraphPoly>(item);
      return poly && ReadPoly(*poly);
    }
    case gkBevel: {
      auto* bevel = ItemAs<TGraphBevel>(item);
      return bevel && ReadBevel(*bevel);
    }
    case gkMouseZone: {
      auto* zone = ItemAs<TGraphMouseRect>(item);
      return zone && ReadMouseZone(*zone);
    }
    case gkTextBlock: {
      auto* block = ItemAs<TGraphTextBlock>(item);
      return block && ReadTextBlock(*block);
    }
    default:
      return false;
  }
}

// The presence bytes come before the corner sizes and the bindings come last, so both bytes are
// kept until the end. The corner sizes are in the stream only for a rounded box.
bool TPictureBinaryReader::ReadBox(TGraphBox& box, bool rounded) {
  TBaseIO* s = stream_;
  TERect rect = box.Rect;
  TPenParams pen = box.Pen;
  TFillParams fill = box.Fill;
  int32_t id = 0;
  uint8_t hasSize = 0, hasColor = 0;
  if (!LoadPictureRect(s, rect) || !pen.Load(s) || !fill.Load(s) || !IOReadInt(s, id))
    return false;
  box.SetFrame(rect, pen, fill);
  box.SetObjectId(uint32_t(id));
  if (!IOReadByte(s, hasSize) || !IOReadByte(s, hasColor)) return false;
  if (rounded) {
    int32_t w = 0, h = 0;
    if (!IOReadInt(s, w) || !IOReadInt(s, h) || !PictureValueFits(w) || !PictureValueFits(h))
      return false;
    static_cast<TGraphRoundRect&>(box).SetCorner(w, h);
  }
  std::unique_ptr<TGraphBoxConnection> size;
  std::unique_ptr<TColorConnection> color;
  // A presence byte turns into a bool, so 0 means no binding and any other value, 1 or 2 alike,
  // means that one follows. Size must be read before colour, as WriteBindings puts them out.
  if (!ReadOptionalBinding(s, hasSize, size) || !ReadOptionalBinding(s, hasColor, color))
    return false;
  // Called with null pointers too, so the box is also told when a binding is absent.
  box.SetBindings(std::move(size), std::move(color));
  return true;
}

// The circle and origin flags lie between the rectangle and the pen. Every fixed field down to the
// presence bytes is read in one chain, so the ellipse is untouched unless all of them arrive.
bool TPictureBinaryReader::ReadEllipse(TGraphEllipse& ellipse) {
  TBaseIO* s = stream_;
  TERect rect = ellipse.Rect;
  TPenParams pen = ellipse.Pen;
  TFillParams fill = ellipse.Fill;
  bool circle = ellipse.Circle, centerOrigin = ellipse.CenterOrigin;
  int32_t shape = ellipse.Shape, id = 0;
  double startAngle = ellipse.StartAngle, endAngle = ellipse.EndAngle;
  uint8_t hasSize = 0, hasColor = 0;
  if (!LoadPictureRect(s, rect) || !IOReadBool(s, circle) || !IOReadBool(s, centerOrigin) ||
      !pen.Load(s) || !fill.Load(s) || !IOReadInt(s, shape) || !IOReadDouble(s, startAngle) ||
      !IOReadDouble(s, endAngle) || !IOReadInt(s, id) || !IOReadByte(s, hasSize) ||
      !IOReadByte(s, hasColor))
    return false;
  ellipse.SetFrame(rect, pen, fill);
  ellipse.SetArc(circle, centerOrigin, shape, startAngle, endAngle);
  ellipse.SetObjectId(uint32_t(id));
  std::unique_ptr<TGraphBoxConnection> size;
  std::unique_ptr<TColorConnection> color;
  if (!ReadOptionalBinding(s, hasSize, size) || !ReadOptionalBinding(s, hasColor, color))
    return false;
  ellipse.SetBindings(std::move(size), std::move(color));
  return true;
}

// The `connected` byte is stored ahead of the translation fields, but the connection record itself
// follows them, so the byte has to be remembered.
bool TPictureBinaryReader::ReadText(TGraphTxt& label) {
  TBaseIO* s = stream_;
  std::string text;
  int32_t id = 0, x = 0, y = 0;
  uint8_t connected = 0;
  if (!IOReadInt(s, x) || !IOReadInt(s, y) || !PicturePointFits(TPoint{x, y})) return false;
  label.SetMainPoint(TPoint{x, y});
  TFontParams font = label.Font;
  if (!IOReadUtf8(s, text) || !font.Load(s) || !IOReadInt(s, id)) return false;
  label.SetFont(font);
  label.SetObjectId(uint32_t(id));
  uint32_t translId = label.TranslId;
  bool translate = label.Translate;
  if (!IOReadByte(s, connected) || !IOReadDWord(s, translId) || !IOReadBool(s, translate))
    return false;
  label.SetTranslation(translId, translate);
  // The text was read before the font but is set only here, so a failure in the fields between
  // leaves the label's earlier text in place.
  label.SetText(Utf8ToUStr(text));
  if (!connected) {
    label.SetValueConnection(nullptr);
    return true;
  }
  auto connection = std::make_unique<TGraphTxtConnection>();
  if (!connection->Var.LoadName(s) || !IOReadByte(s, connection->Align) ||
      !IOReadInt(s, connection->Decimals))
    return false;
  // Ownership passes to the label only when the name, alignment and decimals have all been read;
  // on a failure before this the connection is deleted with its unique_ptr.
  label.SetValueConnection(std::move(connection));
  return true;
}

bool TPictureBinaryReader::ReadBitmap(TGraphBmp& bmp) {
  TBaseIO* s = stream_;
  // Done before the first read, so it happens even when the record turns out to be damaged.
  bmp.ClearDrawCache();
  int32_t id = 0, width = 0, height = 0;
  TPoint pos;
  bool sized = bmp.Sized, fromFile = false;
  // Width and height are in the record whether or not the image is sized, so both are read and
  // range-checked in every case; skipping them would shift the id.
  if (!IOReadInt(s, pos.x) || !IOReadInt(s, pos.y) || !PicturePointFits(pos) ||
      !IOReadBool(s, sized) || !IOReadInt(s, width) || !IOReadInt(s, height) ||
      !PictureValueFits(width) || !PictureValueFits(height))
    return false;
  bmp.SetPlace(pos, sized, width, height);
  if (!IOReadInt(s, id)) return false;
  bmp.SetObjectId(uint32_t(id));
  if (!IOReadBool(s, fromFile)) return false;
  if (!fromFile) {
    bmp.SetFromFile(false);
    // The reference joins the bitmap's shared picture with the id sets of the file being read, and
    // ReadSharedPicture works through it. A null `bitmapIds_` is passed on as it is.
    TLoadSharedPictureRef shared(bmp.SharedPicture, bitmapIds_);
    return ReadSharedPicture(s, shared);
  }
  std::string name;
  if (!IOReadUtf8(s, name)) return false;
  // In this branch the record ends with the file name and carries no image data.
  bmp.SetFromFile(true);
  bmp.SetFileName(Utf8ToUStr(name));
  return true;
}

bool TPictureBinaryReader::ReadLine(TGraphLine& line) {
  TBaseIO* s = stream_;
  // The type comes from the class, so the number of points read follows the declaration of Points.
  // The stream holds no count for them, and changing that number would change the format.
  decltype(line.Points) points{};
  for (TPoint& p : points)
    if (!IOReadInt(s, p.x) || !IOReadInt(s, p.y) || !PicturePointFits(p)) return false;
  line.SetPoints(points);
  TPenParams pen = line.Pen;
  bool curve = line.IsCurve, startArrow = line.StartArrow, endArrow = line.EndArrow;
  int32_t id = 0, arrowLength = 0, arrowWidth = 0;
  uint8_t hasSize = 0, hasColor = 0;
  if (!pen.Load(s) || !IOReadBool(s, curve) || !IOReadBool(s, startArrow) ||
      !IOReadBool(s, endArrow) || !IOReadInt(s, arrowLength) || !IOReadInt(s, arrowWidth) ||
      !PictureValueFits(arrowLength) || !PictureValueFits(arrowWidth))
    return false;
  line.SetStroke(pen, curve);
  line.SetArrows(startArrow, endArrow, arrowLength, arrowWidth);
  if (!IOReadInt(s, id) || !IOReadByte(s, hasSize) || !IOReadByte(s, hasColor)) return false;
  line.SetObjectId(uint32_t(id));
  std::unique_ptr<TGraphBoxConnection> size;
  std::unique_ptr<TColorConnection> color;
  if (!ReadOptionalBinding(s, hasSize, size) || !ReadOptionalBinding(s, hasColor, color))
    return false;
  line.SetBindings(std::move(size), std::move(color));
  return true;
}

bool TPictureBinaryReader::ReadPoly(TGraphPoly& poly) {
  TBaseIO* s = stream_;
  int32_t count = 0, id = 0;
  uint8_t hasColor = 0;
  TPenParams pen = poly.Pen;
  TFillParams brush = poly.Brush;
  if (!pen.Load(s) || !brush.Load(s) || !IOReadInt(s, count)) return false;
  poly.SetOutline(pen, brush);
  // Zero and negative counts are refused, so a successful read gives at least one point.
  if (count < 1) return false;
  if (!IOReadInt(s, id) || !IOReadByte(s, hasColor)) return false;
  poly.SetObjectId(uint32_t(id));
  // The points must be there before room is made for them.
  const int64_t left = IOBytesLeft(s);
  // Two 4-byte coordinates make 8 bytes a point: 3 points need 24, so with 20 left the read fails.
  // The product is taken in 64 bits because a large count times 8 would overflow 32.
  if (left >= 0 && int64_t(count) * 8 > left) return false;
  std::vector<TPoint> points;
  // When the bytes left are unknown, no room is made on the word of the count alone; the vector
  // then grows as points really arrive.
  if (left >= 0) points.reserve(size_t(count));
  for (int32_t i = 0; i < count; ++i) {
    TPoint p;
    if (!IOReadInt(s, p.x) || !IOReadInt(s, p.y) || !PicturePointFits(p)) return false;
    points.push_back(p);
  }
  poly.SetPoints(std::move(points));
  std::unique_ptr<TColorConnection> color;
  // A poly's record has one presence byte, for colour, and no size binding.
  if (!ReadOptionalBinding(s, hasColor, color)) return false;
  poly.SetColorBinding(std::move(color));
  return true;
}

// The record has no bindings and so no presence bytes. All its fields are read before the first
// setter runs, so a failed read leaves the bevel as it was.
bool TPictureBinaryReader::ReadBevel(TGraphBevel& bevel) {
  TBaseIO* s = stream_;
  TERect rect = bevel.Rect;
  TPenParams pen = bevel.Pen;
  TFillParams fill = bevel.Fill;
  bool raised = bevel.Raised;
  uint32_t lightColor = bevel.LightColor;
  int32_t id = 0;
  if (!LoadPictureRect(s, rect) || !pen.Load(s) || !fill.Load(s) || !IOReadBool(s, raised) ||
      !IOReadDWord(s, lightColor) || !IOReadInt(s, id))
    return false;
  bevel.SetFrame(rect, pen, fill);
  bevel.SetRelief(raised, lightColor);
  bevel.SetObjectId(uint32_t(id));
  return true;
}

bool TPictureBinaryReader::ReadMouseZone(TGraphMouseRect& zone) {
  TERect rect = zone.Rect;
  int32_t id = 0;
  if (!LoadPictureRect(stream_, rect) || !IOReadInt(stream_, id)) return false;
  zone.SetRect(rect);
  zone.SetObjectId(uint32_t(id));
  return true;
}

bool TPictureBinaryReader::ReadTextBlock(TGraphTextBlock& block) {
  TBaseIO* s = stream_;
  TERect rect = block.Rect;
  int32_t id = 0, align = 0;
  std::string text;
  if (!LoadPictureRect(s, rect) || !IOReadInt(s, id)) return false;
  block.SetRect(rect);
  block.SetObjectId(uint32_t(id));
  TFontParams font = block.Font;
  // The id stands twice in the record, and this read reuses the variable, so the second value
  // wins. Both must be read to stay in step with WriteTextBlock, which writes the same id in both
  // places.
  if (!IOReadUtf8(s, text) || !font.Load(s) || !IOReadInt(s, id)) return false;
  block.SetFont(font);
  block.SetObjectId(uint32_t(id));
  uint32_t translId = block.TranslId;
  bool translate = block.Translate;
  // Unlike a label's connection, the variable's name is in every text block record, with no
  // presence byte before it.
  TGraphConnector var;
  if (!IOReadInt(s, align) || !IOReadDWord(s, translId) || !IOReadBool(s, translate) ||
      !var.LoadName(s))
    return false;
  block.SetTranslation(translId, translate);
  block.SetVarName(var.Name);
  block.SetText(Utf8ToUStr(text));
  block.SetAlign(align);
  return true;
}

bool TPictureBinaryReader::ReadSimpleDisp(TBlockSimpleDispParams& look,
                                          const std::string& blockName) {
  TBaseIO* s = stream_;
  int32_t width = 0, height = 0;
  bool translate = false, has = false, isName = false;
  if (!IOReadInt(s, width) || !IOReadInt(s, height) || !IOReadBool(s, translate) ||
      !IOReadBool(s, has))
    return false;
  look.SetSize(width, height);
  look.SetTranslate(translate);
  TSharedTextRectParams value;
  if (has) {
    if (!IOReadBool(s, isName) || !value.LoadBin(s)) return false;
    // The name passed in replaces the loaded text. A text marked as the name when the block was
    // "Pump" therefore comes back as "Valve" if `blockName` is now "Valve".
    if (isName) value.Text = Utf8ToUStr(blockName);
  }
  // Reached without a text record too; `value` is then still in its default state and is what the
  // look receives.
  look.SetTextRect(value);
  return true;
}

TGraphContainer* ReadPictureBin(TBaseIO* stream, TBitmapIdSets* bitmapIds) {
  auto picture = std::make_unique<TGraphContainer>();
  // On failure the unique_ptr deletes the partly filled picture, so the caller gets null and never
  // a damaged one. On success release() hands over ownership, and the caller must delete the
  // picture.
  if (!TPictureBinaryReader(stream, bitmapIds).ReadPicture(*picture)) return nullptr;
  return picture.release();
}
