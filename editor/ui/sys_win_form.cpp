#include "editor/ui/sys_win_form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScreen>
#include <QPainter>
#include <QScrollBar>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "editor/scheme_window_host.h"
#include "editor/sys_win_texts.h"
#include "editor/ui/control_bar.h"
#include "editor/ui/scheme_paint_report.h"
#include "editor/ui/sys_win_input.h"
#include "execution/engine_host.h"
#include "foundation/debug_log.h"
#include "foundation/geometry_helpers.h"
#include "foundation/shell_services.h"
#include "foundation/ui/menu_group_index.h"
#include "foundation/text_helpers.h"
#include "platform/native_file_names.h"
#include "foundation/text_keywords.h"
#include "foundation/ui/command_icons.h"
#include "foundation/ui/form_fonts.h"
#include "foundation/ui/screen_placement.h"
#include "foundation/ui/typed_combo_text.h"
#include "platform/ui/form_conventions.h"
#include "interface_texts/message_boxes.h"
#include "scheme/macro_block.h"
#include "scheme/scheme_lock_hook.h"
#include "scheme/scheme_object_listeners.h"
#include "scheme/workspace_zoom.h"

namespace {

// The scheme lock site of closing a window during the calculation.
constexpr int32_t kSiteCloseWindow = 80;


// Mouse buttons as the window's handlers take them.
constexpr int32_t kButtonLeft = 0;

QToolBar* MakeSysWinToolBar(QWidget* parent, const char* name) {
  auto* bar = new QToolBar(parent);
  bar->setObjectName(QString::fromLatin1(name));
  bar->setMovable(false);
  return bar;
}

QToolButton* AddSysWinToolButton(QToolBar* bar, const char* name, const QString& hint,
                                 bool checkable) {
  auto* button = new QToolButton(bar);
  button->setObjectName(QString::fromLatin1(name));
  button->setToolTip(hint);
  button->setText(hint);
  button->setCheckable(checkable);
  bar->addWidget(button);
  return button;
}

// Windows whose close was accepted and that are deleted when the event
// loop next runs: their subsystem may go before that (a model closes the
// window, then the scheme is unloaded), and they let go of it then. So does
// every other window of a subsystem that goes but that is not the window
// the subsystem frees itself (a window left over from an earlier one).
class TClosedSysWinForms : public TSchemeObjectListener {
 public:
  void SubsystemDestroying(TMacroBlock* subsystem) override {
    for (TSysWinForm* form : std::vector<TSysWinForm*>(Forms))
      if (form->State().System == subsystem) form->DetachSystem();
    for (TSysWinForm* form : std::vector<TSysWinForm*>(All))
      if (form->State().System == subsystem && subsystem->Window != form) form->DetachSystem();
  }
  std::vector<TSysWinForm*> Forms;
  std::vector<TSysWinForm*> All;
};

TClosedSysWinForms& ClosedSysWinForms() {
  static TClosedSysWinForms* forms = [] {
    auto* f = new TClosedSysWinForms;
    AddSchemeObjectListener(f);
    return f;
  }();
  return *forms;
}

}  // namespace

// ------------------------------------------------------------ paint box

TSchemePaintBox::TSchemePaintBox() : QWidget() {
  setObjectName(QStringLiteral("PaintBox1"));
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(true);
}

// ------------------------------------------------------------ scroll box

TSchemeScrollBox::TSchemeScrollBox(TSysWinForm* form) : QAbstractScrollArea(form), form_(form) {
  setObjectName(QStringLiteral("ScrollBox1"));
  setFrameShape(QFrame::NoFrame);
  horizontalScrollBar()->setSingleStep(8);
  verticalScrollBar()->setSingleStep(8);
}

void TSchemeScrollBox::scrollContentsBy(int, int) { form_->ScrollBoxScrolled(); }

void TSchemeScrollBox::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  form_->ClientResized();
}

void TSchemeScrollBox::paintEvent(QPaintEvent* event) {
  form_->PaintBox1Paint();
  QPainter painter(viewport());
  const QImage& screen = form_->View().Screen;
  if (!screen.isNull()) painter.drawImage(event->rect(), screen, event->rect());
  ReportSchemePaint(viewport(), form_->View());
}

