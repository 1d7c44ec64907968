/*
 * Writes a picture tree to a stream in the form the binary reader expects. WritePicture puts out a
 * head with the item count, then a kind byte and a record for each valid item; WriteItem picks the
 * helper for the kind and returns to WritePicture for a nested container. The helpers share
 * nothing but the stream, and the sequence of their writes is the format, so a field added or
 * moved here needs the same change in TPictureBinaryReader. The first failed write ends the work
 * and leaves what was already written in the stream.
 */
#include "scheme_files/picture_binary_writer.h"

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
#include "pictures/graph_line.h"
#include "pictures/graph_mouse_rect.h"
#include "pictures/graph_poly.h"
#include "pictures/graph_text.h"
#include "pictures/graph_text_block.h"

namespace {

// Both names precede the anchor bytes, the order in which the reader's ReadBinding takes them.
bool WriteBinding(TBaseIO* s, const TGraphBoxConnection& binding) {
  return binding.XVar.SaveName(s) && binding.YVar.SaveName(s) && IOWriteByte(s, binding.XAnchor) &&
         IOWriteByte(s, binding.YAnchor);
}

// No presence byte is written here, since the caller has already put it out among the item's fixed
// fields.
bool WriteBinding(TBaseIO* s, const TColorConnection& binding) {
  const TGraphBooleanConnector& c = binding.AltCondition;
  return binding.ColorVar.SaveName(s) && c.Var.SaveName(s) && c.OperandVar.SaveName(s) &&
         IOWriteDouble(s, c.Constant) && IOWriteByte(s, c.Relation) &&
         IOWriteDWord(s, binding.AltColor);
}

// The bindings after their presence bytes were written.
bool WriteBindings(TBaseIO* s, const TGraphBoxConnection* size, const TColorConnection* color) {
  // A null pointer writes nothing, which agrees with the zero presence byte already in the stream.
  if (size && !WriteBinding(s, *size)) return false;
  return !color || WriteBinding(s, *color);
}

// `rounded` is null for a plain box; otherwise it is the same object as `box`, and its corner
// sizes go between the presence bytes and the bindings.
bool WriteBox(TBaseIO* s, const TGraphBox& box, const TGraphRoundRect* rounded) {
  if (!box.Rect.Save(s) || !box.Pen.Save(s) || !box.Fill.Save(s) ||
      !IOWriteInt(s, int32_t(box.ObjectId)) || !IOWriteBool(s, box.SizeBinding != nullptr) ||
      !IOWriteBool(s, box.ColorBinding != nullptr))
    return false;
  if (rounded && !(IOWriteInt(s, rounded->CornerWidth) && IOWriteInt(s, rounded->CornerHeight)))
    return false;
  return WriteBindings(s, box.SizeBinding.get(), box.ColorBinding.get());
}

// The shape and the angles stand between the fill and the id, whereas in a box the id follows the
// fill directly.
bool WriteEllipse(TBaseIO* s, const TGraphEllipse& e) {
  if (!e.Rect.Save(s) || !IOWriteBool(s, e.Circle) || !IOWriteBool(s, e.CenterOrigin) ||
      !e.Pen.Save(s) || !e.Fill.Save(s) || !IOWriteInt(s, e.Shape) ||
      !IOWriteDouble(s, e.StartAngle) || !IOWriteDouble(s, e.EndAngle) ||
      !IOWriteInt(s, int32_t(e.ObjectId)) || !IOWriteBool(s, e.SizeBinding != nullptr) ||
      !IOWriteBool(s, e.ColorBinding != nullptr))
    return false;
  return WriteBindings(s, e.SizeBinding.get(), e.ColorBinding.get());
}

bool WriteText(TBaseIO* s, const TGraphTxt& t) {
  if (!IOWriteInt(s, t.X) || !IOWriteInt(s, t.Y) || !IOWriteUtf8(s, UStrToUtf8(t.Text)) ||
      !t.Font.Save(s) || !IOWriteInt(s, int32_t(t.ObjectId)) ||
      !IOWriteByte(s, t.Connection ? 1 : 0) || !IOWriteDWord(s, t.TranslId) ||
      !IOWriteBool(s, t.Translate))
    return false;
  // The zero byte written above tells the reader that the record ends here, so nothing may follow
  // for a label without a connection.
  if (!t.Connection) return true;
  return t.Connection->Var.SaveName(s) && IOWriteByte(s, t.Connection->Align) &&
         IOWriteInt(s, t.Connection->Decimals);
}

bool WriteBitmap(TBaseIO* s, TGraphBmp& b) {
  // Width and height go out even when Sized is false, because the reader takes both in every case.
  if (!IOWriteInt(s, b.Pos.x) || !IOWriteInt(s, b.Pos.y) || !IOWriteBool(s, b.Sized) ||
      !IOWriteInt(s, b.Width) || !IOWriteInt(s, b.Height) || !IOWriteInt(s, int32_t(b.ObjectId)) ||
      !IOWriteBool(s, b.FromFile))
    return false;
  // The flag just written selects the tail of the record: a file name or the shared picture, never
  // both.
  if (b.FromFile) return IOWriteUtf8(s, UStrToUtf8(b.FileName));
  return WriteSharedPicture(s, b.SharedPicture, true);
}

bool WriteLine(TBaseIO* s, const TGraphLine& l) {
  // No count precedes the points; the reader takes their number from the type of Points.
  for (const TPoint& p : l.Points)
    if (!IOWriteInt(s, p.x) || !IOWriteInt(s, p.y)) return false;
  if (!l.Pen.Save(s) || !IOWriteBool(s, l.IsCurve) || !IOWriteBool(s, l.StartArrow) ||
      !IOWriteBool(s, l.EndArrow) || !IOWriteInt(s, l.ArrowLength) ||
      !IOWriteInt(s, l.ArrowWidth) || !IOWriteInt(s, int32_t(l.ObjectId)) ||
      !IOWriteBool(s, l.SizeBinding != nullptr) || !IOWriteBool(s, l.ColorBinding != nullptr))
    return false;
  return WriteBindings(s, l.SizeBinding.get(), l.ColorBinding.get());
}

bool WritePoly(TBaseIO* s, TGraphPoly& p) {
  // Count() has to equal the number of entries in Points: the loop below writes the entries, and
  // the reader takes exactly as many pairs as the count says.
  if (!p.Pen.Save(s) || !p.Brush.Save(s) || !IOWriteInt(s, p.Count()) ||
      !IOWriteInt(s, int32_t(p.ObjectId)) || !IOWriteBool(s, p.ColorBinding != nullptr))
    return false;
  for (const TPoint& point : p.Points)
    if (!IOWriteInt(s, point.x) || !IOWriteInt(s, point.y)) return false;
  // Null stands for the size binding, which a poly's record has neither a presence byte nor a
  // place for.
  return WriteBindings(s, nullptr, p.ColorBinding.get());
}

bool WriteBevel(TBaseIO* s, const TGraphBevel& b) {
  return b.Rect.Save(s) && b.Pen.Save(s) && b.Fill.Save(s) && IOWriteBool(s, b.Raised) &&
         IOWriteDWord(s, b.LightColor) && IOWriteInt(s, int32_t(b.ObjectId));
}

bool WriteMouseZone(TBaseIO* s, const TGraphMouseRect& z) {
  return z.Rect.Save(s) && IOWriteInt(s, int32_t(z.ObjectId));
}

// The id goes out twice, after the rectangle and after the font. The reader expects both, so
// dropping one would shift every field behind it.
bool WriteTextBlock(TBaseIO* s, const TGraphTextBlock& t) {
  return t.Rect.Save(s) && IOWriteInt(s, int32_t(t.ObjectId)) &&
         IOWriteUtf8(s, UStrToUtf8(t.Text)) && t.Font.Save(s) &&
         IOWriteInt(s, int32_t(t.ObjectId)) && IOWriteInt(s, t.Align) &&
         IOWriteDWord(s, t.TranslId) && IOWriteBool(s, t.Translate) && t.Var.SaveName(s);
}

template <class T>
T* ClassOfKind(TGraphItem& item) {
  // The pointer form of the cast gives null for a wrong class, which WriteItem turns into a failed
  // write.
  return dynamic_cast<T*>(&item);
}

}  // namespace

