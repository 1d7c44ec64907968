#pragma once
// TGraphItem: the base of every item of a block picture. An item sits in the
// ordered list of its owning container (list order is drawing order: later
// items lie on top), carries the editor's selection mark and an object id
// that models ask for, and declares what the container, the block, the
// scheme windows and the picture editor do with any kind of item: draw,
// measure, hit, edit, copy, compare, save, load, bind and flip.
//
// Geometry is held in integer picture units relative to the owner's main
// point; every operation that reaches the screen takes the owner's view
// (TGraphView). Doubles become integers by truncation toward zero.

#include <QString>

#include <cstdint>
#include <string>

#include "foundation/e_rect.h"
#include "foundation/points.h"
#include "pictures/graph_view.h"

class QAction;
class QWidget;
class TBaseIO;
class TBlock;
struct TBlockTranslation;
class TCanvas;
class TGraphContainer;
class TPictureList;
class TTextFileStack;
class TTranslTextList;

// Kind codes: the kind byte of the binary form and the class chosen when a
// picture is read.
enum TGraphKind : uint8_t {
  gkContainer = 1,  // "picture"
  gkBox = 2,        // "rect"
  gkEllipse = 3,    // "ellipse"
  gkText = 4,       // "label"
  gkBitmap = 5,     // "bmp"
  gkLine = 6,       // "line"
  gkPolygon = 7,    // "polygon"
  gkBevel = 8,      // "bevel"
  gkPolyline = 9,   // "polyline"
  gkMouseZone = 10, // "zone"
  gkTextBlock = 11, // "textblock"
  gkRoundRect = 12, // "roundrect"
};
// The keyword of a kind code; null for a code that is no kind.
const char* GraphKindKeyword(uint8_t kind);
// The kind code of a keyword (lower case); 0 for none.
uint8_t GraphKindOfKeyword(const std::string& keyword);

class TGraphItem {
 public:
  // A free item.
  TGraphItem() = default;
  // An item appended at the end of the owner's list.
  explicit TGraphItem(TGraphContainer* owner);
  // Unlinks the item from its owner's list (kinds first release their own).
  virtual ~TGraphItem();
  TGraphItem(const TGraphItem&) = delete;
  TGraphItem& operator=(const TGraphItem&) = delete;

  TGraphItem* Next = nullptr;
  TGraphItem* Prev = nullptr;
  TGraphContainer* Owner = nullptr;  // null for a free item and a root picture
  bool Selected = false;             // the editor's mark; never saved or cloned
  uint32_t ObjectId = 0;             // 0: none
  void SetObjectId(uint32_t id) { ObjectId = id; }

  // --- Place in the owner's list ---
  // Behind the last item (null: the item becomes free).
  void AppendTo(TGraphContainer* owner);
  // In front of the first item (null: the item becomes free).
  void PrependTo(TGraphContainer* owner);
  // Out of the owner's list; nothing for a free item.
  void Unlink();
  // A free item directly behind / in front of `item`; nothing when `item`
  // has no owner.
  void InsertAfter(TGraphItem* item);
  void InsertBefore(TGraphItem* item);
  // Exchanges the places of two items that are not neighbours in one list
  // (also in different containers, or a placed and a free item).
  void SwapPlaces(TGraphItem* other);
  // Moves the main point by (dx, dy), saturated at the int32 range. The
  // offsets are 64-bit so that a caller may move back by a coordinate at the
  // range's lower end, whose negation an int32 cannot hold.
  void MoveBy(int64_t dx, int64_t dy);
  // " mouse <id>" behind a text line when the item has an id.
  void AppendIdText(std::string& line) const;
  // The key of the item's texts in the translation table: the owner's path,
  // "_" and the item's translation id; a root's path is its own id.
  std::string GetTranslPath() const;

  // --- Drawing and measuring ---
  // Draws the item; grows `drawnRect` (may be null) by the screen area it
  // covers.
  virtual void Draw(TCanvas& canvas, const TGraphView& view, TERect* drawnRect) = 0;
  // Editor marks of things otherwise invisible; depth 0 is the root.
  virtual void DrawMarks(TCanvas& canvas, const TGraphView& view, int32_t depth) {}
  // The mark of an item that shows nothing of itself: the frame of its
  // rectangle as it is without variable values.
  void DrawRectMark(TCanvas& canvas, const TGraphView& view);
  // The outline alone with the canvas's pen and a clear brush.
  virtual void DrawOutline(TCanvas& canvas, const TGraphView& view, bool withMarks,
                           int32_t depth) = 0;
  // Screen bounding rectangle.
  virtual TERect GetRect(const TGraphView& view) = 0;
  // By default: the point lies in GetRect, edges included.
  virtual bool HitTest(TPoint point, const TGraphView& view);