void TSchemeScrollBox::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::RightButton) {
    rightHeld_ = true;
    menuOnRelease_ = false;
  }
  const QPoint p = SysWinPaintBoxPoint(form_->View(), event->position());
  const int32_t doubleClick = event->type() == QEvent::MouseButtonDblClick ? kSysWinShiftDouble : 0;
  form_->PaintBox1MouseDown(SysWinButtonOf(event->button()),
                            SysWinShiftOf(event->modifiers(), event->buttons()) | doubleClick,
                            p.x(), p.y());
}

// ------------------------------------------------------------ the form

TSysWinForm::TSysWinForm(QWidget* owner, bool& ok, TMacroBlock* system)
    : QMainWindow(owner), view_(this) {
  ClosedSysWinForms().All.push_back(this);
  ok = false;
  setObjectName(QStringLiteral("SysWinForm"));
  setFont(FormFont());
  TranslateSysWinTexts();
  CreateComponents();
  CreateEditingActions();
  LinkRunAndPanelCommands();
  TranslateWindow();
  // As every form: the settings' window-font replacement.
  ApplyFormFonts(this, false);
  StorePlacementOnDetach = true;
  Editable = true;
  if (system && system->Window) return;
  CaptionText = system ? system->GetCaption().toStdString() : std::string();
  WindowKind = kSchemeWindow;
  System = system;
  view_.System = system;
  view_.HasDynamicLook = true;
  moveTool_.SetNewDragMode(SchemeWindowHost().NewDrag());
  view_.BufferZoom = -1.0;
  PlacementPending = true;
  OutlineOff = true;
  if (system) {
    system->DeselectAll();
    system->Window = this;
    setWindowTitle(TitleWithSchemeFile(system->GetCaption()));
    view_.NoScrollBars = (system->EditorFlags & efNoScroll) != 0;
    FillZoomList();
    ShowZoomInBox(PercentText(system->Zoom * 100.0));
    LayoutToolBars(true, false);
  } else {
    CB_Zoom->clear();
  }
  SchemeWindowHost().RegisterSubWindow(this, system, CaptionText);
  UpdateEditable();
  UpdateScrollRanges();
  // The filter panel as the subsystem keeps it: shown, its width and its
  // filters; and the frames of the block panels that are to be shown.
  if (system) {
    filterPanel_.ShowFilterPanel((system->EditorFlags & efFilterPanel) != 0);
    helperFrames_.ShowVisibleHelperFrames();
  }
  StartRefreshTimer();
  ok = true;
}

TSysWinForm::~TSysWinForm() {
  // The children outlive this part of the window while the widget base
  // hides and destroys them, and hiding moves the focus: a signal they send
  // then (the zoom box losing its focus) must not reach the form's slots.
  for (QObject* child : findChildren<QObject*>()) QObject::disconnect(child, nullptr, this, nullptr);
  FormDestroy();
}