bool TPictureBinaryWriter::WritePicture(TGraphContainer& picture) {
  TBaseIO* s = stream_;
  int32_t count = 0;
  // The count leads the record, so valid items are counted in a pass of their own. This pass and
  // the writing loop must use the same test: of 5 items with 1 invalid, the count is 4 and 4
  // records follow. Otherwise the reader would stop early or run past the last item.
  for (TGraphItem* item = picture.First; item; item = item->Next)
    if (item->IsValid()) ++count;
  const TGraphBooleanConnector& show = picture.ShowCondition;
  if (!IOWriteInt(s, count) || !IOWriteInt(s, picture.MainX) || !IOWriteInt(s, picture.MainY) ||
      !IOWriteDouble(s, picture.RotAngle) || !IOWriteDouble(s, picture.ScaleFactor) ||
      !IOWriteBool(s, picture.InheritAngle) || !IOWriteBool(s, picture.InheritScale) ||
      !IOWriteInt(s, int32_t(picture.ObjectId)) || !picture.XVar.SaveName(s) ||
      !picture.YVar.SaveName(s) || !picture.AngleVar.SaveName(s) ||
      !picture.ScaleVar.SaveName(s) || !show.Var.SaveName(s) || !show.OperandVar.SaveName(s) ||
      !IOWriteDouble(s, show.Constant) || !IOWriteByte(s, show.Relation) ||
      !IOWriteDWord(s, picture.Flags) || !IOWriteDouble(s, picture.XMul) ||
      !IOWriteDouble(s, picture.YMul) || !IOWriteDWord(s, picture.TranslId) ||
      !IOWriteDWord(s, picture.LastChildTranslId))
    return false;
  for (TGraphItem* item = picture.First; item; item = item->Next) {
    if (!item->IsValid()) continue;
    // The kind byte is written here and not in WriteItem because ReadPicture needs it to make the
    // item before ReadItem can fill it.
    if (!IOWriteByte(s, item->GetKind()) || !WriteItem(*item)) return false;
  }
  return true;
}

