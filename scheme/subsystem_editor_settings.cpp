// The settings a subsystem keeps for its editor window: caption, the
// parameter record models read, copying settings between subsystems, the
// print zone, and the operations over all windows of a tree.

#include <QGuiApplication>
#include <QPalette>

#include <algorithm>
#include <cstddef>

#include "interface_texts/general_words.h"
#include "model_api/zpx_service_records.h"
#include "scheme/macro_block.h"
#include "scheme/subsystem_editor_hooks.h"
#include "scheme/subsystem_refresh_hooks.h"
#include "scheme/subsystem_window_hooks.h"
#include "scheme/viewport_set.h"
#include "scheme/workspace_zoom.h"

namespace {

// The kind is asked first: a walk over a large scheme meets mostly plain
// blocks, which a cast would compare type names for.
TMacroBlock* SettingsSubsystemOf(TBlock* block) {
  return block->GetKind() == bkSubsystem ? dynamic_cast<TMacroBlock*>(block) : nullptr;
}

// A stored colour as models get it: system colours (top byte set) resolve
// to the palette's colour, others drop the top byte.
uint32_t EditorColorAsRgb(uint32_t color) {
  if ((color & 0xFF000000u) == 0) return color;
  // Without an application object there is no palette to ask, so one built from white stands in.
  const QPalette palette =
      QGuiApplication::instance() ? QGuiApplication::palette() : QPalette(Qt::white);
  QColor resolved;
  switch (color & 0xFFu) {
    case 5: resolved = palette.color(QPalette::Base); break;         // window
    case 15: resolved = palette.color(QPalette::Button); break;      // button face
    case 8: resolved = palette.color(QPalette::Text); break;         // window text
    // A system index without a case loses its top byte and is returned as a plain colour:
    // 0xFF000010 gives 0x000010.
    default: return color & 0xFFFFFFu;
  }
  const QRgb rgb = resolved.rgb();
  // Red goes into the lowest byte, the reverse of QRgb: red 0x12, green 0x34 and blue 0x56 give
  // 0x563412.
  return uint32_t(qRed(rgb)) | uint32_t(qGreen(rgb)) << 8 | uint32_t(qBlue(rgb)) << 16;
}

// Whether a record of `servSize` bytes reaches the end of the field.
bool EditorRecordCovers(int32_t servSize, size_t offset, size_t size) {
  // The sign is tested before the cast, which would turn -1 into a huge size that covers any
  // field.
  return servSize >= 0 && static_cast<size_t>(servSize) >= offset + size;
}

int32_t Bit(uint32_t flags, uint32_t bit) { return (flags & bit) ? 1 : 0; }

}  // namespace

QString TMacroBlock::GetCaption() {
  // The stored title counts only while DefaultTitle is off; otherwise a nested subsystem shows its
  // block name and the root, which has no parent, a general word.
  if (!DefaultTitle) return QString::fromStdString(Title);
  return Parent ? NameUnicode() : GeneralWord(gwRootSysWindowDefaultName);
}

void TMacroBlock::RefreshBlockData() {
  if (!Window) return;
  const QString caption = GetCaption();
  SubsystemEditorHooks().UpdateRegisteredCaption(Window, caption);
  if (TSubsystemRefreshHooks* hooks = SubsystemRefreshHooks()) hooks->SetCaption(Window, caption);
}

void TMacroBlock::PrepareModelCall() {
  TBlock::PrepareModelCall();
  RefreshBlockData();
}