void TSysWinForm::CreateComponents() {
  auto* client = new QWidget(this);
  Panel1 = new QWidget(client);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  ControlBar1 = new TControlBar(Panel1);
  ToolBar1 = MakeSysWinToolBar(ControlBar1, "ToolBar1");
  ToolBar2 = MakeSysWinToolBar(ControlBar1, "ToolBar2");
  ToolBar3 = MakeSysWinToolBar(ControlBar1, "ToolBar3");
  ToolBar4 = MakeSysWinToolBar(ControlBar1, "ToolBar4");
  ToolBar5 = MakeSysWinToolBar(ControlBar1, "ToolBar5");
  TB_MainWindow = AddSysWinToolButton(ToolBar1, "TB_MainWindow", QStringLiteral("Главное окно"), false);
  TB_Edit = AddSysWinToolButton(ToolBar1, "TB_Edit", QStringLiteral("Редактирование"), true);
  TB_Calc = AddSysWinToolButton(ToolBar1, "TB_Calc", QStringLiteral("Расчет"), true);
  TB_StartStop = AddSysWinToolButton(ToolBar1, "TB_StartStop", QStringLiteral("Пуск"), false);
  TB_Reset = AddSysWinToolButton(ToolBar1, "TB_Reset", QStringLiteral("Сброс"), false);
  PrintToolButton =
      AddSysWinToolButton(ToolBar2, "PrintToolButton", QStringLiteral("Печать"), false);
  ZoneToolButton =
      AddSysWinToolButton(ToolBar2, "ZoneToolButton", QStringLiteral("Зона печати"), false);
  TB_LayerEditor =
      AddSysWinToolButton(ToolBar3, "TB_LayerEditor", QStringLiteral("Редактор слоев (F11)"), false);
  connect(TB_LayerEditor, &QToolButton::clicked, this, [] {
    if (SchemeWindowHost().EnableLayerEdit()) SchemeWindowHost().ShowLayerEditor();
  });
  CB_Config = new QComboBox(ToolBar3);
  CB_Config->setObjectName(QStringLiteral("CB_Config"));
  CB_Config->setToolTip(QStringLiteral("Текущая конфигурация"));
  // Both boxes grow with their names: a box sized before its first filling
  // would cut "Основная".
  CB_Config->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  ToolBar3->addWidget(CB_Config);
  CB_Layer = new QComboBox(ToolBar3);
  CB_Layer->setObjectName(QStringLiteral("CB_Layer"));
  CB_Layer->setToolTip(QStringLiteral("Текущий слой"));
  CB_Layer->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  ToolBar3->addWidget(CB_Layer);
  CB_Zoom = new QComboBox(ToolBar4);
  CB_Zoom->setObjectName(QStringLiteral("CB_Zoom"));
  KeepTypedComboText(CB_Zoom);
  CB_Zoom->setToolTip(QStringLiteral("Масштаб"));
  ToolBar4->addWidget(CB_Zoom);
  TB_Zoom = AddSysWinToolButton(ToolBar4, "TB_Zoom", QStringLiteral("Увеличить масштаб"), true);
  ScrollToolButton = AddSysWinToolButton(ToolBar4, "ScrollToolButton",
                                         QStringLiteral("Прокрутка рабочего поля"), true);
  TB_BlockNames =
      AddSysWinToolButton(ToolBar5, "TB_BlockNames", QStringLiteral("Имена блоков"), true);
  TB_VarNames =
      AddSysWinToolButton(ToolBar5, "TB_VarNames", QStringLiteral("Имена переменных"), true);
  TB_ShowGrid =
      AddSysWinToolButton(ToolBar5, "TB_ShowGrid", QStringLiteral("Показывать сетку"), true);
  TB_SnapToGrid =
      AddSysWinToolButton(ToolBar5, "TB_SnapToGrid", QStringLiteral("Привязывать к сетке"), true);
  StatusBar1 = new QStatusBar(this);
  StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
  setStatusBar(StatusBar1);
  ScrollBox1 = new TSchemeScrollBox(this);
  PaintBox1 = new TSchemePaintBox();
  ScrollBox1->setViewport(PaintBox1);
  // The window's keys are read on the scheme: the focus the window takes
  // after a command (an insertion, a zoom, a layer chosen) goes there.
  setFocusProxy(ScrollBox1);
  FilterPanel = new QWidget(client);
  FilterPanel->setObjectName(QStringLiteral("FilterPanel"));
  FilterPanel->setMinimumWidth(170);
  FilterPanel->hide();
  auto* rows = new QVBoxLayout(client);
  rows->setContentsMargins(0, 0, 0, 0);
  rows->setSpacing(0);
  rows->addWidget(Panel1);
  auto* columns = new QHBoxLayout();
  columns->setContentsMargins(0, 0, 0, 0);
  columns->setSpacing(0);
  columns->addWidget(ScrollBox1, 1);
  columns->addWidget(FilterPanel);
  rows->addLayout(columns, 1);
  setCentralWidget(client);
  // Built with the form, so that the window's translation reaches its texts.
  filterPanel_.BuildFilterPanel();
  // The window's menus, merged into the main window's menu bar while the
  // window is active (their items come with the window's controls).
  M_EditSubMenu = menuBar()->addMenu(QStringLiteral("&Редактирование"));
  M_EditSubMenu->setToolTipsVisible(true);
  M_EditSubMenu->setObjectName(QStringLiteral("M_EditSubMenu"));
  M_SysSubMenu = menuBar()->addMenu(QStringLiteral("&Подсистема"));
  M_SysSubMenu->setObjectName(QStringLiteral("M_SysSubMenu"));
  // Between the main menu's "Расчет" (group 0) and "Сервис" (group 8) in
  // the main menu's pop-up copy.
  SetMenuGroupIndex(M_EditSubMenu->menuAction(), 1);
  SetMenuGroupIndex(M_SysSubMenu->menuAction(), 2);
  CreateMenus();
  CreateViewportControls();
  ApplyCommandIcons(this);
  view_.SetClientSize(PaintBox1->width(), PaintBox1->height());
}