bool TPictureBinaryWriter::WriteItem(TGraphItem& item) {
  TBaseIO* s = stream_;
  switch (item.GetKind()) {
    case gkContainer: {
      auto* picture = ClassOfKind<TGraphContainer>(item);
      // A nested body has a full head with its own count, so no end mark is needed to return to
      // the outer level.
      return picture && WritePicture(*picture);
    }
    case gkBox: {
      auto* box = ClassOfKind<TGraphBox>(item);
      return box && WriteBox(s, *box, nullptr);
    }
    case gkRoundRect: {
      auto* round = ClassOfKind<TGraphRoundRect>(item);
      // One object is passed twice, as the box for the common fields and as the round rectangle
      // for the corners.
      return round && WriteBox(s, *round, round);
    }
    case gkEllipse: {
      auto* ellipse = ClassOfKind<TGraphEllipse>(item);
      return ellipse && WriteEllipse(s, *ellipse);
    }
    case gkText: {
      auto* label = ClassOfKind<TGraphTxt>(item);
      return label && WriteText(s, *label);
    }
    case gkBitmap: {
      auto* bmp = ClassOfKind<TGraphBmp>(item);
      return bmp && WriteBitmap(s, *bmp);
    }
    case gkLine: {
      auto* line = ClassOfKind<TGraphLine>(item);
      return line && WriteLine(s, *line);
    }
    case gkPolygon:
    case gkPolyline: {
      auto* poly = ClassOfKind<TGraphPoly>(item);
      return poly && WritePoly(s, *poly);
    }
    case gkBevel: {
      auto* bevel = ClassOfKind<TGraphBevel>(item);
      return bevel && WriteBevel(s, *bevel);
    }
    case gkMouseZone: {
      auto* zone = ClassOfKind<TGraphMouseRect>(item);
      return zone && WriteMouseZone(s, *zone);
    }
    case gkTextBlock: {
      auto* block = ClassOfKind<TGraphTextBlock>(item);
      return block && WriteTextBlock(s, *block);
    }
    default:
      // When called from WritePicture, the kind byte is already in the stream by now, so the
      // output is incomplete.
      return false;
  }
}

bool TPictureBinaryWriter::WriteSimpleDisp(const TBlockSimpleDispParams& look,
                                           const std::string& blockName) {
  TBaseIO* s = stream_;
  // Null means that the look has no text rectangle; the record then ends after a false flag.
  const TSharedTextRectParams* p = look.TextRect.Params();
  if (!IOWriteInt(s, look.Width) || !IOWriteInt(s, look.Height) ||
      !IOWriteBool(s, look.Translate) || !IOWriteBool(s, p != nullptr))
    return false;
  if (!p) return true;
  // The comparison is made in UTF-8, the form `blockName` comes in. In a block named "Pump" the
  // text "Pump" gives a true mark and SaveBin gets false; the text "Inlet" gives a false mark and
  // SaveBin gets true.
  const bool isName = UStrToUtf8(p->Text) == blockName;
  return IOWriteBool(s, isName) && p->SaveBin(s, !isName);
}
