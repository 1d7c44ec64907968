#include "interface_texts/ui/display_folder_frame.h"

#include <QDir>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>

#include "foundation/document_opening.h"
#include "foundation/path_macros.h"
#include "foundation/shell_services.h"
#include "interface_texts/interface_group_holder.h"
#include "interface_texts/translated_texts.h"
#include "platform/ui/form_conventions.h"

TDisplayFolderFrame::TDisplayFolderFrame(QWidget* parent) : TFormFrame(parent) {
  setObjectName(QStringLiteral("DisplayFolderFrame"));
  QFont font(QStringLiteral("Tahoma"));
  font.setPixelSize(13);
  setFont(font);
  Edit1 = Named(new QLineEdit(this), "Edit1");
  Edit1->setReadOnly(true);
  QPalette palette = Edit1->palette();
  palette.setColor(QPalette::Base, palette.color(QPalette::Button));
  Edit1->setPalette(palette);
  B_ShowFolder = Named(new QToolButton(this), "B_ShowFolder");
  B_ShowFolder->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
  B_ShowFolder->setToolTip(ButtonHint());
  setFixedHeight(24);
  Edit1->setGeometry(0, 0, 100, 24);
  B_ShowFolder->setGeometry(102, 0, 24, 24);
  connect(B_ShowFolder, &QToolButton::clicked, this, [this] { B_ShowFolderClick(); });
}

QString TDisplayFolderFrame::ButtonHint() {
  static const QString hint = QString::fromStdString(
      TranslatedText("TDisplayFolderFrame", "ButtonHint", kTextHint, u"Открыть папку"));
  return hint;
}

void TDisplayFolderFrame::resizeEvent(QResizeEvent* event) {
  TFormFrame::resizeEvent(event);
  const int buttonLeft = width() - B_ShowFolder->width();
  B_ShowFolder->move(buttonLeft, 0);
  Edit1->setGeometry(0, 0, buttonLeft - 2, height());
}

void TDisplayFolderFrame::SetFolder(const QString& text) { Edit1->setText(text); }

QString TDisplayFolderFrame::FolderToOpen() const {
  const QString base = ProgramFolderPath.GetUnicode();
  const QString folder = ExpandFileNameRelative(Edit1->text(), base);
  // A relative name with folders in it still lies below the program folder.
  if (folder.isEmpty() || QDir::isAbsolutePath(folder)) return folder;
  return NormalizePath(IncludeTrailingDelimiter(base) + folder);
}

void TDisplayFolderFrame::B_ShowFolderClick() { ExploreFolder(FolderToOpen()); }