QString TSysWinForm::TitleWithSchemeFile(const QString& caption) {
  const QString file =
      SchemeFilePath.NoFile ? QString() : QFileInfo(SchemeFilePath.FileName.GetUnicode()).fileName();
  return file.isEmpty() ? caption : caption + QStringLiteral(" - ") + ShownFileNameText(file);
}

void TSysWinForm::ActiveWindowChanged(TSysWinForm* active) {
  const bool own = active == this;
  M_Del->setShortcut(own ? QKeySequence(Qt::Key_Delete) : QKeySequence());
  // Each window carries its two menus in its own menu bar, not in the main
  // window's: a window in the background keeps them, so that its bar is
  // never empty when the user turns to it. Only the Delete key is the
  // active window's alone.
  const bool editVisible = !EngineHost()->CalcMode();
  M_EditSubMenu->menuAction()->setVisible(editVisible);
  M_EditSubMenu->setEnabled(editVisible);
  M_SysSubMenu->menuAction()->setVisible(true);
  M_SysSubMenu->setEnabled(true);
}

std::string TSysWinForm::GetConfigKey() {
  if (System) return System->FullName();
  return objectName().toStdString();
}

std::string TSysWinForm::GetConfigExtra(const std::string& key) {
  return "window " + TextKeywordString("system", key);
}

// ------------------------------------------------------------ placement

bool TSysWinForm::WorkspaceTooLarge() const {
  return System && ZoomTooLarge(*System, System->Zoom);
}

int32_t TSysWinForm::ScrollPosX() const { return view_.ScrollX; }
int32_t TSysWinForm::ScrollPosY() const { return view_.ScrollY; }

void TSysWinForm::UpdateScrollRanges() {
  if (!System) return;
  const bool wasUpdating = ScrollUpdating;
  ScrollUpdating = true;
  // The large-zoom viewport always shows its bars (and the corner panel);
  // the normal one as the workspace needs them; switched off, none.
  const Qt::ScrollBarPolicy policy = view_.NoScrollBars ? Qt::ScrollBarAlwaysOff
                                     : view_.LargeZoom  ? Qt::ScrollBarAlwaysOn
                                                        : Qt::ScrollBarAsNeeded;
  ScrollBox1->setHorizontalScrollBarPolicy(policy);
  ScrollBox1->setVerticalScrollBarPolicy(policy);
  QScrollBar* h = ScrollBox1->horizontalScrollBar();
  QScrollBar* v = ScrollBox1->verticalScrollBar();
  if (view_.LargeZoom) {
    viewport_.UpdateLargeZoomBars(-1.0);
  } else {
    const int32_t workW = TruncateToInt32(double(System->FieldWidth) * System->Zoom);
    const int32_t workH = TruncateToInt32(double(System->FieldHeight) * System->Zoom);
    ScrollMaxX = std::max(0, workW - view_.ClientWidth);
    ScrollMaxY = std::max(0, workH - view_.ClientHeight);
    h->setRange(0, ScrollMaxX);
    v->setRange(0, ScrollMaxY);
    h->setPageStep(std::max(1, view_.ClientWidth));
    v->setPageStep(std::max(1, view_.ClientHeight));
  }
  ScrollUpdating = wasUpdating;
}

void TSysWinForm::SetScrollPos(int32_t x, int32_t y) {
  ScrollUpdating = true;
  if (!view_.NoScrollBars && !view_.LargeZoom) {
    x = std::clamp(x, 0, ScrollMaxX);
    y = std::clamp(y, 0, ScrollMaxY);
  }
  ScrollBox1->horizontalScrollBar()->setValue(x);
  ScrollBox1->verticalScrollBar()->setValue(y);
  ScrollUpdating = false;
  view_.ScrollTo(x, y);
  // The block panels scroll with the work area.
  helperFrames_.PlaceAllHelperFrames();
  FormPaint();
}

void TSysWinForm::ScrollBoxScrolled() {
  if (ScrollUpdating) return;
  view_.ScrollTo(ScrollBox1->horizontalScrollBar()->value(),
                 ScrollBox1->verticalScrollBar()->value());
  helperFrames_.PlaceAllHelperFrames();
  FormPaint();
}

void TSysWinForm::ClientResized() {
  view_.SetClientSize(PaintBox1->width(), PaintBox1->height());
  UpdateScrollRanges();
  FormPaint();
}

