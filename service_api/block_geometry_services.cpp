// Service functions by which a model reads and changes where blocks and
// connections stand and in which order they are drawn, sets a block's
// comment and setup name, and reads or changes the parameters of a
// subsystem's editor window. Handles are looked up before they are read;
// every failure gives 0 or nothing.

#include <QColor>
#include <QFont>
#include <QString>

#include <cmath>
#include <cstddef>
#include <cstring>
#include <string>

#include "connections/plain_connection.h"
#include "execution/block_mode_calls.h"
#include "execution/sync_action_kinds.h"
#include "execution/sync_actions.h"
#include "foundation/dual_string.h"
#include "foundation/e_rect.h"
#include "foundation/font_params.h"
#include "scheme/block.h"
#include "scheme/connection.h"
#include "scheme/macro_block.h"
#include "scheme/model_call_gate.h"
#include "scheme/scheme_lock_hook.h"
#include "scheme/subsystem_window_hooks.h"
#include "service_api/service_handles.h"
#include "service_api/service_window_hooks.h"
#include "service_api/zpx_model_api.h"

namespace {

// The site at which a queued order change takes the scheme lock.
constexpr int32_t kSiteBlockOrderCommand = 103;

bool GeoCalcRunning() {
  TModelCallGate* gate = ModelCallGate();
  return gate && gate->CalcIsRunning();
}

bool GeoCalcMode() {
  TModelCallGate* gate = ModelCallGate();
  return gate && gate->CalcMode();
}

int32_t GeoScaled(double zoom, int32_t length) {
  return static_cast<int32_t>(std::trunc(zoom * length));
}

double GeoWindowZoom(TMacroBlock* parent, bool wanted) {
  return wanted && parent ? parent->Zoom : 1.0;
}

bool GeoCoversHeight(const ZPX_BLOCKDIMENSIONS* record) {
  return record && record->servSize >= 0 &&
         static_cast<size_t>(record->servSize) >=
             offsetof(ZPX_BLOCKDIMENSIONS, Height) + sizeof(int32_t);
}

void GeoStoreRect(ZPX_BLOCKDIMENSIONS* record, int32_t x, int32_t y, const TERect& rect) {
  record->BlockX = x;
  record->BlockY = y;
  record->Left = rect.Left;
  record->Top = rect.Top;
  record->Width = rect.Width;
  record->Height = rect.Height;
}

int32_t GeoBlockDimensions(void* handle, ZPX_BLOCKDIMENSIONS* record, bool windowZoom,
                           bool displaced) {
  if (!handle || !GeoCoversHeight(record)) return 0;
  TBlock* block = ServiceBlock(handle);
  if (!block) return 0;
  const double zoom = GeoWindowZoom(block->Parent, windowZoom);
  if (displaced && GeoCalcMode()) {
    const TPoint at = block->GetDisplacedPos(TPoint{0, 0}, true, false, zoom);
    GeoStoreRect(record, at.x, at.y, block->GetDrawRect(0, 0, zoom, true, false, false));
  } else {
    GeoStoreRect(record, GeoScaled(zoom, block->X), GeoScaled(zoom, block->Y),
                 block->GetDrawRect(0, 0, zoom, false, true, true));
  }
  return 1;
}

std::string GeoUtf8(const ZPX_WCHAR* text) {
  if (!text) return std::string();
  size_t n = 0;
  while (text[n]) ++n;
  return QString::fromUtf16(text, static_cast<qsizetype>(n)).toStdString();
}

void GeoSetSetupName(void* handle, const char* name) {
  TBlock* block = ServiceBlock(handle);
  if (!block) return;
  if (!name) {
    block->ModelFlags &= ~static_cast<uint32_t>(bmSetup);
    return;
  }
  block->ModelFlags |= bmSetup;
  if (!*name) return;
  block->SetupText = std::strcmp(name, "$") == 0 ? std::string() : std::string(name);
}

TBlock* GeoFindById(TBlock* from, uint32_t id) {
  if (!from) return nullptr;
  if (from->Id == id) return from;
  if (from->GetKind() != bkSubsystem) return nullptr;
  for (TBlock* child = static_cast<TMacroBlock*>(from)->FirstChild; child; child = child->Next)
    if (TBlock* found = GeoFindById(child, id)) return found;
  return nullptr;
}

// The id a block's id text stands for (bytes lowest first); false when the
// text is not eight hexadecimal digits.
bool GeoParseIdText(const std::string& text, uint32_t& id) {
  if (text.size() != 8) return false;
  id = 0;
  for (int i = 0; i < 4; ++i) {
    uint32_t byte = 0;
    for (int j = 0; j < 2; ++j) {
      const char c = text[static_cast<size_t>(i * 2 + j)];
      uint32_t digit = 0;
      if (c >= '0' && c <= '9') digit = static_cast<uint32_t>(c - '0');
      else if (c >= 'A' && c <= 'F') digit = static_cast<uint32_t>(c - 'A' + 10);
      else if (c >= 'a' && c <= 'f') digit = static_cast<uint32_t>(c - 'a' + 10);
      else return false;
      byte = byte * 16 + digit;
    }
    id |= byte << (8 * i);
  }
  return true;
}

// The block that the order mode places `block` after (null: first);
// `change` false when the order stays as it is.
TBlock* GeoBlockOrderAnchor(TBlock* block, int32_t mode, TBlock* other, bool& change) {
  change = true;
  switch (mode) {
    case 0:
      return nullptr;
    case 1:
      return block->Parent ? block->Parent->LastChild : nullptr;
    case 2:
      if (!other) change = false;
      return other;
    case 3:
      if (!other) change = false;
      return other ? other->Prev : nullptr;
    default:
      change = false;
      return nullptr;
  }
}

// The workspace window update deferred while the calculation runs.
class TGeoWinParamsAction : public TSyncBlockAction {
 public:
  using TSyncBlockAction::TSyncBlockAction;
  bool Execute(bool) override {
    auto* subsystem = static_cast<TMacroBlock*>(Block);
    if (subsystem && subsystem->Window) ServiceWindowHooks()->ApplySysWinParams(subsystem->Window);
    return true;
  }
  bool SameAs(const TSyncAction& other) const override {
    return static_cast<const TGeoWinParamsAction&>(other).Block == Block;
  }
  int32_t KindId() const override { return skChangeSysWinParams; }
};

QFont* GeoEditorFont(TMacroBlock* subsystem, int32_t number) {
  if (number == 0) return &subsystem->BlockNameFont;
  if (number == 1) return &subsystem->VarNameFont;
  return nullptr;
}

template <typename TRecord, typename TChar>
void GeoFillLogFont(TRecord& record, const TFontParams& params, const TChar* face, size_t length) {
  std::memset(&record, 0, sizeof record);
  record.lfHeight = params.Height;
  record.lfWeight = (params.Style & fsBold) ? 700 : 400;
  record.lfItalic = (params.Style & fsItalic) ? 1 : 0;
  record.lfUnderline = (params.Style & fsUnderline) ? 1 : 0;
  record.lfStrikeOut = (params.Style & fsStrikeOut) ? 1 : 0;
  record.lfCharSet = params.Charset;
  size_t n = length < 31 ? length : 31;
  // A name cut short loses the partial character at its end.
  if constexpr (sizeof(TChar) == 1) {
    if (n < length)
      while (n > 0 && (static_cast<unsigned char>(face[n]) & 0xC0) == 0x80) --n;
  } else {
    if (n < length && n > 0 && (face[n] & 0xFC00) == 0xDC00) --n;
  }
  for (size_t i = 0; i < n; ++i) record.lfFaceName[i] = face[i];
}

// The subsystem's font as a description; false for a bad subsystem or
// font number.
bool GeoEditorFontParams(void* handle, int32_t number, TFontParams& params) {
  auto* subsystem = static_cast<TMacroBlock*>(ServiceBlock(handle, TServiceBlockKind::Subsystem));
  if (!subsystem) return false;
  QFont* font = GeoEditorFont(subsystem, number);
  if (!font) return false;
  GetFontParams(*font, QColor(), &params, false);
  return true;
}

}  // namespace

