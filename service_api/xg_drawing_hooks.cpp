// The hooks of the XG drawing functions and the standard icons.

#include "service_api/xg_drawing_hooks.h"

#include <QPainter>

#include "foundation/installed_slot.h"

// Keeps the installed hooks and falls back to a default object, so that XGDrawingHooks never gives
// null, and resolves an icon code through them to a pixmap that DrawStdIcon paints between save
// and restore, leaving the painter's settings as they were.
TXGDrawingHooks::~TXGDrawingHooks() = default;

namespace {

TXGDrawingHooks gDefaultXGDrawingHooks;
TInstalledSlot<TXGDrawingHooks*> gXGDrawingHooks;

}  // namespace

TXGDrawingHooks* XGDrawingHooks() {
  TXGDrawingHooks* hooks = gXGDrawingHooks.Current();
  return hooks ? hooks : &gDefaultXGDrawingHooks;
}

TXGDrawingHooks* InstallXGDrawingHooks(TXGDrawingHooks* hooks) {
  return gXGDrawingHooks.Install(hooks);
}

bool StdIconOfCode(int32_t code, const TStdImageList** list, int32_t* index) {
  // Code 0x00020005 gives list 2 and image 5; bits 12 to 15 are ignored. The unsigned cast keeps
  // sign bits out of the shift, so a negative code gives a number of at least 0x8000 and fails the
  // range check.
  const uint32_t bits = static_cast<uint32_t>(code);
  const auto number = static_cast<int32_t>(bits >> 16);
  const auto image = static_cast<int32_t>(bits & 0xFFFu);
  const TStdImageList* found =
      number >= silVarTree && number <= silSmallLib ? XGDrawingHooks()->StdImageList(number)
                                                    : nullptr;
  if (!found || image >= static_cast<int32_t>(found->Images.size())) return false;
  if (list) *list = found;
  if (index) *index = image;
  return true;
}

void DrawStdIcon(QPainter* canvas, int32_t x, int32_t y, int32_t code) {
  const TStdImageList* list = nullptr;
  int32_t index = 0;
  if (!canvas || !StdIconOfCode(code, &list, &index)) return;
  canvas->save();
  canvas->setCompositionMode(QPainter::CompositionMode_SourceOver);
  canvas->drawPixmap(x, y, list->Images[static_cast<size_t>(index)]);
  canvas->restore();
}