void TMacroBlock::GetEditorParameters(ZPX_EDITORPARAMETERS& r) {
  // The record's own size decides how much is written. Each group below is filled only if the
  // record reaches the end of the field tested, so that field has to be four bytes wide and the
  // last of its group in the record.
  const int32_t size = r.servSize;
#define ZPX_COVERS(field) EditorRecordCovers(size, offsetof(ZPX_EDITORPARAMETERS, field), 4)
  if (!ZPX_COVERS(CurConfig)) return;
  // Comes before the Win fields are read, so that they give the open window's present placement
  // and not an older one.
  if (Window)
    if (TSubsystemWindowHooks* hooks = SubsystemWindowHooks()) hooks->StorePlacement(Window);
  const uint32_t f = EditorFlags;
  r.GridDx = GridX;
  r.GridDy = GridY;
  r.SnapToGrid = Bit(f, efSnap);
  r.DisplayGrid = Bit(f, efGrid);
  r.GridColor = EditorColorAsRgb(GridColor);
  r.Visible = Window ? 1 : 0;
  r.WinLeft = WinLeft;
  r.WinTop = WinTop;
  r.WinWidth = WinWidth;
  r.WinHeight = WinHeight;
  r.WorkWidth = FieldWidth;
  r.WorkHeight = FieldHeight;
  r.ScrollX = ScrollX;
  r.ScrollY = ScrollY;
  r.Zoom = Zoom;
  r.MainPointColor = EditorColorAsRgb(CrossColor);
  r.ShowBlockNames = Bit(f, efBlockNames);
  r.ShowVarNames = Bit(f, efVarNames);
  r.NumLayers = LayerCount();
  // These values stand when there is no current configuration. If its current layer is missing
  // from Order, the id is still reported but the number stays -1. With Order {7, 3, 5} and current
  // layer 3 the number is 1.
  r.CurLayerNum = -1;
  r.CurLayerId = 0;
  if (TConfig* config = CurrentLayerConfig()) {
    r.CurLayerId = config->CurrentLayer;
    const int32_t n = std::min(LayerCount(), static_cast<int32_t>(config->Order.size()));
    for (int32_t i = 0; i < n; ++i)
      if (config->Order[static_cast<size_t>(i)] == config->CurrentLayer) {
        r.CurLayerNum = i;
        break;
      }
  }
  r.NumConfigs = static_cast<int32_t>(LayerConfigs.size());
  r.CurConfig = CurrentConfig;
  if (ZPX_COVERS(PZHeight)) {
    r.PrintZoneActive = PrintZoneActive() ? 1 : 0;
    r.DisplayPrintZone = Bit(f, efShowPrintZone);
    r.PZLeft = PrintZone.Left;
    r.PZTop = PrintZone.Top;
    r.PZWidth = PrintZone.Width;
    r.PZHeight = PrintZone.Height;
  }
  if (ZPX_COVERS(WinMinimized)) {
    r.WinMaximized = Bit(f, efMaximized);
    TSubsystemRefreshHooks* hooks = SubsystemRefreshHooks();
    // A closed window, or one without refresh hooks, is reported as not minimized.
    r.WinMinimized = Window && hooks && hooks->IsMinimized(Window) ? 1 : 0;
  }
  if (ZPX_COVERS(RefreshDelay)) r.RefreshDelay = RefreshDelay;
  if (ZPX_COVERS(BackgroundColor)) {
    r.BlockNameColor = EditorColorAsRgb(BlockNameColor);
    r.BlockNameDistance = BlockNameSpacing;
    r.BackgroundColor = EditorColorAsRgb(FieldColor);
  }
  if (ZPX_COVERS(Dashboard)) {
    r.DefBackground = Bit(f, efSystemFieldColor);
    // The reactions are added up as bits: mouse and keys without moves give 16 + 4096 = 4112.
    r.WindowReactions = ((f & efModelMouse) ? 16 : 0) | ((f & efModelMoves) ? 32 : 0) |
                        ((f & efModelKeys) ? 4096 : 0);
    const QImage* image = Wallpaper.IsEmpty() ? nullptr : Wallpaper.Image();
    r.Wallpaper = Wallpaper.IsEmpty() ? 0 : 1;
    r.WallpaperTile = Bit(f, efWallpaperTile);
    // A wallpaper can be set and still yield no image; it is then reported as present with size 0
    // by 0.
    r.WallpaperWidth = image ? image->width() : 0;
    r.WallpaperHeight = image ? image->height() : 0;
    r.Dashboard = Bit(f, efDashboard);
  }
#undef ZPX_COVERS
}