void RunBlockOrderCommand(int32_t mode, const std::string& blockId, const std::string& otherId) {
  TSchemeLockHook* lock = SchemeLockHook();
  if (lock) lock->Acquire(kSiteBlockOrderCommand);
  try {
    uint32_t id = 0, otherNumber = 0;
    TBlock* block = GeoParseIdText(blockId, id) ? GeoFindById(ServiceRootSystem(), id) : nullptr;
    if (block && block->Parent) {
      TBlock* other = nullptr;
      if (GeoParseIdText(otherId, otherNumber))
        for (TBlock* b = block->Parent->FirstChild; b; b = b->Next)
          if (b->Id == otherNumber) other = b;
      bool change = false;
      TBlock* anchor = GeoBlockOrderAnchor(block, mode, other, change);
      if (change && anchor != block) block->PlaceAfter(anchor);
    }
  } catch (...) {
  }
  if (lock) lock->Release();
}

extern "C" {

void* zpxGetTopWindowBlock(void) {
  try {
    return ServiceBlock(ServiceWindowHooks()->ActiveRegisteredBlock());
  } catch (...) {
    return nullptr;
  }
}

void zpxSetBlockCommentA(void* block, const char* text) {
  try {
    if (TBlock* b = ServiceBlock(block)) b->Remark.SetUtf8(text ? text : "");
  } catch (...) {
  }
}

void zpxSetBlockCommentW(void* block, const ZPX_WCHAR* text) {
  try {
    if (TBlock* b = ServiceBlock(block)) b->Remark.SetUtf8(GeoUtf8(text));
  } catch (...) {
  }
}

void zpxSetBlockSetupFuncNameA(void* block, const char* name) {
  try {
    GeoSetSetupName(block, name);
  } catch (...) {
  }
}

void zpxSetBlockSetupFuncNameW(void* block, const ZPX_WCHAR* name) {
  try {
    const std::string utf8 = GeoUtf8(name);
    GeoSetSetupName(block, name ? utf8.c_str() : nullptr);
  } catch (...) {
  }
}

int32_t zpxGetBlockDescription(void* block, ZPX_BLOCKDESCRIPTION* description) {
  try {
    TBlock* b = description ? ServiceBlock(block) : nullptr;
    return b ? (b->FillDescription(description) != 0 ? 1 : 0) : 0;
  } catch (...) {
    return 0;
  }
}

int32_t zpxGetBlockDimensions(void* block, ZPX_BLOCKDIMENSIONS* dimensions, int32_t windowZoom) {
  try {
    return GeoBlockDimensions(block, dimensions, windowZoom != 0, false);
  } catch (...) {
    return 0;
  }
}

int32_t zpxGetBlockDimensionsEx(void* block, ZPX_BLOCKDIMENSIONS* dimensions, int32_t flags) {
  try {
    return GeoBlockDimensions(block, dimensions, (flags & ZPX_BDIM_WINDOWZOOM) != 0,
                              (flags & ZPX_BDIM_DISPLACED) != 0);
  } catch (...) {
    return 0;
  }
}

int32_t zpxGetConnDimensions(void* connection, ZPX_BLOCKDIMENSIONS* dimensions,
                             int32_t windowZoom) {
  try {
    if (!GeoCoversHeight(dimensions)) return 0;
    TConnection* c = ServiceConnection(connection);
    if (!c) return 0;
    const double zoom = GeoWindowZoom(c->Parent, windowZoom != 0);
    TERect bounds = c->GetBounds();
    if (bounds.Width >= 0 && bounds.Height >= 0)
      bounds = TERect(GeoScaled(zoom, bounds.Left), GeoScaled(zoom, bounds.Top),
                      GeoScaled(zoom, bounds.Width), GeoScaled(zoom, bounds.Height));
    else
      bounds = TERect();
    GeoStoreRect(dimensions, bounds.Left, bounds.Top, bounds);
    return 1;
  } catch (...) {
    return 0;
  }
}

void zpxMoveBlock(void* block, int32_t x, int32_t y) {
  try {
    if (TBlock* b = ServiceBlock(block)) b->SetPos(x, y);
  } catch (...) {
  }
}

void zpxSetBlockOrder(void* block, int32_t mode, void* other) {
  try {
    TBlock* b = ServiceBlock(block);
    if (!b) return;
    std::string otherId;
    if (other) {
      TBlock* o = ServiceBlock(other);
      if (!o || o->Parent != b->Parent) return;
      otherId = o->IdText();
    }
    ServiceWindowHooks()->QueueMainCommand(kMainCommandBlockOrder, mode, b->IdText(), otherId);
  } catch (...) {
  }
}

void zpxSetConnOrder(void* connection, int32_t mode, void* other) {
  try {
    auto* c = dynamic_cast<TPlainConnection*>(ServiceConnection(connection));
    if (!c || !c->Parent) return;
    TConnection* o = nullptr;
    if (other) {
      o = ServiceConnection(other);
      if (!o || o->Parent != c->Parent) return;
    }
    TConnection* anchor = nullptr;
    switch (mode) {
      case 0:
        break;
      case 1:
        anchor = c->Parent->LastConn;
        break;
      case 2:
        if (!o) return;
        anchor = o;
        break;
      case 3:
        if (!o) return;
        anchor = o->Prev;
        break;
      default:
        return;
    }
    if (anchor != c) c->PlaceAfter(anchor);
  } catch (...) {
  }
}

void zpxSetBlockRect(void* block, int32_t left, int32_t top, int32_t width, int32_t height) {
  try {
    TBlock* b = ServiceBlock(block);
    if (!b) return;
    TServiceWindowHooks* hooks = ServiceWindowHooks();
    if (b->GetLookKind() == 2) {
      BlockCallResize(b, TERect(left, top, width, height), 6, b->WidthLocked(),
                      b->HeightLocked());
      b->SetPos(left, top);
    } else if (b->SimpleDisp) {
      b->SetPos(left, top);
      hooks->SetSimpleDispSize(b->SimpleDisp, width, height);
    } else if (b->Picture) {
      int32_t x = left, y = top;
      if (hooks->FitPicture(b->Picture, left, top, width, height, x, y)) {
        b->SetPos(x, y);
        b->BindPictureVariables();
      } else {
        b->SetPos(left, top);
      }
    } else {
      b->SetPos(left, top);
    }
    BlockCallResized(b, true);
    b->PlaceNameLabel();
  } catch (...) {
  }
}

int32_t zpxGetEditorParameters(void* subsystem, ZPX_EDITORPARAMETERS* parameters) {
  try {
    auto* s = static_cast<TMacroBlock*>(ServiceBlock(subsystem, TServiceBlockKind::Subsystem));
    if (!s || !parameters) return 0;
    s->GetEditorParameters(*parameters);
    return 1;
  } catch (...) {
    return 0;
  }
}

int32_t zpxGetEditorWinAndScroll(void* subsystem, int32_t* left, int32_t* top, int32_t* width,
                                 int32_t* height, int32_t* scrollX, int32_t* scrollY) {
  try {
    auto* s = static_cast<TMacroBlock*>(ServiceBlock(subsystem, TServiceBlockKind::Subsystem));
    if (!s) return 0;
    if (s->Window)
      if (TSubsystemWindowHooks* hooks = SubsystemWindowHooks()) hooks->StorePlacement(s->Window);
    if (left) *left = s->WinLeft;
    if (top) *top = s->WinTop;
    if (width) *width = s->WinWidth;
    if (height) *height = s->WinHeight;
    if (scrollX) *scrollX = s->ScrollX;
    if (scrollY) *scrollY = s->ScrollY;
    return 1;
  } catch (...) {
    return 0;
  }
}

int32_t zpxSetEditorWorkspace(void* subsystem, int32_t width, int32_t height) {
  try {
    auto* s = static_cast<TMacroBlock*>(ServiceBlock(subsystem, TServiceBlockKind::Subsystem));
    if (!s) return 0;
    if (width == s->FieldWidth && height == s->FieldHeight) return 1;
    const int32_t oldWidth = s->FieldWidth, oldHeight = s->FieldHeight;
    s->FieldWidth = width;
    s->FieldHeight = height;
    s->NotifyWorkspaceSize(oldWidth, oldHeight);
    if (s->Window) {
      auto* action = new TGeoWinParamsAction(s);
      if (GeoCalcRunning()) {
        SyncActions().Add(action, true);
      } else {
        action->Execute(false);
        delete action;
      }
    }
    return 1;
  } catch (...) {
    return 0;
  }
}

int32_t zpxGetEditorFontA(void* subsystem, int32_t font, ZPX_LOGFONTA* buffer, int32_t size,
                          int32_t* height) {
  try {
    TFontParams params;
    if (!GeoEditorFontParams(subsystem, font, params)) return 0;
    if (buffer) {
      if (size < static_cast<int32_t>(sizeof(ZPX_LOGFONTA))) return 0;
      const QByteArray face = params.Name.toUtf8();
      GeoFillLogFont(*buffer, params, face.constData(), static_cast<size_t>(face.size()));
    }
    if (height) *height = params.Height;
    return 1;
  } catch (...) {
    return 0;
  }
}

int32_t zpxGetEditorFontW(void* subsystem, int32_t font, ZPX_LOGFONTW* buffer, int32_t size,
                          int32_t* height) {
  try {
    TFontParams params;
    if (!GeoEditorFontParams(subsystem, font, params)) return 0;
    if (buffer) {
      if (size < static_cast<int32_t>(sizeof(ZPX_LOGFONTW))) return 0;
      const auto* face = reinterpret_cast<const char16_t*>(params.Name.utf16());
      GeoFillLogFont(*buffer, params, face, static_cast<size_t>(params.Name.size()));
    }
    if (height) *height = params.Height;
    return 1;
  } catch (...) {
    return 0;
  }
}

}  // extern "C"
