// Smaller commands of the scheme window: tool bars back to their first
// places, a connection's text, the model's help and example, why editing
// is disabled, the parent's window, and the template entries of the
// "Создать" submenus.

#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <QScrollBar>
#include <QToolBar>

#include "editor/scheme_edit_commands.h"
#include "editor/scheme_templates.h"
#include "editor/sys_win_shell_host.h"
#include "editor/ui/control_bar.h"
#include "editor/ui/sys_win_form.h"
#include "execution/block_mode_calls.h"
#include "interface_texts/message_boxes.h"
#include "platform/message_box_flags.h"
#include "scheme/block.h"
#include "scheme/connection.h"
#include "scheme/macro_block.h"

namespace {

// The connection's text is shown.
constexpr uint32_t kConnTextShownFlag = 0x20;
// Exclamation icon, OK button.
constexpr int kEditDisabledFlags = 48;

// The bar is held as a pointer to member, not as a widget, so one static table serves every scheme
// window; this->*place.Bar picks the window's own bar.
struct TDefaultBarPlace {
  QToolBar* TSysWinForm::*Bar;
  int32_t Left;
  uint32_t Flag;
};

}  // namespace

// Shows each bar in the table, puts it at its left position and sets its flag in the system's
// EditorFlags. The entries run from left to right, which is why ToolBar2 stands after ToolBar4.
void TSysWinForm::M_PanelsToDefaultClick() {
  static const TDefaultBarPlace kPlaces[] = {
      {&TSysWinForm::ToolBar1, 11, efCalcBar},    {&TSysWinForm::ToolBar3, 141, efLayerBar},
      {&TSysWinForm::ToolBar4, 452, efZoomBar},   {&TSysWinForm::ToolBar2, 592, efPrintBar},
      {&TSysWinForm::ToolBar5, 654, efDisplayBar},
  };
  for (const TDefaultBarPlace& place : kPlaces) {
    QToolBar* bar = this->*place.Bar;
    bar->setVisible(true);
    ControlBar1->PlaceBar(bar, place.Left, 2);
    if (System) System->EditorFlags |= place.Flag;
  }
  // Without a system the bars have still been shown and moved, but there are no flags to set and
  // the layout and storing steps are left out.
  if (!System) return;
  LayoutToolBars(false, false);
  StorePlacement();
}

void TSysWinForm::M_ConnTextShowClick() {
  if (!System) return;
  TConnection* connection = System->NextSelectedConn(nullptr);
  if (!connection) return;
  // Exclusive or makes the command a toggle that leaves the other flags alone: 0x21 becomes 0x01,
  // and the next click gives 0x21 again.
  connection->Flags ^= kConnTextShownFlag;
  // Marked invalid before the update is asked for, so that the redraw does not reuse a picture
  // with the text in its old state.
  View().BackBitmapValid = false;
  ObjectsChanged();
  UpdateOrInvalidate(true);
}

// A model that shows no help of its own leaves the choice of the general
// help to the user; one without an example says so. The items are never
// silently dead.
void TSysWinForm::M_BlockHelpClick() {
  // A window without a system gives a null block too, so the next check covers both cases. It also
  // ends the command when the block's own help call returns true.
  TBlock* block = System ? System->NextSelectedBlock(nullptr) : nullptr;
  if (!block || BlockCallHelp(block)) return;
  TSysWinShellHost& host = SysWinShellHost();
  // Without a general help file the question below would offer something that cannot be opened, so
  // the user gets a plain warning.
  if (!host.HelpFileExists()) {
    MessageBoxByKey("NoBlockHelpNoGeneral", u"Не найдена справка для выбранного блока",
                    nullptr, kMbIconWarning);
    return;
  }
  if (MessageBoxByKey("NoHelpForBlock",
                      u"Не найдена справка для выбранного блока. Показать общую справку ZPX?",
                      nullptr, kMbYesNo | kMbIconWarning) == kIdYes)
    host.OpenHelpTopic("m_SysWinForm");
}

void TSysWinForm::M_BlockSampleClick() {
  TBlock* block = System ? System->NextSelectedBlock(nullptr) : nullptr;
  if (!block || BlockCallShowExample(block)) return;
  MessageBoxByKey("NoExampleForBlock", u"Не найден пример для выбранного блока", nullptr,
                  kMbIconWarning);
}

// Builds the menu path from the captions as they stand now, so the message follows the interface
// language. Mnemonic marks are dropped: "&Edit" and "&Properties" give "Edit | Properties".
QString TSysWinForm::EditingAllowedItemName() const {
  QString name = M_EditSubMenu->title() + QStringLiteral(" | ") + M_EditorProperties1->text();
  name.remove(u'&');
  return name;
}

void TSysWinForm::M_EditingDisabledClick() {
  if (!System) return;
  // Starts at 1, so the message blames a parent only if CanEdit sets it to 0; otherwise it names
  // this subsystem's own parameters.
  int32_t ancestorsAllow = 1;
  if (System->CanEdit(&ancestorsAllow)) return;
  // Must stay a named variable: the placeholder array keeps only the pointer from c_str(), which
  // is read later in the message call. The array holds a name, its value and a closing null.
  const std::string name = EditingAllowedItemName().toStdString();
  const char* const placeholders[] = {"%NAME", name.c_str(), nullptr};
  if (ancestorsAllow == 0) {
    MessageBoxByKeyFmt(kEditDisabledFlags, "EditDisabled_Parent",
                       u"Редактирование подсистемы запрещено в параметрах одной из ее "
                       u"родительских подсистем. Для разрешения редактирования найдите эту "
                       u"родительскую подсистему, откройте ее окно и выберите пункт главного "
                       u"меню \"%NAME\".",
                       placeholders);
  } else {
    MessageBoxByKeyFmt(kEditDisabledFlags, "EditDisabled_This",
                       u"Редактирование этой подсистемы запрещено в ее параметрах. Для "
                       u"разрешения редактирования выберите пункт главного меню \"%NAME\".",
                       placeholders);
  }
}

// The parent's window is asked for first and Window is read only afterwards, since the parent may
// have had none before. It is tested again in case there is still no window to show the block in.
void TSysWinForm::M_ShowParentSystemClick() {
  if (!System || !System->Parent) return;
  TMacroBlock* parent = System->Parent;
  parent->ShowWindow();
  if (parent->Window) parent->Window->ShowBlock(System, false);
}

void TSysWinForm::M_CreateSubClick() { dropTool_.BuildTemplateItems(); }

