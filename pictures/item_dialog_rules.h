#pragma once
// The rules the picture item property dialogs share beyond copying fields:
// how number fields are cleaned when they are left and read on OK, the
// line-or-fill interlock, the anchor and alignment codes behind their combo
// boxes, and how the size and colour bindings are made, kept or dropped
// from the names typed. No widgets: the forms call these and tests drive
// them directly.

#include <QString>

#include <cstdint>
#include <memory>
#include <string>

class TColorConnection;
class TGraphBoxConnection;
class TGraphConnector;

// --- Number fields ---
// A corner coordinate: a signed integer (digits and a leading part up to the
// first "." or ","; "-" kept, every other character dropped).
QString CleanCoordText(const QString& text);
// A width, height or thickness: an unsigned integer; "1" when it is empty or
// its value is 0.
QString CleanSizeText(const QString& text);
// The whole trimmed text as a decimal int32; 0 when it is no such number.
int32_t DialogTextToInt(const QString& text);
// The leading number of the text ("." decimal point); 0 when there is none.
double DialogTextToDouble(const QString& text);
// A centre coordinate shows at most one decimal, 0 or 5: "12.7" gives
// "12.5", "12.3" gives "12", "-3.7" gives "-3.5". Texts whose next-to-last
// character is no "." come back unchanged.
QString SnapHalfText(const QString& text);

// --- Line and fill ---
// After a click on the line or the fill box: an item never ends up with
// neither, so when both are clear the other box is checked again.
void KeepLineOrFill(bool& line, bool& fill, bool lineClicked);

// --- Size-binding anchors: combo index <-> anchor code ---
// Horizontal: 0 left, 1 centre, 2 right (any other code shows as right).
int32_t HorzAnchorIndex(uint8_t anchor);
uint8_t HorzAnchorOfIndex(int32_t index);
// Vertical: 3 top, 4 centre, 5 bottom (any other code shows as bottom).
int32_t VertAnchorIndex(uint8_t anchor);
uint8_t VertAnchorOfIndex(int32_t index);

// --- Bindings from the names typed ---
// Sets a connector's name, unbinding it first when the name changes (a
// bound connector would go on reading the old variable).
void SetConnectorName(TGraphConnector& connector, const std::string& name);
// A size binding exists while either trimmed name is not empty: it is made
// or kept and gets both trimmed names and the anchors of the two indexes;
// otherwise it is dropped with its connectors.
void ApplySizeBindingChoice(std::unique_ptr<TGraphBoxConnection>& binding, const QString& xName,
                            const QString& yName, int32_t xIndex, int32_t yIndex);
// A colour binding exists while the item is filled and the trimmed colour
// name or the trimmed condition name is not empty. The colour name is
// stored trimmed, the condition name as typed, the operand from its trimmed
// text. Otherwise the binding is dropped with its connectors.
void ApplyColorBindingChoice(std::unique_ptr<TColorConnection>& binding, bool filled,
                             const QString& colorName, const QString& conditionName,
                             int32_t relation, const QString& operand, uint32_t altColor);
// The relation combo's index for a stored relation (0 when out of range).
int32_t RelationIndex(uint8_t relation);
// The compare value of a condition needs an operand only for relations
// above 1 ("equ" … "lessequal").
inline bool RelationTakesOperand(int32_t index) { return index > 1; }

// --- Ellipse coordinates ---
// The dialog shows a box's centre at the centre of its pixels:
// corner + (size - 1) / 2, one decimal snapped to 0 or 5.
QString EllipseCenterText(double corner, int32_t size);
// The corner of a centre shown that way: trunc(centre - (size - 1) / 2).
int32_t EllipseCornerOfCenter(double center, int32_t size);

// --- Text alignments ---
// The text item's value alignment (0 left, 1 right, 2 centre) and the
// combo's entries "Влево", "По центру", "Вправо".
int32_t TextAlignIndex(uint8_t align);
uint8_t TextAlignOfIndex(int32_t index);
// A text block's two-nibble alignment and the menu tag 3 * h + v (h: 0 left,
// 1 centre, 2 right; v: 0 top, 1 middle, 2 bottom).
int32_t TextBlockAlignTag(int32_t align);
int32_t TextBlockAlignOfTag(int32_t tag);

// The hint of a text-block alignment tag: "Положение текста: %HORZ %VERT"
// with the words of its horizontal and vertical part.
QString TextAlignHint(int32_t tag);
// A memo's text as a text block stores it: every line followed by CR LF
// (a final line break ends the last line, it adds none).
QString MemoTextToBlockText(const QString& memo);
// The block's text as a memo shows it (CR LF as line breaks).
QString BlockTextToMemoText(const QString& text);

// --- Angle fields ---
// One step of an angle field's up-down: the field's number (0 when none),
// in degrees truncated toward zero and stepped by 10, in radians stepped by
// pi / 18; the remainder by 360 or 2 pi keeps its sign; 2 decimals for
// degrees, 6 for radians.
QString StepAngleText(const QString& text, bool degrees, bool up);

// --- Scale factors ---
// A scale factor of 0 (an empty or non-numeric field) would shrink the
// picture to a point and be divided by when its main point is dragged: the
// previous factor stays instead.
double ScaleFactorFromText(const QString& text, double previous);
