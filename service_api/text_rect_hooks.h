#pragma once
// What the text-rectangle service functions need of a block's simple
// appearance, whose class belongs to the picture library: its text-box
// parameters, size and translate flag, and a new appearance made from them.
// The picture library installs the hooks; without them no block shows a
// text rectangle and none can be given one.

#include <cstdint>

class TBlockSimpleDispParams;
class TSharedTextRectParams;

struct TTextRectLook {
  int32_t Width = 20;
  int32_t Height = 20;
  bool Translate = true;
};

class TBlockTextRectHooks {
 public:
  virtual ~TBlockTextRectHooks();
  // The appearance's text box and size; false when it holds none.
  virtual bool ReadTextRect(TBlockSimpleDispParams* look, TSharedTextRectParams& params,
                            TTextRectLook& shape) = 0;
  // A new appearance (owned by the caller) sharing a pooled copy of the
  // parameters.
  virtual TBlockSimpleDispParams* NewTextRect(const TSharedTextRectParams& params,
                                              const TTextRectLook& shape) = 0;
};

// Installs the hooks (not owned); null removes them.
TBlockTextRectHooks* InstallBlockTextRectHooks(TBlockTextRectHooks* hooks);
TBlockTextRectHooks* BlockTextRectHooks();