void TSysWinForm::RestorePlacement() {
  if (!System) return;
  const QRect stored(System->WinLeft, System->WinTop, System->WinWidth, System->WinHeight);
  // On this screen, whatever screen the scheme was saved on; every scheme
  // window (a subsystem's too) then beside the main window, not over its
  // menu and its run buttons.
  const auto fitted = [this](QRect placement) {
    placement = FitWindowInArea(placement, WindowFrameMargins(this),
                                AvailableScreenArea(placement), minimumSize());
    KeepMainWindowUncovered(placement);
    return placement;
  };
  QRect placement = fitted(stored);
  // A subsystem's window does not open over its parent's, corner on corner
  // (as every new subsystem's would: all start with the same bounds), where
  // it would hide the parent's title bar and left edge: it steps down and
  // to the right of it, or up and to the left where the screen ends.
  constexpr int32_t cascadeStep = 30;
  const TSysWinForm* parent = System->Parent ? System->Parent->Window : nullptr;
  if (parent && parent != this && parent->isVisible()) {
    const QPoint corner = parent->geometry().topLeft();
    const auto overParent = [&corner](const QRect& r) {
      return std::abs(r.left() - corner.x()) < cascadeStep &&
             std::abs(r.top() - corner.y()) < cascadeStep;
    };
    if (overParent(placement)) {
      placement = fitted(stored.translated(corner - stored.topLeft() + QPoint(cascadeStep, cascadeStep)));
      if (overParent(placement))
        placement = fitted(stored.translated(corner - stored.topLeft() - QPoint(cascadeStep, cascadeStep)));
    }
  }
  setGeometry(placement);
  const int32_t x = TruncateToInt32(double(System->ScrollX) * System->Zoom);
  const int32_t y = TruncateToInt32(double(System->ScrollY) * System->Zoom);
  if (WorkspaceTooLarge() || view_.NoScrollBars) viewport_.SetLargeZoom(true, -1.0);
  UpdateScrollRanges();
  SetScrollPos(x, y);
  if (System->EditorFlags & efMaximized) showMaximized();
}

void TSysWinForm::KeepMainWindowUncovered(QRect& placement) const {
  placement = PlaceClearOf(placement, WindowFrameMargins(this), SchemeWindowHost().MainWindowFrame(),
                           AvailableScreenArea(placement), minimumHeight());
}

void TSysWinForm::StorePlacement() {
  if (!System) return;
  // A maximised or minimised window keeps the place it goes back to, where
  // the user last had it.
  const QRect r = NormalClientRect(this);
  System->WinLeft = r.left();
  System->WinTop = r.top();
  System->WinWidth = r.width();
  System->WinHeight = r.height();
  if (isMaximized()) {
    System->EditorFlags |= efMaximized;
  } else {
    System->EditorFlags &= ~uint32_t(efMaximized);
  }
  // A bar wrapped into a lower row for a narrow window keeps its own place.
  for (const auto& [bar, pos] : ToolBarPositions()) {
    const QPoint home = ControlBar1->HomePos(bar);
    pos[0] = home.x();
    pos[1] = home.y();
  }
  const double zoom = System->Zoom;
  const double sx = double(view_.ScrollX) / zoom, sy = double(view_.ScrollY) / zoom;
  if (zoom == 0.0 || !std::isfinite(sx) || !std::isfinite(sy)) {
    System->ScrollX = 0;
    System->ScrollY = 0;
  } else {
    System->ScrollX = TruncateToInt32(sx);
    System->ScrollY = TruncateToInt32(sy);
  }
}

std::array<std::pair<QToolBar*, int32_t*>, 5> TSysWinForm::ToolBarPositions() const {
  // The order the bars are placed in when their stored places are restored.
  return {{{ToolBar2, System->PrintBarPos},
           {ToolBar3, System->LayerBarPos},
           {ToolBar4, System->ZoomBarPos},
           {ToolBar5, System->DisplayBarPos},
           {ToolBar1, System->CalcBarPos}}};
}

void TSysWinForm::DetachSystem() {
  if (!System) return;
  StopRefreshTimer();
  helperFrames_.FreeHelperFrames();
  if (StorePlacementOnDetach) StorePlacement();
  // A window closed and deleted later must not take a newer window of its
  // subsystem along.
  if (System->Window == this) System->Window = nullptr;
  System = nullptr;
  view_.System = nullptr;
  view_.Index().Clear();
}

