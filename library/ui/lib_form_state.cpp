// The library window's saved state: the "LibWindow" defaults of the
// settings file, the registered-window data of schemes and window
// configurations, the scheme text's window line, and a second window like
// this one.

#include <QAction>
#include <QSplitter>
#include <QTreeWidget>

#include "foundation/app_ini_file.h"
#include "interface_texts/message_boxes.h"
#include "foundation/ui/owned_windows.h"
#include "foundation/ui/screen_placement.h"
#include "library/lib_window_state.h"
#include "library/ui/lib_form.h"

namespace {

const QString kLibWindowSection = QStringLiteral("LibWindow");
constexpr int32_t kDefaultTreeWidth = 209;

}  // namespace

int32_t TLibForm::TreeWidth() const {
  const QList<int> sizes = Splitter1->sizes();
  if (!TreeView1->isHidden() && !sizes.isEmpty() && sizes.first() > 0) return sizes.first();
  const QVariant kept = property("zpxTreeWidth");
  return kept.isValid() ? kept.toInt() : kDefaultTreeWidth;
}

void TLibForm::SetTreeWidth(int32_t width) {
  setProperty("zpxTreeWidth", width);
  QList<int> sizes = Splitter1->sizes();
  if (sizes.size() < 2) return;
  const int total = sizes[0] + sizes[1];
  sizes[0] = width;
  sizes[1] = std::max(total - width, 1);
  Splitter1->setSizes(sizes);
}

std::string TLibForm::GetConfigKey() const {
  return LibWindowConfigKey(RootIndex, RelPath, GetFolderPath()).toUtf8().toStdString();
}

TLibWindowState TLibForm::CurrentWindowState() const {
  TLibWindowState state;
  state.RootIndex = RootIndex;
  state.RelPath = RelPath;
  // The place the window goes back to when it is maximised or minimised,
  // read as the registered windows' places are.
  const QPoint corner = NormalFrameCorner(this);
  const QRect client = NormalClientRect(this);
  state.Left = corner.x();
  state.Top = corner.y();
  state.Width = client.width();
  state.Height = client.height();
  state.StyleCode = ViewStyleToCode(ViewStyle);
  state.TreeWidth = TreeWidth();
  state.TreeShown = !TreeView1->isHidden();
  return state;
}

bool TLibForm::SaveConfigData(TBaseIO* stream) const {
  return WriteLibWindowState(stream, CurrentWindowState());
}

void TLibForm::ApplyWindowState(const TLibWindowState& state, bool withStyle) {
  SavedBounds = QRect(state.Left, state.Top, state.Width, state.Height);
  FirstActivation = true;
  // The state holds the frame's corner and the inside's size; the window
  // goes wholly on the screen, whatever screen the state was saved on.
  const QMargins frame = NormalFrameMargins(this);
  PlaceWindowOnScreen(this, QRect(state.Left + frame.left(), state.Top + frame.top(), state.Width,
                                  state.Height));
  if (withStyle) SetViewStyle(CodeToViewStyle(state.StyleCode));
  SetTreeWidth(state.TreeWidth);
  if (TreeView1->isHidden() == state.TreeShown) M_TreeClick();
  GoTo(state.RootIndex, state.RelPath, false);
}

bool TLibForm::LoadConfigData(TBaseIO* stream) {
  TLibWindowState state;
  if (!ReadLibWindowState(stream, &state)) return false;
  ApplyWindowState(state, true);
  return true;
}

std::string TLibForm::GetConfigExtra() const {
  return LibWindowConfigWords(CurrentWindowState(), RootIndex != 1);
}

bool TLibForm::ApplyConfigText(const QString& windowKey, const std::string& rest) {
  TLibWindowState state;
  LibWindowFolderOfKey(windowKey, &state.RootIndex, &state.RelPath);
  state.Left = x();
  state.Top = y();
  state.Width = width();
  state.Height = height();
  state.StyleCode = ViewStyleToCode(ViewStyle);
  state.TreeWidth = TreeWidth();
  state.TreeShown = !TreeView1->isHidden();
  // The tree and the style change as their words are read; the bounds,
  // the tree width and the folder wait for the end of the line.
  TLibWindowWordEffects effects;
  effects.Tree = [this](bool shown) {
    if (TreeView1->isHidden() == shown) M_TreeClick();
  };
  effects.Style = [this](int32_t code) { SetViewStyle(CodeToViewStyle(code)); };
  if (!ApplyLibWindowWords(rest, &state, nullptr, effects)) return false;
  ApplyWindowState(state, false);
  return true;
}

void TLibForm::LoadDefaultSettings() {
  TAppIniFile ini;
  if (!ini.Open(false)) return;
  const int32_t w = ini.ReadInteger(kLibWindowSection, QStringLiteral("Width"), width());
  const int32_t h = ini.ReadInteger(kLibWindowSection, QStringLiteral("Height"), height());
  const bool tree = ini.ReadBool(kLibWindowSection, QStringLiteral("Tree"), true);
  const int32_t treeWidth = ini.ReadInteger(kLibWindowSection, QStringLiteral("TreeWidth"), kDefaultTreeWidth);
  const int32_t style = CodeToViewStyle(ini.ReadInteger(kLibWindowSection, QStringLiteral("ViewStyle"), 0));
  ini.Close(false);
  resize(w, h);
  SetTreeWidth(treeWidth);
  if (!tree && !TreeView1->isHidden()) M_TreeClick();
  ListStyle = style;
  SetViewStyle(style);
}

void TLibForm::M_SaveDefaultClick() {
  if (!isActiveWindow()) activateWindow();
  if (MessageBoxByKey("Library_SaveDefault",
                      u"Сохранить параметры этого окна библиотеки для использования по умолчанию?", nullptr,
                      4 | 32) != 6)
    return;
  TAppIniFile ini;
  if (!ini.Open(true)) return;
  ini.WriteInteger(kLibWindowSection, QStringLiteral("Width"), width());
  ini.WriteInteger(kLibWindowSection, QStringLiteral("Height"), height());
  ini.WriteBool(kLibWindowSection, QStringLiteral("Tree"), !TreeView1->isHidden());
  ini.WriteInteger(kLibWindowSection, QStringLiteral("TreeWidth"), TreeWidth());
  ini.WriteInteger(kLibWindowSection, QStringLiteral("ViewStyle"),
                   ViewStyleToCode(IsReportView() ? ListStyle : ViewStyle));
  ini.Close(true);
}

TLibForm* TLibForm::TB_NewWinClick() {
  auto* window = new TLibForm(parentWidget());
  // A window of its own beside this one, not a child inside its owner, and
  // kept over the window this one is kept over.
  window->setWindowFlag(Qt::Window, true);
  KeepOverOwner(window, OwnerOf(this));
  window->setAttribute(Qt::WA_DeleteOnClose, true);
  window->setAttribute(Qt::WA_QuitOnClose, false);
  // A step down and to the right of this one, on the screen.
  constexpr int32_t kCascadeStep = 30;
  PlaceWindowOnScreen(window, geometry().translated(kCascadeStep, kCascadeStep));
  window->SavedBounds.setSize(size());
  window->SetTreeWidth(TreeWidth());
  window->ListStyle = IsReportView() ? ListStyle : ViewStyle;
  window->SetViewStyle(window->ListStyle);
  window->GoTo(RootIndex, RelPath, false);
  if (TreeView1->isHidden()) window->Action("M_Tree")->trigger();
  window->show();
  if (!window->isVisible()) {
    window->close();
    return nullptr;
  }
  return window;
}
