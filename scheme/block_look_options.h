#pragma once
// TBlockLookOptions: the display and appearance choices of a block's
// properties dialog, without widgets: the check boxes read from the block's
// options and model flags, the chosen appearance (picture, text rectangle or
// drawn by the model), which controls may be used for the choices made, and
// writing the choices back to the block.

#include <cstdint>

class TBlock;

class TBlockLookOptions {
 public:
  enum : int32_t { lkPicture = 0, lkSimple = 1, lkModel = 2 };

  // What the enabling depends on besides the choices themselves.
  struct TContext {
    bool HasPicture = false;     // the dialog's picture exists
    bool ModelCanDraw = false;   // the chosen model can draw the block
    bool ModelHasSetup = false;  // the chosen model offers a setup function
    bool SetupChecked = false;   // the model page's setup box
  };

  // Which controls may be used (or are shown) for the current choices.
  struct TEnabled {
    bool ModelLook = false;     // DllRadioButton
    bool PictureFrame = false;  // angle and scale of the picture
    bool ClearPicture = false;
    bool Point = false;
    bool Scale = false;
    bool FixWidth = false;
    bool FixHeight = false;
    bool ModelSize = false;    // DllSizeButton
    bool SetupClick = false;   // DblClickSetupRadioButton
    bool SimpleGroup = false;  // GroupBox_SimpleDisp shown (else GroupBox_PicParam)
  };

  // The choices as the block has them; the appearance is also kept as the
  // one at open.
  void ReadFrom(TBlock* block);
  // Runs the enabling rules; a choice that cannot stand gives way: the
  // model's drawing falls back to the picture, the setup double click to
  // the parameters, and with the picture chosen but none there the point
  // and scale boxes are cleared.
  void Update(const TContext& context);
  // The first choice of the text rectangle for a block without picture
  // checks the scale box.
  void ChooseLook(int32_t look, bool hasPicture);
  // Options 0x1, 0x4, 0x8, 0x80, 0x400, 0x8000 and the model flags "lockw",
  // "lockh", "draw" and "auto" (the latter only with the setup box checked).
  void ApplyTo(TBlock* block, bool setupChecked) const;

  bool NameShown = true;  // NameCheckBox
  bool Point = false;     // PointCheckBox
  bool Scale = false;     // ScaleCheckBox
  bool FixWidth = false;
  bool FixHeight = false;
  bool Movable = true;  // MoveCheckBox
  bool NameTranslate = false;
  bool Hide = false;
  bool SetupOnDoubleClick = false;  // DblClickSetupRadioButton
  int32_t Look = lkPicture;
  int32_t LookAtOpen = lkPicture;
  TEnabled Enabled;

 private:
  bool simpleChosenOnce_ = false;
};