  // --- Editing ---
  // Fits the item into `rect` (picture units); `reference` is the item as it
  // was when the resize began.
  virtual void SetBounds(const TERect& rect, TGraphItem* reference, const TGraphView& view) = 0;
  virtual QString GetStatusText() = 0;
  virtual TPoint GetMainPoint() const = 0;
  virtual void SetMainPoint(TPoint point) = 0;
  // Whether the editor's frame may stretch the item freely.
  virtual bool IsSizeable() const = 0;
  virtual bool HitHandle(TPoint point, const TGraphView& view) { return false; }
  // Dragging an edit handle: phase 1 finds it, 2 draws feedback (and the
  // status text, may be null), 3 applies.
  virtual void TrackHandle(int32_t phase, TCanvas* canvas, TPoint point, const TGraphView& view,
                           TPoint& start, int32_t& handle, QString* status) {}
  virtual void DrawSelection(TCanvas& canvas, const TGraphView& view) {}
  // The edit command on one selected item; true when it changed.
  virtual bool Edit(QWidget* editor);
  // The kind's property dialog (see graph_item_dialogs.h); true on OK.
  virtual bool ShowPropertiesDialog(QWidget* owner);
  // Pop-up menu entries: phase 1 fills entry `index` of the menu (false when
  // there is none), phase 2 carries out the entry with the tag.
  virtual bool MenuCommand(QWidget* editor, int32_t phase, int32_t index, bool pointGiven,
                           int32_t x, int32_t y, QAction* item, bool& ownCommand) {
    return false;
  }
  // Starts a new item at a point with zero size.
  virtual void StartAt(int32_t x, int32_t y) = 0;
  // Only valid items are kept and saved.
  virtual bool IsValid() = 0;
  // Gives an item drawn too small a minimal valid shape.
  virtual void MakeValid() {}
  virtual void FlipHorizontal(TCanvas* canvas) = 0;  // x becomes −x
  virtual void FlipVertical(TCanvas* canvas) = 0;    // y becomes −y

  // --- Copies ---
  // A deep copy (not the selection mark), appended to `owner` (may be null).
  virtual TGraphItem* Clone(TGraphContainer* owner) = 0;
  // Same kind and same saved contents, the object id included.
  virtual bool SameAs(TGraphItem* other) = 0;
  virtual uint8_t GetKind() const = 0;

  // --- Saved forms (read and written by the picture readers and writers of
  // scheme_files/) ---
  // Whether the item's points and sizes lie in the range the binary readers
  // take (picture_geometry_limits.h): a text reader refuses an item beyond
  // it, so that every picture the program holds can be stored and read back.
  virtual bool GeometryFits() const { return true; }
  virtual void NumberBitmaps(int32_t& next) {}

  // --- Group changes of drawing parameters ---
  virtual void SetLineStyle(uint8_t style) {}
  virtual void SetLineWidth(int32_t width) {}
  virtual void SetLineColor(uint32_t color) {}
  virtual void SetLineScaling(bool scaled) {}
  virtual void SetFillStyle(uint8_t style) {}
  virtual void SetFillColor(uint32_t color) {}
  virtual void SetFontName(const std::string& name) {}
  virtual void SetFontSize(int32_t points) {}
  virtual void SetFontHeight(int32_t height) {}
  virtual void SetFontColor(uint32_t color) {}
  virtual void SetFontCharset(uint8_t charset) {}
  virtual void SetFontBold(bool on) {}
  virtual void SetFontItalic(bool on) {}
  virtual void SetFontUnderline(bool on) {}
  virtual void SetFontStrikeOut(bool on) {}
  virtual void NormalizeParams() {}

  // --- Variable bindings ---
  // Resolves the item's connectors for the block (null: unbound).
  virtual void BindVariables(TBlock* block) {}
  virtual void UnbindVariables() {}
  // A bound value differs from the one used at the last drawing.
  virtual bool VarsChanged() { return false; }
  virtual bool HasVarBindings() { return false; }

  // --- Caches and translation ---
  virtual void ClearDrawCache() {}
  virtual void ClearTranslId() {}
  virtual uint32_t GetTranslId() const { return 0; }
  virtual void CollectTexts(TBlock* block, TTranslTextList* table, bool collect,
                            TBlockTranslation* record, bool& changed) {}
};
