// The model of HorzStripe (the stripe's own settings, resize rule and
// requests for an adjustment of its subsystem) and the stripe query.

#include "small_blocks/horz_stripe.h"

#include "foundation/utf_codec.h"
#include "interface_group_holder.h"
#include "library_exports.h"
#include "service_table.h"
#include "small_blocks/stripes_adjust.h"

namespace wv3 {

namespace {
// Zero means not registered yet. The function-call mode compares incoming ids with this variable
// directly, without registering.
int32_t StripeFunctionId = 0;
// Values of system integer 2 that LoadStripe tells apart; any other value counts as an ordinary
// load.
constexpr int32_t kLoadPaste = 5, kLoadInsert = 7, kLoadUndo = 9;
}  // namespace

// Keeps the id after the first registration that gives a non-zero result; after a zero the next
// call tries again. The init mode calls it so that the id is known before a stripe has to
// recognise a query.
int32_t HorzStripeFunctionId() {
  if (!StripeFunctionId) StripeFunctionId = Svc.zpxRegisterFunctionA("QEL.Wv3.IsHorzStripeBlock");
  return StripeFunctionId;
}

// A failed read clears the rectangle together with the flag, so no old position remains beside
// GeometryValid = 0.
void RefreshStripeGeometry(void* block, THorzStripe& stripe) {
  ZPX_BLOCKDIMENSIONS d{};
  d.servSize = sizeof d;
  if (Svc.zpxGetBlockDimensions(block, &d, 0)) {
    stripe.GeometryValid = 1;
    stripe.LastLeft = d.Left;
    stripe.LastTop = d.Top;
    stripe.LastWidth = d.Width;
    stripe.LastHeight = d.Height;
  } else {
    stripe.GeometryValid = stripe.LastLeft = stripe.LastTop = stripe.LastWidth =
        stripe.LastHeight = 0;
  }
}

// The order of the steps matters: the remembered rectangle is reported before it is refreshed, so
// one query can fetch the old position and store the new one. If LastLeft is 10 and the block now
// stands at 30, a query with RefreshGeometry set gets 10 and the next one gets 30.
int32_t AnswerStripeQuery(void* block, THorzStripe& stripe, THorzStripeQuery* query) {
  // Without a record, or with one that is too short, the caller still learns the type, and nothing
  // is read from or written to the rest of the record. QueryStripe relies on this for its default
  // null query.
  if (!query || query->Size < static_cast<int32_t>(sizeof(THorzStripeQuery))) return stripe.Type;
  if (query->SetBusy) stripe.Busy = query->BusyValue;
  query->Order = stripe.Order;
  query->GeometryValid = stripe.GeometryValid;
  query->LastLeft = stripe.LastLeft;
  query->LastTop = stripe.LastTop;
  query->LastWidth = stripe.LastWidth;
  query->LastHeight = stripe.LastHeight;
  if (query->RefreshGeometry) RefreshStripeGeometry(block, stripe);
  // AutoMoveValue works in both directions: it is the new setting when SetAutoMove is set, and
  // otherwise receives the present one.
  if (query->SetAutoMove) stripe.AutoMove = query->AutoMoveValue;
  else query->AutoMoveValue = stripe.AutoMove;
  return stripe.Type;
}

int32_t QueryStripe(void* block, THorzStripeQuery* query) {
  return Svc.zpxCallBlockFunction(block, HorzStripeFunctionId(), query);
}

// Self is left out so that its own setting has no say while other stripes exist. With others at 0
// and 1 the result is 1; with all others at 0 it is 0 even if own is 1; with no others it is own.
int32_t OtherStripesAutoMove(void* subsystem, void* self, int32_t own) {
  bool any = false;
  int32_t value = 0;
  for (void* b = Svc.zpxGetFirstBlock(subsystem, 0, nullptr); b;
       b = Svc.zpxGetNextBlock(b, 0, nullptr)) {
    if (b == self) continue;
    THorzStripeQuery query;
    // A stripe marked hsNone by a manual delete also answers 0 and is passed over here.
    if (QueryStripe(b, &query) == 0) continue;
    any = true;
    value |= query.AutoMoveValue;
  }
  return any ? (value ? 1 : 0) : own;
}

// Sends the query to each block that the enumeration gives, without asking for its type first. The
// block whose dialog started the change is not excluded.
void SetStripesAutoMove(void* subsystem, int32_t value) {
  for (void* b = Svc.zpxGetFirstBlock(subsystem, 0, nullptr); b;
       b = Svc.zpxGetNextBlock(b, 0, nullptr)) {
    THorzStripeQuery query;
    query.SetAutoMove = 1;
    query.AutoMoveValue = value;
    QueryStripe(b, &query);
  }
}

namespace {

// The key names must match those in LoadStripe. Busy and GeometryValid are not written: the first
// belongs to a running adjustment, and the second is decided anew on loading.
void SaveStripe(const THorzStripe& s) {
  void* ini = Svc.zpxINICreateTextHolder(1);
  if (!ini) return;
  Svc.zpxSetObjectStrA(ini, 5, 0, "Main");
  Svc.zpxINIWriteIntA(ini, "Type", s.Type);
  Svc.zpxINIWriteIntA(ini, "Order", s.Order);
  Svc.zpxINIWriteIntA(ini, "AutoMove", s.AutoMove ? 1 : 0);
  Svc.zpxINIWriteIntA(ini, "LastLeft", s.LastLeft);
  Svc.zpxINIWriteIntA(ini, "LastTop", s.LastTop);
  Svc.zpxINIWriteIntA(ini, "LastWidth", s.LastWidth);
  Svc.zpxINIWriteIntA(ini, "LastHeight", s.LastHeight);
  Svc.zpxCommandObjectEx(ini, 7, 0, 0);
  Svc.zpxDeleteObject(ini);
}

// Missing type, order and auto-move keys keep the values already in the stripe, while missing
// rectangle keys give 0. What happens to the rectangle afterwards depends on the kind of load.
void LoadStripe(ZPX_BLOCKDATA* bd, THorzStripe& s, const char* text) {
  void* ini = Svc.zpxINICreateTextHolder(1);
  if (!ini) return;
  Svc.zpxSetObjectStrA(ini, 1, 0, text ? text : "");
  Svc.zpxINIOpenSectionA(ini, "Main");
  s.Type = Svc.zpxINIReadIntA(ini, "Type", s.Type);
  s.Order = Svc.zpxINIReadIntA(ini, "Order", s.Order);
  s.AutoMove = Svc.zpxINIReadIntA(ini, "AutoMove", s.AutoMove) ? 1 : 0;
  s.LastLeft = Svc.zpxINIReadIntA(ini, "LastLeft", 0);
  s.LastTop = Svc.zpxINIReadIntA(ini, "LastTop", 0);
  s.LastWidth = Svc.zpxINIReadIntA(ini, "LastWidth", 0);
  s.LastHeight = Svc.zpxINIReadIntA(ini, "LastHeight", 0);
  // Provisional: the undo case keeps this together with the saved rectangle, paste and insert
  // reset it, and an ordinary load replaces both from the block's present dimensions.
  s.GeometryValid = 1;
  Svc.zpxDeleteObject(ini);
  switch (Svc.zpxGetSystemInt(2)) {
    case kLoadPaste:
    case kLoadInsert:
      // A pasted or inserted stripe takes over the auto-move of the stripes already in the
      // subsystem; its own loaded value counts only when it is the first one there.
      s.AutoMove = OtherStripesAutoMove(bd->Parent, bd->Block, s.AutoMove);
      // The saved rectangle describes where the stripe stood when it was saved, so it must not
      // pass for the previous position of the new block.
      s.GeometryValid = 0;
      RequestStripesAdjust(bd->Parent, -1, true, bd->Block);
      break;
    case kLoadUndo:
      break;
    default:
      RefreshStripeGeometry(bd->Block, s);
      break;
  }
}

// The width a resize asks of the column, after fixing the record's width
// for the bands that keep theirs.
int32_t ResizeRule(ZPX_BLOCKDATA* bd, const THorzStripe& s, ZPX_RESIZEDATA* resize) {
  // The result has three meanings for the caller: -2 asks for no adjustment, -1 asks for one
  // without a column width, and a larger value is the new width of the left column.
  ZPX_BLOCKDIMENSIONS d{};
  d.servSize = sizeof d;
  if (!resize || !Svc.zpxGetBlockDimensions(bd->Block, &d, 0)) return -2;
  // Writing the present width back into the record cancels a change of width, so a header or plain
  // stripe can be resized in height alone.
  if (s.Type == hsHeader || s.Type == hsStripe) {
    resize->newWidth = d.Width;
    return -1;
  }
  // Dragging the left column to a width of 120 returns 120; a change of height alone returns -1.
  if (s.Type == hsLeft) return resize->HorzResize ? resize->newWidth : -1;
  return -1;
}

// Field numbers of the setup dialog. They identify the controls when adding, filling and reading,
// and do not follow the order in which the fields appear.
enum TStripeField { sfFrame = 1, sfFill = 2, sfText = 3, sfFont = 4, sfFrameWidth = 5, sfType = 6,
                    sfHorzAlign = 7, sfVertAlign = 8, sfNumber = 9, sfAutoMove = 10 };

// Passed to the modal dialog as its callback; it carries the state of the frame's check box over
// to property 7 of the frame width field.
void FrameWidthFollowsFlag(void* form) {
  Svc.zpxSetObjectInt(form, sfFrameWidth, 7, Svc.zpxGetObjectInt(form, sfFrame, 2) ? 1 : 0);
}

// The stripe and the block's text rectangle are changed only after confirmation. The form is
// deleted on both paths, and the result is 1 only when the user confirmed.
int32_t Setup(ZPX_BLOCKDATA* bd, THorzStripe& s) {
  TInterfaceGroupHolder texts;
  texts.LoadGroup(QStringLiteral("THorzStripe"));
  auto caption = [&texts](const char* key, const char* fallback) {
    return texts.ObjectText(key, 1, QString::fromUtf8(fallback));
  };
  // Select has to come first, because the list lookup takes no key and works on the selected
  // object.
  auto items = [&texts](const char* key, const char* fallback) {
    texts.Select(key);
    return texts.ListTextOrDefault(7, QString::fromUtf8(fallback)).toStdString();
  };
  ZPX_BLOCKTEXTRECTDATA rect{};
  rect.servSize = sizeof rect;
  ZPX_SERVFONTPARAMS font{};
  font.servSize = sizeof font;
  Svc.zpxGetBlockTextRectParams(bd->Block, &rect, &font);
  const QString title = caption("THorzStripe", "Полоса шаблона");
  void* form = Svc.zpxFORMCreateW(0, 400, -1, UStrChars(title));
  if (!form) return 0;
  auto add = [form](int32_t id, int32_t kind, const QString& text, int32_t width) {
    Svc.zpxFORMAddEditW(form, 0, id, kind, UStrChars(text), width);
  };
  add(sfType, 2, caption("Type", "Тип:"), 180);
  Svc.zpxSetObjectStrA(form, sfType, 1,
                       items("Type", "Шапка\nЛевая вертикаль\nПолоса\nПравая вертикаль").c_str());
  // The list counts from 0 and the types from 1, so hsStripe (3) selects entry 2, and reading adds
  // the 1 back. The order of the entries must therefore follow THorzStripeType.
  Svc.zpxSetObjectInt(form, sfType, 0, s.Type - 1);
  add(sfNumber, 256, caption("Number", "Порядковый номер в типе:"), 50);
  Svc.zpxSetObjectInt(form, sfNumber, 0, s.Order);
  add(sfFrame, 517, caption("FrameColor", "Рамка:"), 80);
  Svc.zpxSetObjectInt(form, sfFrame, 0, static_cast<int32_t>(rect.Border));
  Svc.zpxSetObjectInt(form, sfFrame, 2, rect.BorderFlag ? 1 : 0);
  add(sfFrameWidth, 264, caption("FrameWidth", "Толщина рамки:"), 50);
  Svc.zpxSetObjectInt(form, sfFrameWidth, 0, rect.BorderWidth);
  Svc.zpxSetObjectInt(form, sfFrameWidth, 4, 0);
  Svc.zpxSetObjectInt(form, sfFrameWidth, 5, 50);
  Svc.zpxSetObjectInt(form, sfFrameWidth, 3, 1);
  add(sfFill, 261, caption("Fill", "Заполнение:"), 80);
  Svc.zpxSetObjectInt(form, sfFill, 0, static_cast<int32_t>(rect.Fill));
  add(sfText, 10, caption("Text", "Текст:"), 80);
  if (rect.TextA) Svc.zpxSetObjectStrA(form, sfText, 0, rect.TextA);
  Svc.zpxSetObjectInt(form, sfText, 6, 96);
  Svc.zpxSetObjectInt(form, sfText, 8, 1);
  add(sfHorzAlign, 2, caption("HorzAlign", "По горизонтали:"), 150);
  Svc.zpxSetObjectStrA(form, sfHorzAlign, 1, items("HorzAlign", "Слева\nПо центру\nСправа").c_str());
  // Alignments run from -1 to 1 and list entries from 0 to 2: left is -1 and selects entry 0,
  // centred is 0 and selects entry 1. The vertical alignment is shifted in the same way.
  Svc.zpxSetObjectInt(form, sfHorzAlign, 0, rect.HAlign + 1);
  add(sfVertAlign, 2, caption("VertAlign", "По вертикали:"), 150);
  Svc.zpxSetObjectStrA(form, sfVertAlign, 1, items("VertAlign", "Сверху\nПо центру\nСнизу").c_str());
  Svc.zpxSetObjectInt(form, sfVertAlign, 0, rect.VAlign + 1);
  add(sfFont, 273, caption("Font", "Шрифт:"), 0);
  int32_t length = 0;
  if (char* fontText = Svc.zpxStructToFontTextA(&font, &length)) {
    Svc.zpxSetObjectStrA(form, sfFont, 0, fontText);
    Svc.zpxFree(fontText);
  }
  add(sfAutoMove, 3, caption("AutoMoveObjects", "Автоматически перемещать блоки и связи"), 0);
  Svc.zpxSetObjectInt(form, sfAutoMove, 0, s.AutoMove ? 1 : 0);
  const bool confirmed = Svc.zpxFORMShowModalEx(form, &FrameWidthFollowsFlag) != 0;
  if (confirmed) {
    s.Type = Svc.zpxGetObjectInt(form, sfType, 0) + 1;
    s.Order = Svc.zpxGetObjectInt(form, sfNumber, 0);
    rect.BorderFlag = Svc.zpxGetObjectInt(form, sfFrame, 2) != 0 ? 1 : 0;
    rect.Border = static_cast<uint32_t>(Svc.zpxGetObjectInt(form, sfFrame, 0));
    rect.Fill = static_cast<uint32_t>(Svc.zpxGetObjectInt(form, sfFill, 0));
    const char* text = Svc.zpxGetObjectStrA(form, sfText, 0);
    // rect.TextA is a bare pointer, so this copy must live until zpxSetBlockTextRectParamsA has
    // been called below.
    const std::string textCopy = text ? text : "";
    rect.TextA = textCopy.c_str();
    rect.TextW = nullptr;
    rect.HAlign = Svc.zpxGetObjectInt(form, sfHorzAlign, 0) - 1;
    rect.VAlign = Svc.zpxGetObjectInt(form, sfVertAlign, 0) - 1;
    rect.FillFlag = 1;
    rect.BorderWidth = Svc.zpxGetObjectInt(form, sfFrameWidth, 0);
    rect.ScaleBorder = 1;
    rect.Exists = 1;
    const char* fontText = Svc.zpxGetObjectStrA(form, sfFont, 0);
    // With an empty font text, font keeps the parameters read from the block when the dialog was
    // opened.
    if (fontText && *fontText) {
      int32_t position = 0;
      Svc.zpxFontTextToStruct(fontText, &position, &font);
    }
    s.AutoMove = Svc.zpxGetObjectInt(form, sfAutoMove, 0) ? 1 : 0;
    SetStripesAutoMove(bd->Parent, s.AutoMove);
    Svc.zpxSetBlockTextRectParamsA(bd->Block, &rect, &font, 1);
    // Comes last so that the adjustment meets the new type, order and auto-move when it queries
    // the stripes.
    RequestStripesAdjust(bd->Parent, -1, true, nullptr);
  }
  Svc.zpxDeleteObject(form);
  return confirmed ? 1 : 0;
}

// The init mode creates the stripe state and stores it in BlockData; the other modes need it and
// answer 0 while it is null.
int32_t HorzStripeModel(int32_t mode, ZPX_BLOCKDATA* bd, void* modeData) {
  if (!bd) return 0;
  if (mode == ZPX_BFM_INIT) {
    HorzStripeFunctionId();
    bd->BlockData = new THorzStripe;
    return 0;
  }
  auto* s = static_cast<THorzStripe*>(bd->BlockData);
  if (!s) return 0;
  switch (mode) {
    case ZPX_BFM_CLEANUP:
      delete s;
      bd->BlockData = nullptr;
      return 0;
    case ZPX_BFM_SETUP:
      return Setup(bd, *s);
    case ZPX_BFM_RESIZE:
    case ZPX_BFM_RESIZING: {
      // Busy is set from outside through the stripe query. While it is set, resizes, moves and
      // manual deletes request no adjustment, so changes made by an adjustment in progress do not
      // start another.
      if (s->Busy) return 0;
      const int32_t width = ResizeRule(bd, *s, static_cast<ZPX_RESIZEDATA*>(modeData));
      // During the drag (the resizing mode) ResizeRule only corrects the record; the adjustment
      // waits for the final resize. The test lets -1 through and stops -2.
      if (mode == ZPX_BFM_RESIZE && width >= -1) RequestStripesAdjust(bd->Parent, width, true, nullptr);
      return 0;
    }
    case ZPX_BFM_FUNCTIONCALL: {
      auto* call = static_cast<ZPX_FUNCTIONCALLDATA*>(modeData);
      // The test for 0 keeps a call with function 0 from matching an id that is not registered
      // yet.
      if (!call || call->Function == 0 || call->Function != StripeFunctionId) return 0;
      return AnswerStripeQuery(bd->Block, *s, static_cast<THorzStripeQuery*>(call->Data));
    }
    case ZPX_BFM_MOVED:
      if (!s->Busy) RequestStripesAdjust(bd->Parent, -1, true, nullptr);
      return 0;
    case ZPX_BFM_MANUALDELETE:
      // The type is cleared before the request, so the block already answers 0 to queries although
      // it still exists. This happens even when Busy holds the request back.
      s->Type = hsNone;
      if (!s->Busy) RequestStripesAdjust(bd->Parent, -1, true, nullptr);
      return 0;
    case ZPX_BFM_SYSWORKSIZECHANGE:
      RequestStripesAdjust(bd->Parent, -1, true, nullptr);
      return 0;
    case ZPX_BFM_LOADTXT:
      LoadStripe(bd, *s, static_cast<const char*>(modeData));
      return 0;
    case ZPX_BFM_SAVETXT:
      SaveStripe(*s);
      return 0;
    default:
      return 0;
  }
}

}  // namespace

}  // namespace wv3

WV3_EXPORT int32_t HorzStripe(int32_t mode, ZPX_BLOCKDATA* data, void* modeData) {
  return wv3::HorzStripeModel(mode, data, modeData);
}
