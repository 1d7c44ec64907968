#pragma once
// What the XG drawing functions need of higher layers: the main window's
// image lists of standard icons and the drawing of a block's vector
// picture. The shell and the picture library install the hooks; without
// them there are no icons and no block picture is drawn.

#include <QPixmap>

#include <cstdint>
#include <vector>

class QPainter;
class TBlock;

// One image list: images of one size.
struct TStdImageList {
  int32_t Width = 0;
  int32_t Height = 0;
  std::vector<QPixmap> Images;
};

// The image lists an icon code's upper 16 bits select.
enum : int32_t {
  silVarTree = 0,
  silDraw = 1,
  silMain = 2,
  silDisabled = 3,
  silLargeLib = 4,
  silSmallLib = 5,
};

class TXGDrawingHooks {
 public:
  virtual ~TXGDrawingHooks();
  // The main window's image list `number` (silVarTree to silSmallLib);
  // null when it has none.
  virtual const TStdImageList* StdImageList(int32_t number) { return nullptr; }
  // Draws the block's vector picture with its origin at (x, y): `angle` is
  // added to the picture's own angle and `scale` multiplies its own, unless
  // the picture fixes them; with `useVariables` its bindings to the block's
  // variables apply.
  virtual void DrawBlockPicture(TBlock* block, QPainter* canvas, int32_t x, int32_t y,
                                double angle, double scale, double zoom, bool useVariables) {}
};

// The installed hooks; never null (defaults when none is installed).
TXGDrawingHooks* XGDrawingHooks();
// Installs `hooks` (not owned); null restores the defaults.
TXGDrawingHooks* InstallXGDrawingHooks(TXGDrawingHooks* hooks);

// The list and the image index (lower 12 bits) of an icon code; false when
// there is no such list or the index is not below its image count.
bool StdIconOfCode(int32_t code, const TStdImageList** list, int32_t* index);
// Draws the icon of the code (enabled) at (x, y); nothing for an unknown
// icon or a null canvas.
void DrawStdIcon(QPainter* canvas, int32_t x, int32_t y, int32_t code);
