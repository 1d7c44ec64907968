// The picture editor's paste of its clipboard block, which any program can
// put on the clipboard: pasted again and again (each time shifted by the
// grid step), at the pop-up point, at any zoom. The edited picture must stay
// readable for the picture readers, what it copies must paste into another
// editor, the selection marks must be drawn and repainted without undefined
// behaviour, and undo must take every paste back.
//
// Input: a zoom byte, a grid step byte, a paste count byte, a flags byte
// (bit 0: paste at the pop-up point, bit 1: show the grid, bit 2: snap),
// two bytes of the pop-up point, the block's source id (ended by a 0 byte),
// then the picture's binary body.

#include <string>

#include "fuzz_pic_edit.h"

namespace {

// Up to 500 %: at 1000 % items near the ends of the range lie beyond the
// int32 pixels that drawing works in.
const double kFuzzZooms[] = {100, 1, 25, 300, 500, 0.5, 150, 75};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzSetUp();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TFuzzInput in(data, size);
  const double zoom = kFuzzZooms[in.Byte() & 7];
  TPicEditSettings settings;
  settings.GridDx = 1 + in.Byte() * 4;  // within the settings' range
  settings.GridDy = settings.GridDx;
  const int pastes = 1 + (in.Byte() & 7);
  const uint8_t flags = in.Byte();
  settings.ShowGrid = (flags & 2) != 0;
  settings.SnapToGrid = (flags & 4) != 0;
  const int32_t popupX = in.Byte() * 8;
  const int32_t popupY = in.Byte() * 8;
  const std::string source = in.Text();
  TPicEditTestHost host;
  host.YesAnswer = true;
  host.Clipboard = FuzzPicEditBlock(source, in.Rest());

  auto* picture = new TGraphContainer();
  {
    TPicEditCore core(&host, &picture, picture, 0, nullptr, nullptr, settings);
    core.SetZoom(zoom, -1, -1);
    int recorded = 0;
    for (int i = 0; i < pastes; ++i) {
      const int32_t top = core.Undo.Top;
      core.LastX = popupX;
      core.LastY = popupY;
      if (flags & 1)
        core.PasteAtPopupPoint();
      else
        core.Paste();
      FUZZ_CHECK(FuzzPictureReadsBack(core.Picture));
      if (core.Undo.Top != top) ++recorded;
      FuzzPaintPicEdit(core);
    }
    FuzzCheckCopyPastesElsewhere(core);
    // Every paste that was recorded is one undo step.
    for (int i = 0; i < recorded; ++i) FUZZ_CHECK(core.UndoStep());
    FUZZ_CHECK(core.Picture->ItemCount() == 0);
  }
  delete picture;
  return 0;
}