void TSysWinForm::LayoutToolBars(bool restorePositions, bool relayout) {
  if (!System) return;
  const uint32_t flags = System->EditorFlags;
  ToolBar1->setVisible(flags & efCalcBar);
  ToolBar2->setVisible(flags & efPrintBar);
  ToolBar3->setVisible(flags & efLayerBar);
  ToolBar4->setVisible(flags & efZoomBar);
  ToolBar5->setVisible(flags & efDisplayBar);
  StatusBar1->setVisible(flags & efStatusBar);
  if (restorePositions) {
    for (const auto& [bar, pos] : ToolBarPositions()) {
      if (pos[0] >= 0 && pos[1] >= 0) {
        ControlBar1->PlaceBar(bar, pos[0], pos[1]);
      } else {
        ControlBar1->AppendBar(bar);
      }
    }
  }
  // Packing the bars into their rows comes with the window's bar commands.
  Q_UNUSED(relayout);
  // Bars beyond the window's edge wrap into the rows below (the panel has
  // its width once the window is shown), but not for the width the window
  // was shown with, which the display may report after the placement
  // widened it: wrapped for that moment, they would stay wrapped.
  if (isVisible() && width() != UnplacedWidth) ControlBar1->WrapBars(width());
  ControlBar1->FitHeight();
  Panel1->setFixedHeight(ControlBar1->height());
  // By the bars' own state: a hidden panel hides them from the window too.
  Panel1->setVisible(!ToolBar1->isHidden() || !ToolBar2->isHidden() || !ToolBar3->isHidden() ||
                     !ToolBar4->isHidden() || !ToolBar5->isHidden());
}

void TSysWinForm::UpdateEditable() {
  Editable = SchemeWindowHost().EnableEdit() && System && System->CanEdit(nullptr);
}

TSysWinTool* TSysWinForm::ToolOf(int32_t mode) {
  switch (mode) {
    case kSysWinModeIdle:
      return &selectTool_;
    case kSysWinModeResize:
    case kSysWinModePrintZoneEdge:
      return &resizeTool_;
    case kSysWinModeScroll:
    case kSysWinModeScrollDrag:
      return &scrollTool_;
    case kSysWinModeZoom:
    case kSysWinModeZoomBand:
      return &zoomTool_;
    case kSysWinModeBand:
    case kSysWinModePrintZoneWait:
    case kSysWinModePrintZoneDrag:
      return &bandTool_;
    case kSysWinModeMove:
      return &moveTool_;
    case kSysWinModeGrabbed:
      return &connEditTool_;
    case kSysWinModeVarMenu:
      return &connEndMenu_;
    case kSysWinModeRubberLine:
    case kSysWinModeConnDraw:
    case kSysWinModeBusStart:
      return &connDrawTool_;
    default:
      return nullptr;
  }
}

void TSysWinForm::SetMouseMode(int32_t mode, bool update) {
  if (MouseMode == kSysWinModeVarMenu) return;
  const bool stdCursors = SchemeWindowHost().StdCursorsOnly();
  switch (mode) {
    case kSysWinModeZoom:
    case kSysWinModeZoomBand:
      PaintBox1->setCursor(stdCursors ? Qt::ArrowCursor : Qt::CrossCursor);
      break;
    case kSysWinModeBand: case kSysWinModeMove: case kSysWinModeGrabbed: case kSysWinModeTransient:
    case kSysWinModeVarMenu:
      PaintBox1->setCursor(Qt::ArrowCursor);
      break;
    case kSysWinModeRubberLine: case kSysWinModeConnDraw:
      PaintBox1->setCursor(stdCursors ? Qt::ArrowCursor : Qt::PointingHandCursor);
      break;
    case kSysWinModeBusStart:
      connDrawTool_.UpdateBusStartCursor();
      break;
    case kSysWinModeResize: case kSysWinModePrintZoneEdge:
      break;
    case kSysWinModePrintZoneWait: case kSysWinModePrintZoneDrag:
      PaintBox1->setCursor(stdCursors ? Qt::ArrowCursor : Qt::CrossCursor);
      break;
    case kSysWinModeScroll: case kSysWinModeScrollDrag:
      // The buffer is sized for a drag to come, not again when one ends.
      if (mode == kSysWinModeScroll && MouseMode != kSysWinModeScrollDrag)
        scrollTool_.BeginScrollDrag();
      PaintBox1->setCursor(Qt::SizeAllCursor);
      break;
    default:
      mode = kSysWinModeIdle;
      view_.BackBitmap = QImage();
      view_.BackBitmapValid = false;
      PaintBox1->setCursor(Qt::ArrowCursor);
      break;
  }
  const bool drawingBefore = MouseMode == kSysWinModeRubberLine || MouseMode == kSysWinModeConnDraw;
  MouseMode = mode;
  if (drawingBefore != (mode == kSysWinModeRubberLine || mode == kSysWinModeConnDraw))
    UpdateStatusBar();
  if (update) UpdateControls(false);
}