void TMacroBlock::CopyEditorSettingsWithoutLayers(TMacroBlock* from) {
  if (!from || from == this) return;
  FieldWidth = from->FieldWidth;
  FieldHeight = from->FieldHeight;
  GridX = from->GridX;
  GridY = from->GridY;
  // The notice switch is this subsystem's state, not a setting.
  EditorFlags = (from->EditorFlags & ~uint32_t(efNotices)) | (EditorFlags & efNotices);
  GridColor = from->GridColor;
  CrossColor = from->CrossColor;
  RefreshDelay = from->RefreshDelay;
  BlockNameSpacing = from->BlockNameSpacing;
  FieldColor = from->FieldColor;
  BlockNameFont = from->BlockNameFont;
  BlockNameColor = from->BlockNameColor;
  VarNameFont = from->VarNameFont;
  SubsystemEditorHooks().CopyPrintLayout(this, from);
}

bool TMacroBlock::PrintZoneActive() const {
  // A zone of zero width or height still counts as active; a negative one does not, and the print
  // sizes then fall back to the whole field.
  return PrintZone.Active && PrintZone.Width >= 0 && PrintZone.Height >= 0;
}

int32_t TMacroBlock::PrintWidth() const { return PrintZoneActive() ? PrintZone.Width : FieldWidth; }

int32_t TMacroBlock::PrintHeight() const {
  return PrintZoneActive() ? PrintZone.Height : FieldHeight;
}

void TMacroBlock::PrintSize(int32_t& width, int32_t& height) const {
  width = PrintWidth();
  height = PrintHeight();
}

void TMacroBlock::SettingsChanged() {
  if (Window) {
    TSubsystemEditorHooks& editor = SubsystemEditorHooks();
    const int32_t largest = MaxZoomPercent(*this);
    editor.FillZoomList(Window, largest);
    // Zoom is a factor while the limit is in percent: a Zoom of 2.5 is 250 and, with a limit of
    // 200, is set to 200. A window refitted this way gets no separate UpdateControls call.
    if (editor.FitZoomToLargest() && Zoom * 100.0 > largest) {
      editor.SetZoom(Window, largest, ScrollX, ScrollY);
    } else if (TSubsystemRefreshHooks* hooks = SubsystemRefreshHooks()) {
      hooks->UpdateControls(Window);
    }
  }
  if (ViewPorts > 0)
    if (TViewportSet* set = ViewportSet()) set->RenderAll(this);
  // Goes down even when this subsystem has no window, since one further down may have its own
  // window or viewports.
  for (TBlock* child = FirstChild; child; child = child->Next)
    if (TMacroBlock* sub = SettingsSubsystemOf(child)) sub->SettingsChanged();
}

// Visits a subsystem before those nested in it. The next sibling is read after the visit returns,
// so `visit` must not remove blocks from the tree; `user` is handed through unchanged.
void TMacroBlock::ForEachWindow(void (*visit)(TMacroBlock*, TSysWinForm*, void*), void* user) {
  if (Window) visit(this, Window, user);
  for (TBlock* child = FirstChild; child; child = child->Next)
    if (TMacroBlock* sub = SettingsSubsystemOf(child)) sub->ForEachWindow(visit, user);
}

void TMacroBlock::UpdateWindowRunButtons() {
  // The lambda captures nothing, which is what lets it convert to the plain function pointer that
  // ForEachWindow takes.
  ForEachWindow(
      [](TMacroBlock*, TSysWinForm* window, void*) {
        SubsystemEditorHooks().UpdateRunButtons(window);
      },
      nullptr);
}

void TMacroBlock::CloseOwnWindow() {
  if (!Window) return;
  if (TSubsystemWindowHooks* hooks = SubsystemWindowHooks()) {
    // The pointer is cleared right after closing, because Window is what the rest of the class
    // tests before using the form. Without hooks nothing was closed, so it stays set.
    hooks->CloseWindow(Window);  // closing frees the form
    Window = nullptr;
  }
}

void TMacroBlock::ShowRootWindowOnly() {
  // Each direct child closes its whole subtree, while this subsystem's own window is left alone,
  // or opened if there was none.
  for (TBlock* child = FirstChild; child; child = child->Next)
    if (TMacroBlock* sub = SettingsSubsystemOf(child)) sub->CloseAllWindows();
  if (!Window) ShowWindow();
}

void TMacroBlock::CloseAllWindows() {
  // Nested windows close before the own one.
  for (TBlock* child = FirstChild; child; child = child->Next)
    if (TMacroBlock* sub = SettingsSubsystemOf(child)) sub->CloseAllWindows();
  CloseOwnWindow();
}
