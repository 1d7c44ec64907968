/*
 * Edits the set's ServVars in place through the list frame, with a way back. The constructor
 * copies the variables before the frame gets the list, and the destructor puts the copies back
 * unless OK has cleared RestoreOnClose. Any other way of closing therefore undoes the edits, but
 * not until the dialog object is destroyed.
 */
#include "windows/forms/serv_vars_form.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "interface_group_holder.h"
#include "library_messages.h"
#include "ui/font_replacement.h"
#include "ui/form_translation.h"
#include "ui/window_keys.h"
#include "userfuncs/user_vars_and_funcs.h"
#include "windows/forms/form_parts.h"
#include "windows/forms/var_list_frame.h"

namespace wv3 {

TServVarsForm::TServVarsForm(QWidget* owner, bool locked, TWv3UserVarsAndFuncs* set)
    : QDialog(owner), VarsAndFuncs(set), Locked(locked) {
  setObjectName(QStringLiteral("ServVarsForm"));
  setWindowTitle(QStringLiteral("Служебные параметры"));
  VarListFrame1 = Named(new TVarListFrame(this), "VarListFrame1");
  VarListFrame1->setMinimumSize(617, 240);
  Button1 = Named(new QPushButton(QStringLiteral("OK"), this), "Button1");
  Button2 = Named(new QPushButton(QStringLiteral("Отмена"), this), "Button2");
  Button1->setDefault(true);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(VarListFrame1, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(Button1);
  buttons->addWidget(Button2);
  layout->addLayout(buttons);
  resize(632, 275);
  connect(Button1, &QPushButton::clicked, this, [this] {
    Button1Click();
    done(1);
  });
  connect(Button2, &QPushButton::clicked, this, [this] { done(2); });

  TInterfaceGroupHolder holder;
  TranslateFormByGroup(holder, this, Button1, Button2, nullptr, "TServVarsForm");
  ApplyFontReplacement(this);
  InstallWindowKeys(this, nullptr);
  // Without a set the window opens with an unfilled frame, and the destructor has nothing to
  // restore.
  if (!VarsAndFuncs) return;
  TWv3UserVarList& list = VarsAndFuncs->ServVars;
  // Copies the variables themselves, not the pointers, since the frame works on the originals.
  // This must come before Fill.
  for (const auto& var : list.Vars) SavedServVars.push_back(std::make_unique<TWv3UserVar>(*var));

  TInterfaceGroupHolder texts;
  texts.LoadGroup(QStringLiteral("TServVarsForm"));
  list.Title = windowTitle() + QStringLiteral(" ") +
               (Locked ? texts.ObjectText("_EditLocked", 1,
                                          QStringLiteral("(редактирование заблокировано)"))
                       : texts.ObjectText("_EditNotRecommended", 1,
                                          QStringLiteral("(редактирование не рекомендуется)")));
  list.ColCount = 3;
  // The titles are replaced, so that they do not pile up over several openings.
  list.ColTitles = {LibraryText("TServVarsForm", "Column_Name", 2, QStringLiteral("Имя")),
                    LibraryText("TServVarsForm", "Column_Type", 2, QStringLiteral("Тип")),
                    LibraryText("TServVarsForm", "Column_Value", 2, QStringLiteral("Значение"))};
  list.ColCodes = "NTV";
  list.ShowAdd = list.ShowUp = list.ShowDown = list.ShowDelete = list.ShowProperties = true;
  list.Simple = list.ShowInitialValue = list.ShowTypeChoice = list.NoRenamePropagation = true;
  list.SimpleDialogMode = ObjParameter;
  // Locked reaches the frame here, after the list's columns and options have been set for it.
  VarListFrame1->Fill(&list, VarsAndFuncs, Locked, Locked, nullptr, 0, 0);
}

// Puts back the variables, but not the title, columns and options set on the list by the
// constructor. After a restore the list holds the saved copies, so a pointer to one of its earlier
// variables no longer refers to an entry of the list.
TServVarsForm::~TServVarsForm() {
  if (!RestoreOnClose || !VarsAndFuncs) return;
  TWv3UserVarList& list = VarsAndFuncs->ServVars;
  list.Vars.clear();
  for (auto& var : SavedServVars) list.Vars.push_back(std::move(var));
}

void TServVarsForm::FormActivate() { VarListFrame1->AutoSizeColumns(); }

// Merely keeps the edits; the click handler that calls it closes the window.
void TServVarsForm::Button1Click() { RestoreOnClose = false; }

void TServVarsForm::showEvent(QShowEvent* event) {
  // The base class handles the event first, then the columns are fitted, again at each showing.
  QDialog::showEvent(event);
  FormActivate();
}

}  // namespace wv3
