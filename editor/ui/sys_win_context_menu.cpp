// The scheme window's context menu: its items, and the preparation that
// shows the ones that fit the object under the mouse (the plan itself is
// TSchemePopupPlan).

#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>

#include <algorithm>

#include "connections/conn_drawing.h"
#include "connections/conn_line.h"
#include "connections/conn_point.h"
#include "connections/conn_user_text.h"
#include "connections/plain_connection.h"
#include "editor/scheme_popup_plan.h"
#include "editor/scheme_window_host.h"
#include "editor/setup_menu_item.h"
#include "editor/ui/sys_win_form.h"
#include "editor/ui/sys_win_input.h"
#include "editor/window_zoom.h"
#include "execution/engine_host.h"
#include "interface_texts/message_boxes.h"
#include "scheme/block.h"
#include "scheme/macro_block.h"

namespace {

// Marks an item whose hint the menu's plan set.
const char* const kPlanHintProperty = "popupPlanHint";

// The items of the menu in the order it shows them; an empty name is a
// separator.
struct TPopupEntry {
  const char* Name;
  const char* Caption;
};
constexpr TPopupEntry kPopupEntries[] = {
    {"M_ModeChange", "В режим моделирования"},
    {"", ""},
    {"M_OpenSubsystem", "Открыть"},
    {"M_DllSetup1", "Настройка..."},
    {"M_ModelEditor1", "Редактор модели..."},
    {"M_Properties", "Параметры..."},
    {"M_EditorProperties", "Параметры подсистемы"},
    {"M_EditingDisabled", "Редактирование запрещено"},
    {"", ""},
    {"M_StartConnection", "Начать связь"},
    {"M_ContinueConn", "Продолжить связь"},
    {"M_MakeCurve", "Сделать кривой"},
    {"M_AddNode", "Добавить узел"},
    {"M_DelNode", "Удалить узел"},
    {"M_DelBranch", "Удалить ветвь"},
    {"M_DelLine", "Удалить линию"},
    {"M_Variable", "Переменная..."},
    {"M_VarNameShowToggle", "Показывать имя"},
    {"", ""},
    {"M_Cut", "Вырезать"},
    {"M_Copy", "Копировать"},
    {"M_Paste", "Вставить"},
    {"M_Del1", "Удалить"},
    {"M_BringToFront1", "На передний план"},
    {"M_SendToBack1", "На задний план"},
    {"M_DisableConn", "Выключить связь"},
    {"M_Align1", "Выровнять блоки..."},
    {"M_SaveSingleBlock1", "Сохранить блок..."},
    {"", ""},
};

// The zoom submenu's items in the zoom list's order (1000 % ... 1 %).
constexpr const char* kPopupZoomItemNames[] = {"MP_Zoom1000", "MP_Zoom500", "MP_Zoom200",
                                               "MP_Zoom150",  "MP_Zoom100", "MP_Zoom75",
                                               "MP_Zoom50",   "MP_Zoom25",  "N251",
                                               "N151",        "N101",       "N51",
                                               "N22"};

// Items of the "create" and "variable name" submenus.
constexpr TPopupEntry kPopupCreateEntries[] = {
    {"M_NewBlock", "Новый блок"},     {"M_NewSubSystem", "Новая подсистема"},
    {"M_NewInput", "Внешний вход"},   {"M_NewOutput", "Внешний выход"},
    {"M_NewBusPort", "Ввод шины"},    {"M_BlockFromFile", "Загрузить..."},
    {"M_StartBus", "Начать шину"},
};
constexpr TPopupEntry kPopupVarNameEntries[] = {
    {"M_VarNameAuto", "Авто"},
    {"M_VarNameLeftUp", "Слева сверху"},
    {"M_VarNameRightUp", "Справа сверху"},
    {"M_VarNameLeftDown", "Слева снизу"},
    {"M_VarNameRightDown", "Справа снизу"},
};

void AddPopupEntries(QMenu* menu, const TPopupEntry* first, const TPopupEntry* last) {
  for (const TPopupEntry* e = first; e != last; ++e) {
    if (!*e->Name) {
      menu->addSeparator();
      continue;
    }
    QAction* action = menu->addAction(QString::fromUtf8(e->Caption));
    action->setObjectName(QString::fromLatin1(e->Name));
  }
}

}  // namespace