// ------------------------------------------------------------ drawing

void TSysWinForm::FormPaint() { PaintBox1->update(); }

void TSysWinForm::PaintNormal() {
  // Above debug level 10 the paint is logged, before and after.
  const bool logged = LogLevel.load() > 10;
  const QString name =
      logged && System ? QString::fromStdString(System->GetFullName()) : QString();
  if (logged) DebugLogWriteStr(QStringLiteral("Normal refresh %1...").arg(name), true);
  // From the paint event: the picture is shown by the event itself.
  view_.Refresh(false);
  if (logged) DebugLogWriteStr(QStringLiteral("Normal refresh %1 complete").arg(name), true);
}

void TSysWinForm::Refresh(bool full) {
  view_.Refresh(full);
  FormPaint();
}

void TSysWinForm::Repaint(const TPaintBuffer& buffer, bool toScreen, QImage* target) {
  view_.Repaint(buffer, toScreen, target);
  if (toScreen) FormPaint();
}

void TSysWinForm::ObjectsChanged() {
  view_.ObjectsChanged();
  InvalidatePicture();
}

void TSysWinForm::InvalidatePicture() {
  view_.LastClientWidth = -1;
  FormPaint();
}

void TSysWinForm::PaintBox1Paint() {
  if (SchemeWindowHost().MainWindowClosing()) return;
  // The picture is kept up to date by the refreshes; a paint event with a
  // picture of another size or place (first show) draws it first.
  if (view_.LastClientWidth == view_.ClientWidth && view_.LastClientHeight == view_.ClientHeight &&
      view_.LastScrollX == view_.ScrollX && view_.LastScrollY == view_.ScrollY)
    return;
  try {
    PaintNormal();
  } catch (...) {
    ShowMessageBoxUStr(QStringLiteral("EX: Paint"), nullptr, 16);
  }
}

// ------------------------------------------------------------ events

bool TSysWinForm::event(QEvent* event) {
  if (DispatchWindowMessage(event)) return true;
  // A window shown or activated with no control of its own focused gives
  // the focus to the scheme, not to the first box of its tool bars.
  if ((event->type() == QEvent::Show || event->type() == QEvent::WindowActivate) &&
      !focusWidget() && ScrollBox1)
    ScrollBox1->setFocus(Qt::ActiveWindowFocusReason);
  if (event->type() == QEvent::WindowActivate) FormActivate();
  if (event->type() == QEvent::Show) FormShow();
  return QMainWindow::event(event);
}

void TSysWinForm::FormActivate() {
  if (PlacementPending) {
    if (System) {
      const int32_t unplaced = width();
      RestorePlacement();
      if (width() != unplaced) UnplacedWidth = unplaced;
    }
    PlacementPending = false;
  }
  // The windows of the scheme learn which of them is active: its menus and
  // its Delete key are the ones that count.
  if (System) {
    TMacroBlock* top = System;
    while (top->Parent) top = top->Parent;
    top->ForEachWindow(
        [](TMacroBlock*, TSysWinForm* window, void* active) {
          window->ActiveWindowChanged(static_cast<TSysWinForm*>(active));
        },
        this);
  }
  UpdateControls(false);
}

void TSysWinForm::FormShow() {
  if (System) System->SendWindowOperation(0);
}

bool TSysWinForm::FormCloseQuery() {
  TSchemeWindowHost& host = SchemeWindowHost();
  if (!System || host.ClosedByController(this)) return true;
  if (!System->Parent && host.MainWindowHidden()) {
    if (host.RemoteControlled() && System->ViewPorts != 0) return true;
    if (host.RemoteControlled() && host.RemoteMinimizeOnClose() > 0) {
      host.MinimizeApplication();
      return false;
    }
  } else if (!host.LastWindowEndsProgram(this)) {
    return true;
  }
  // The program ends with this window: the questions about the scheme come
  // while the window is still there, and it goes with the scheme when the
  // answers let the program end.
  host.EndProgramFromWindow();
  return false;
}

