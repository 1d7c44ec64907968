#include "tools/uninstaller/ui/something_left_form.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <memory>

#include "platform/message_box_flags.h"
#include "platform/ui/form_conventions.h"
#include "tools/uninstaller/completion_texts.h"
#include "tools/uninstaller/global_params.h"
#include "tools/uninstaller/path_resolution.h"
#include "tools/uninstaller/ui/explore_dir_frame.h"
#include "tools/uninstaller/ui/form_fonts.h"
#include "tools/uninstaller/ui/msg_icon_frame.h"
#include "tools/common/ui/screen_centre.h"

namespace uninstaller {

namespace {

QFrame* BottomLine(QWidget* parent, const char* name, const QRect& area) {
  QFrame* line = Named(new QFrame(parent), name);
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  line->setGeometry(area);
  return line;
}

TExploreDirFrame* FolderRow(QWidget* parent, const char* name, int top) {
  TExploreDirFrame* frame = Named(new TExploreDirFrame(parent), name);
  frame->setGeometry(46, top, 508, 26);
  return frame;
}

// The result and the reasons, one a line; a long list ends after its first
// lines (the log holds them all).
QString NotDoneText(const QStringList& notDone) {
  constexpr qsizetype kShownLines = 8;
  QStringList lines = notDone.mid(0, kShownLines);
  if (notDone.size() > kShownLines) lines.append(QStringLiteral("…"));
  return lines.join(u'\n');
}

}  // namespace

TSomethingLeftForm::TSomethingLeftForm(QWidget* owner, bool leftInInstallDir, bool leftInUserDir,
                                       const TGlobalParams& params, bool filesLeftForLater,
                                       const QStringList& notDone)
    : QDialog(owner) {
  setObjectName(QStringLiteral("SomethingLeftForm"));
  setWindowTitle(QStringLiteral("Не все файлы удалены"));
  MsgIconFrame1 = SetUpMessageWindow(this, 0);
  MsgIconFrame1->ShowIcon(0, 1);
  // Centred on the screen, not over the window it is shown from.
  CentreOnScreenAtFirstShow(this);

  L_Text = Named(new QLabel(this), "L_Text");
  L_Text->setGeometry(46, 8, 508, 122);
  L_Text->setWordWrap(true);
  L_Text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  L_Text->setText(QStringLiteral(
      "При полном удалении в папках ZPX обнаружены файлы, которые не были записаны туда в процессе "
      "установки. Эти файлы не будут удалены, поскольку в них могут быть важные данные пользователя. "
      "Проверьте содержимое перечисленных ниже папок и удалите их вручную, если данные в них не нужны."));
  Bevel1 = BottomLine(this, "Bevel1", QRect(46, 118, 508, 18));
  ExploreDirFrame1 = FolderRow(this, "ExploreDirFrame1", 139);
  ExploreDirFrame2 = FolderRow(this, "ExploreDirFrame2", 171);
  Bevel2 = BottomLine(this, "Bevel2", QRect(46, 185, 508, 15));
  OkButton = Named(new QPushButton(QStringLiteral("OK"), this), "OkButton");
  OkButton->setGeometry(248, 206, 75, 25);
  OkButton->setDefault(true);
  connect(OkButton, &QPushButton::clicked, this, [this] { done(kIdOk); });
  setTabOrder(ExploreDirFrame1, ExploreDirFrame2);
  setTabOrder(ExploreDirFrame2, OkButton);
  setFixedSize(572, 240);

  ApplyFontReplacement(this);
  if (!CompletionNoticeText.isEmpty()) L_Text->setText(CompletionNoticeText);
  if (!notDone.isEmpty()) L_Text->setText(NotDoneText(notDone));
  if (filesLeftForLater && !CompletionMessage.isEmpty())
    L_Text->setText(CompletionMessage + QStringLiteral("\n\n") + L_Text->text());
  if (!CompletionNoticeCaption.isEmpty()) setWindowTitle(CompletionNoticeCaption);

  // The whole text shows: a longer one than the designed place pushes the
  // rows below down and makes the form taller.
  const int needed = L_Text->heightForWidth(L_Text->width());
  const int room = Bevel1->y() - L_Text->y();
  if (needed > room) {
    const int grow = needed - room;
    L_Text->resize(L_Text->width(), needed);
    for (QWidget* below : {static_cast<QWidget*>(Bevel1), static_cast<QWidget*>(ExploreDirFrame1),
                           static_cast<QWidget*>(ExploreDirFrame2), static_cast<QWidget*>(Bevel2),
                           static_cast<QWidget*>(OkButton)})
      below->move(below->x(), below->y() + grow);
    setFixedSize(width(), height() + grow);
  }

  bool showDataFolder = leftInUserDir;
  if (leftInInstallDir && IsSameOrSubfolder(params.InstallDir, params.UserDir)) showDataFolder = false;
  QStringList folders;
  if (leftInInstallDir) folders.append(params.InstallDir);
  if (showDataFolder) folders.append(params.UserDir);

  ExploreDirFrame1->Edit1->setText(folders.value(0));
  ExploreDirFrame1->UpdateExploreButton();
  if (folders.isEmpty()) {
    // Nothing left to look at: neither row.
    ExploreDirFrame1->hide();
    ExploreDirFrame2->hide();
    const int d = ExploreDirFrame2->y() + ExploreDirFrame2->height() - ExploreDirFrame1->y();
    OkButton->move(OkButton->x(), OkButton->y() - d);
    Bevel2->move(Bevel2->x(), Bevel2->y() - d);
    setFixedSize(width(), height() - d);
  } else if (folders.size() == 1) {
    ExploreDirFrame2->hide();
    const int d = ExploreDirFrame2->height() +
                  (ExploreDirFrame2->y() - ExploreDirFrame1->y() - ExploreDirFrame1->height());
    OkButton->move(OkButton->x(), OkButton->y() - d);
    Bevel2->move(Bevel2->x(), Bevel2->y() - d);
    setFixedSize(width(), height() - d);
  } else {
    ExploreDirFrame2->Edit1->setText(folders.value(1));
    ExploreDirFrame2->UpdateExploreButton();
  }
}

void TSomethingLeftForm::FormShow() {
  ExploreDirFrame1->FrameResize();
  ExploreDirFrame2->FrameResize();
}

void TSomethingLeftForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormShow();
}

void ShowCompletionNotice(const TGlobalParams& params, bool leftInInstallDir, bool leftInUserDir,
                          bool filesLeftForLater, const QStringList& notDone) {
  std::unique_ptr<TSomethingLeftForm> form;
  try {
    form = std::make_unique<TSomethingLeftForm>(QApplication::activeWindow(), leftInInstallDir,
                                                leftInUserDir, params, filesLeftForLater, notDone);
  } catch (...) {
    return;
  }
  try {
    form->exec();
  } catch (...) {
  }
}

}  // namespace uninstaller