void TSchemeScrollBox::contextMenuEvent(QContextMenuEvent* event) {
  // The menu key opens the menu where the mouse was last pressed, which is
  // the point the menu is prepared for.
  if (event->reason() == QContextMenuEvent::Keyboard) {
    const TSchemeView& view = form_->View();
    form_->ShowContextMenu(viewport()->mapToGlobal(
        QPoint(form_->State().DownX - view.ScrollX, form_->State().DownY - view.ScrollY)));
    return;
  }
  // Asked for on the right press (as on X11): the menu would take the mouse
  // and no right drag could start, so it waits for the release.
  if (rightHeld_) {
    menuOnRelease_ = true;
    return;
  }
  form_->ShowContextMenu(event->globalPos());
}

void TSysWinForm::CreatePopupMenu() {
  PopupMenu1 = new QMenu(this);
  PopupMenu1->setToolTipsVisible(true);
  PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
  AddPopupEntries(PopupMenu1, std::begin(kPopupEntries), std::end(kPopupEntries));
  // Zoom around the point the menu was opened at, and the scroll mode.
  QMenu* scale = PopupMenu1->addMenu(QStringLiteral("&Масштаб"));
  scale->menuAction()->setObjectName(QStringLiteral("M_Scale1"));
  for (size_t i = 0; i < kZoomListPercents.size(); ++i) {
    const int32_t percent = kZoomListPercents[i];
    QAction* item = scale->addAction(QString::number(percent) + u'%');
    item->setObjectName(QString::fromLatin1(kPopupZoomItemNames[i]));
    item->setCheckable(true);
    item->setData(percent);
    connect(item, &QAction::triggered, this,
            [this, percent] { zoomTool_.MP_Zoom500Click(percent); });
    MP_ZoomItems[i] = item;
  }
  scale->addSeparator();
  QAction* zoomAll = scale->addAction(QStringLiteral("Все объекты"));
  zoomAll->setObjectName(QStringLiteral("M_ZoomAll1"));
  connect(zoomAll, &QAction::triggered, this, [this] { zoomTool_.M_ZoomAllClick(); });
  scale->addAction(QStringLiteral("Выделенные"))->setObjectName(QStringLiteral("M_ZoomSelected1"));
  QAction* scroll = PopupMenu1->addAction(QStringLiteral("Прокрутка"));
  scroll->setObjectName(QStringLiteral("M_Scroll2"));
  scroll->setCheckable(true);
  connect(scroll, &QAction::triggered, this, [this] { ScrollToolButtonClick(); });
  // The layer submenu: its hidden first item stays, the layers follow it
  // each time it opens.
  QMenu* layer = PopupMenu1->addMenu(QStringLiteral("&Слой"));
  layer->menuAction()->setObjectName(QStringLiteral("M_Layer"));
  QAction* layerTemplate = layer->addAction(QString());
  layerTemplate->setObjectName(QStringLiteral("M_LayerTemplate"));
  layerTemplate->setVisible(false);
  connect(layer, &QMenu::aboutToShow, this, [this, layer] { M_LayerClick(layer); });
  PopupMenu1->addSeparator();
  QMenu* create = PopupMenu1->addMenu(QStringLiteral("Создать"));
  create->menuAction()->setObjectName(QStringLiteral("M_CreateSub"));
  AddPopupEntries(create, std::begin(kPopupCreateEntries), std::end(kPopupCreateEntries));
  // The name label of the block under the point.
  QAction* nameToggle = PopupMenu1->addAction(QStringLiteral("Показывать имя блока"));
  nameToggle->setObjectName(QStringLiteral("M_BlockNameShowToggle"));
  nameToggle->setCheckable(true);
  connect(nameToggle, &QAction::triggered, this, [this] { M_BlockNameShowToggleClick(); });
  QMenu* namePos = PopupMenu1->addMenu(QStringLiteral("Положение имени блока"));
  namePos->menuAction()->setObjectName(QStringLiteral("M_BlockNamePos"));
  QAction* nameUp = namePos->addAction(QStringLiteral("Над блоком"));
  nameUp->setObjectName(QStringLiteral("M_BlockNameUp"));
  nameUp->setCheckable(true);
  connect(nameUp, &QAction::triggered, this, [this] { M_BlockNameUpClick(); });
  QAction* nameDown = namePos->addAction(QStringLiteral("Под блоком"));
  nameDown->setObjectName(QStringLiteral("M_BlockNameDown"));
  nameDown->setCheckable(true);
  connect(nameDown, &QAction::triggered, this, [this] { M_BlockNameDownClick(); });
  QMenu* varName = PopupMenu1->addMenu(QStringLiteral("Положение имени"));
  varName->menuAction()->setObjectName(QStringLiteral("M_VarName"));
  AddPopupEntries(varName, std::begin(kPopupVarNameEntries), std::end(kPopupVarNameEntries));
  BlockPopupMenuTemplate = modelItems_.AddModelItemsTemplate(PopupMenu1, "BlockPopupMenuTemplate");
  for (QAction* action : PopupMenu1->findChildren<QAction*>())
    if (action->objectName().startsWith(QStringLiteral("M_VarName")) &&
        action->objectName() != QStringLiteral("M_VarName"))
      action->setCheckable(true);
}