void TSysWinForm::closeEvent(QCloseEvent* event) {
  if (!FormCloseQuery()) {
    event->ignore();
    return;
  }
  // A closed scheme window is destroyed.
  setAttribute(Qt::WA_DeleteOnClose);
  std::vector<TSysWinForm*>& closed = ClosedSysWinForms().Forms;
  if (std::find(closed.begin(), closed.end(), this) == closed.end()) closed.push_back(this);
  event->accept();
}

void TSysWinForm::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  FormResize();
}

void TSysWinForm::FormResize() {
  const int32_t screenWidth = screen() ? screen()->size().width() : 0;
  ControlBar1->setFixedWidth(std::max(int32_t(Panel1->width() * 1.5), screenWidth));
  if (MouseMode == kSysWinModeScroll) scrollTool_.BeginScrollDrag();
  UpdateControls(false);
}

void TSysWinForm::FormDestroy() {
  if (destroyed_) return;
  destroyed_ = true;
  std::vector<TSysWinForm*>& closed = ClosedSysWinForms().Forms;
  closed.erase(std::remove(closed.begin(), closed.end(), this), closed.end());
  std::vector<TSysWinForm*>& all = ClosedSysWinForms().All;
  all.erase(std::remove(all.begin(), all.end(), this), all.end());
  const bool running = EngineHost()->CalcIsRunning();
  TSchemeLockHook* lock = running ? SchemeLockHook() : nullptr;
  if (lock) lock->Acquire(kSiteCloseWindow);
  try {
    if (System) System->SendWindowOperation(1);
    view_.BackBitmap = QImage();
    if (System) System->DeselectAll();
    DetachSystem();
    SchemeWindowHost().UnregisterSubWindow(this);
  } catch (...) {
    if (lock) lock->Release();
    throw;
  }
  if (lock) lock->Release();
}

void TSysWinForm::ForgetBlock(TBlock* block) {
  for (TBlock** field : {&AnchorBlock, &DragBlock, &HitBlock, &TargetBlock, &MenuBlock})
    if (*field == block) *field = nullptr;
  if (CalcMouseState.Capture == block) CalcMouseState.ClearCapture();
  for (TSysMenuBlockItem* item : BlockMenuItems)
    if (item->OwnerBlock == block) {
      modelItems_.ForgetBlockMenuItems();
      break;
    }
  // The rectangles of the last paint may name it.
  View().RectCache.Clear();
}

void TSysWinForm::ForgetConnection(TConnection* connection) {
  if (HitConnection == connection) HitConnection = nullptr;
  if (TargetBus == connection) TargetBus = nullptr;
}

void TSysWinForm::PaintBox1MouseDown(int32_t button, int32_t shift, int32_t x, int32_t y) {
  try {
    MouseDownCore(button, shift, x, y);
  } catch (...) {
    ShowMessageBoxUStr(QStringLiteral("EX: MouseDown"), nullptr, 16);
  }
}

void TSysWinForm::MouseDownCore(int32_t button, int32_t shift, int32_t x, int32_t y) {
  NamedHitPending = false;
  if (view_.LargeZoom) {
    x += view_.ScrollX;
    y += view_.ScrollY;
  }
  SchemeWindowHost().ResetMessageBoxNesting();
  if (!System) return;
  if (CB_Zoom->hasFocus()) setFocus();
  if (MouseMode == kSysWinModePrintZoneDrag) return;
  OutlineOff = true;
  DragBlock = nullptr;
  if (PopupPrintZoneMenuAt(button, x, y)) {
    DownX = x;
    DownY = y;
    return;
  }
  if (button == kButtonLeft && Editable && dropTool_.InsertPanelBlocksAt(x, y)) {
    DownX = x;
    DownY = y;
    return;
  }
  const bool calcMode = EngineHost()->CalcMode();
  if (!calcMode || MouseMode != kSysWinModeIdle) {
    CalcMouseState.ClearCapture();
    if (TSysWinTool* tool = ToolOf(MouseMode)) {
      tool->Press(MouseMode, button, shift, x, y);
    } else if (MouseMode == kSysWinModeTransient) {
      SetMouseMode(ReturnMode, true);
    }
  }
  if (calcMode && MouseMode == kSysWinModeIdle) CalcMouse(button, shift, x, y, TCalcMouse::kDown);
  DownX = x;
  DownY = y;
}

void TSysWinForm::SetDownPoint(int32_t x, int32_t y) {
  DownX = x;
  DownY = y;
}