QAction* TSysWinForm::PopupItem(const char* name) const {
  if (!PopupMenu1) return nullptr;
  for (QAction* action : PopupMenu1->findChildren<QAction*>())
    if (action->objectName() == QLatin1String(name)) return action;
  for (QMenu* sub : PopupMenu1->findChildren<QMenu*>())
    if (sub->menuAction()->objectName() == QLatin1String(name)) return sub->menuAction();
  return nullptr;
}

void TSysWinForm::ShowContextMenu(const QPoint& globalPos) {
  // In the editing mode the menu comes by itself only in mouse mode 0; the
  // calculation-mode mouse opens it in its own way.
  if (!System || MouseMode != kSysWinModeIdle || EngineHost()->CalcMode()) return;
  // The right press opened the print-zone menu instead.
  if (PZonePopupMenu && PZonePopupMenu->isVisible()) return;
  PopupMenu1Popup();
  PopupMenu1->popup(globalPos);
}

void TSysWinForm::PopupMenu1Popup() {
  try {
    PreparePopup();
  } catch (...) {
    ShowMessageBoxUStr(QStringLiteral("EX: MenuPopup"), nullptr, 16);
  }
}

void TSysWinForm::PreparePopup() {
  if (!System || !PopupMenu1) return;
  TSchemePopupFacts f;
  Editable = System->CanEdit(nullptr);
  f.Editable = Editable;
  f.EnableEdit = SchemeWindowHost().EnableEdit();
  f.EnableCalc = SchemeWindowHost().EnableCalc();
  f.EnableBlockCreateInCalc = SchemeWindowHost().EnableBlockCreateInCalc();
  f.CalcMode = EngineHost()->CalcMode();
  f.CalcRunning = EngineHost()->CalcIsRunning();
  f.DisableBranchConnections = BranchConnectionsDisabled();
  f.DisableBusCreation = BusCreationDisabled();
  f.EnableLayerEdit = SchemeWindowHost().EnableLayerEdit();
  f.CanPaste = PasteAvailable();
  f.LayerCount = int32_t(System->Layers.size());
  int32_t connsOn = 0, connsOff = 0;
  if (!f.CalcMode) {
    MenuBlock = nullptr;
    int32_t blocks = 0, conns = 0;
    System->CountSelected(&blocks, &conns, nullptr, &connsOn, &connsOff);
    f.Blocks = blocks;
    f.Connections = conns;
    TBlock* single = blocks == 1 && conns == 0 ? System->NextSelectedBlock(nullptr) : nullptr;
    f.SingleIsSubsystem = single && single->GetKind() == bkSubsystem;
    f.SingleHasHelp = single && (single->BlockData.Flags & ZPX_BLOCKFLAG_HASHELP);
    f.SingleHasExample = single && (single->BlockData.Flags & ZPX_BLOCKFLAG_HASEXAMPLE);
    f.SingleUsesAutoCompModel = single && single->UsesAutoCompModel();
    f.ModelEditorModuleLoaded = ModelEditorModuleLoaded(single);
    f.ModelEditorAllowed = SchemeWindowHost().ModelEditorAllowed();
    if (single) MenuBlock = single;
    const TSchemeHit hit = EditingHitAt(DownX, DownY, false);
    HitBlock = hit.Block;
    HitConnection = hit.Connection;
    HitOnName = hit.Handle;
    HitKind = 0;
    HitIndex = 0;
    f.HitBlock = HitBlock != nullptr;
    f.HitOnName = HitBlock && HitOnName;
    f.HitIsBusPort = HitBlock && HitBlock->GetKind() == bkBusPort;
    f.HitIsSingle = HitBlock && HitBlock == single;
    if (HitBlock) {
      f.HitNameShown = !(HitBlock->Options & boNameHidden);
      f.HitNamePlacedByHand = (HitBlock->Options & boNameAtOffset) != 0;
      f.HitNameAbove = (HitBlock->Options & boNameUp) != 0;
    }
    f.HitConnection = HitConnection != nullptr;
    if (auto* plain = dynamic_cast<TPlainConnection*>(HitConnection)) {
      f.HitIsBus = plain->GetKind() == cnkBus;
      f.HitConnectionSelected = plain->Selected == 1;
      f.HitConnHasText = plain->Label && !plain->Label->Text.IsEmpty();
      f.HitConnTextShown = (plain->Flags & cfLabelShown) != 0;
      TSchemeHitInfo info;
      HitTestConnection(*plain, info, TPoint{DownX, DownY}, 0, 0, System->Zoom, false, false);
      HitKind = info.Kind;
      HitIndex = info.Index;
      f.HitKind = HitKind;
      const bool pointHit = HitKind == chkPoint || HitKind == chkPointLabel;
      const bool segmentHit = HitKind == chkSegment || HitKind == chkMiddleHandle;
      if (pointHit && HitIndex >= 0 && HitIndex < plain->PointCount()) {
        const TConnPoint* point = plain->Points[size_t(HitIndex)].get();
        f.LineCount = plain->SegmentCountAt(HitIndex);
        f.PointKind = point->GetKind();
        f.FreePoint = f.PointKind == cpkInternal;
        f.VariablePoint = f.PointKind >= cpkBlock && f.PointKind <= cpkBusPort;
        if (const auto* var = dynamic_cast<const TConnVarPoint*>(point)) {
          f.VarNameShown = (var->Flags & cpfLabelShown) != 0;
          f.VarNameManual = (var->Flags & cpfLabelExplicit) != 0;
          f.VarNameFixedMark = (var->Flags & cpfLabelFixed) != 0;
          f.VarNameOffsetX = var->LabelDX;
          f.VarNameOffsetY = var->LabelDY;
        }
        f.CanDeleteBranch = plain->DeleteBranch(HitIndex, -1, true);
      } else if (segmentHit && HitIndex >= 0 && HitIndex < plain->SegmentCount()) {
        const TConnLine& line = *plain->Segments[size_t(HitIndex)];
        f.SegmentCurved = line.GetKind() == cskBezier;
        f.LineCount = std::min(plain->SegmentCountAt(line.First), plain->SegmentCountAt(line.Second));
        f.CanDeleteBranch = plain->DeleteBranch(-1, HitIndex, true);
      }
    }
  }
  const TSchemePopupPlan plan(f);
  for (const auto& [name, item] : plan.Items()) {
    QAction* action = PopupItem(name.c_str());
    if (!action) continue;
    action->setVisible(item.Visible);
    action->setEnabled(item.Enabled);
    if (action->isCheckable()) action->setChecked(item.Checked);
    if (!item.Caption.isEmpty()) action->setText(item.Caption);
    // A hint the plan gave goes again when the plan gives none.
    if (!item.Hint.isEmpty() || action->property(kPlanHintProperty).toBool()) {
      action->setToolTip(item.Hint);
      action->setProperty(kPlanHintProperty, !item.Hint.isEmpty());
    }
    if (item.Default) PopupMenu1->setDefaultAction(action);
  }
  SetConnSwitchItem(PopupItem("M_DisableConn"), connsOn, connsOff);
  SetZoomItemStates(MP_ZoomItems);
  if (QAction* scroll = PopupItem("M_Scroll2")) {
    scroll->setVisible(View().LargeZoom || View().NoScrollBars);
    scroll->setChecked(MouseMode == kSysWinModeScroll || MouseMode == kSysWinModeScrollDrag);
  }
  // The model's own setup: of the one selected block, or of the one
  // selected connection through the models at its ends; in the
  // calculation mode, where nothing is selected, of the block the right
  // click went to.
  if (QAction* setup = PopupItem("M_DllSetup1")) {
    TBlock* single = f.CalcMode || (f.Blocks == 1 && f.Connections == 0) ? MenuBlock : nullptr;
    TConnection* oneConn =
        f.Blocks == 0 && f.Connections == 1 ? System->NextSelectedConn(nullptr) : nullptr;
    const TSetupMenuItemState state = SetupMenuItemState(
        single, oneConn, f.CalcMode ? MenuBlock : HitBlock, Editable, f.CalcRunning);
    setup->setVisible(state.Visible);
    setup->setText(state.Caption);
    if (state.Default) {
      PopupMenu1->setDefaultAction(setup);
    } else if (PopupMenu1->defaultAction() == setup) {
      PopupMenu1->setDefaultAction(nullptr);
    }
  }
  // The models' own items: for the single selected block (in the
  // calculation mode the block a right click went to), for the single
  // selected connection (in the calculation mode the one under the mouse)
  // from the models at its ends, else for the subsystem's free space.
  // A bus takes no model items.
  const auto plainConnection = [](TConnection* c) { return c && c->GetKind() != cnkBus ? c : nullptr; };
  if (f.CalcMode) {
    TConnection* under = nullptr;
    if (!MenuBlock) under = System->HitTestConnections(DownX, DownY, true).Connection;
    if ((under = plainConnection(under))) {
      modelItems_.BuildConnMenuItems(PopupMenu1, under);
    } else {
      modelItems_.BuildBlockMenuItems(PopupMenu1, MenuBlock);
    }
  } else if (f.Blocks == 0 && f.Connections == 1) {
    modelItems_.BuildConnMenuItems(PopupMenu1, plainConnection(System->NextSelectedConn(nullptr)));
  } else {
    modelItems_.BuildBlockMenuItems(PopupMenu1,
                                    f.Blocks == 1 && f.Connections == 0 ? MenuBlock : nullptr);
  }
  // The model tells whether it has help and an example while it gives its
  // items: the two items follow what it told this time.
  if (!f.CalcMode && f.Blocks == 1 && f.Connections == 0) {
    TBlock* single = System->NextSelectedBlock(nullptr);
    const bool help = single && (single->BlockData.Flags & ZPX_BLOCKFLAG_HASHELP);
    const bool example = single && (single->BlockData.Flags & ZPX_BLOCKFLAG_HASEXAMPLE);
    if (help != f.SingleHasHelp || example != f.SingleHasExample) {
      f.SingleHasHelp = help;
      f.SingleHasExample = example;
      const TSchemePopupPlan told(f);
      for (const char* name : {"M_BlockHelp", "M_BlockSample"}) {
        const auto it = told.Items().find(name);
        QAction* action = PopupItem(name);
        if (it == told.Items().end() || !action) continue;
        action->setVisible(it->second.Visible);
        action->setEnabled(it->second.Enabled);
      }
    }
  }
}

bool TSysWinForm::BranchConnectionsDisabled() { return SchemeWindowHost().DisableBranchConnections(); }
bool TSysWinForm::BusCreationDisabled() { return SchemeWindowHost().DisableBusCreation(); }
bool TSysWinForm::PasteAvailable() { return CanPaste(); }
