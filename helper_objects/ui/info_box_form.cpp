/*
 * Builds the info box window and adapts it to the TInfoBoxWindow interface through which info box
 * objects drive it. InstallInfoBoxWindows registers a factory, and every link object it makes owns
 * one form. Contents and layout are separate steps: SetContents switches the icons but does not
 * move the label, so LayoutAndRepaint has to follow before the label stands beside the icon or
 * fills the window. A change of size lays the label out again through resizeEvent.
 */
#include "helper_objects/ui/info_box_form.h"

#include <QApplication>
#include <QLabel>
#include <QResizeEvent>
#include <QStyle>

#include <memory>

#include "foundation/ui/form_fonts.h"
#include "helper_objects/info_box_helper.h"

namespace {

// The label starts hidden and is deleted by `owner` as its Qt child, so the plain pointers in the
// form own nothing.
QLabel* NewInfoBoxIcon(QWidget* owner, const char* name, QStyle::StandardPixmap icon) {
  auto* label = new QLabel(owner);
  label->setObjectName(QString::fromLatin1(name));
  label->setPixmap(owner->style()->standardIcon(icon).pixmap(32, 32));
  label->setGeometry(8, 8, 32, 32);
  label->hide();
  return label;
}

class TInfoBoxFormLink : public TInfoBoxWindow {
 public:
  TInfoBoxFormLink() : form_(std::make_unique<TInfoBoxForm>()) {}
  void SetContents(const QString& title, const QString& text, int32_t icon, const QFont& font,
                   const QColor& colour) override {
    form_->Label1->setFont(font);
    QPalette palette = form_->Label1->palette();
    palette.setColor(QPalette::WindowText, colour);
    form_->Label1->setPalette(palette);
    if (form_->windowTitle() != title) form_->setWindowTitle(title);
    if (form_->Label1->text() != text) form_->Label1->setText(text);
    // At most one icon shows. Any other icon code hides both, and the next layout gives the whole
    // window to the label.
    form_->InfoImage->setVisible(icon == ibiInformation);
    form_->WarningImage->setVisible(icon == ibiWarning);
  }
  QRect Placement() const override { return QRect(form_->pos(), form_->size()); }
  void SetPlacement(const QRect& placement) override { form_->SetPlacement(placement); }
  QPoint GivenPosition() const override { return form_->GivenPosition(); }
  void LayoutAndRepaint() override {
    form_->LayoutLabel();
    form_->update();
  }
  void ShowWindow() override { form_->show(); }
  bool Visible() const override { return form_->isVisible(); }

 private:
  std::unique_ptr<TInfoBoxForm> form_;
};

}  // namespace

TInfoBoxForm::TInfoBoxForm() : QWidget(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint) {
  setObjectName(QStringLiteral("InfoBoxForm"));
  setAutoFillBackground(true);
  setBackgroundRole(QPalette::Button);
  QFont base(QStringLiteral("Tahoma"));
  base.setPixelSize(13);
  setFont(base);
  InfoImage = NewInfoBoxIcon(this, "InfoImage", QStyle::SP_MessageBoxInformation);
  WarningImage = NewInfoBoxIcon(this, "WarningImage", QStyle::SP_MessageBoxWarning);
  WarningImage->move(WarningImage->x(), InfoImage->y());
  Label1 = new QLabel(this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setAlignment(Qt::AlignCenter);
  Label1->setWordWrap(true);
  // The form paints in the button face, which would give its children the
  // button text colour; the message is drawn in the model's colour.
  Label1->setForegroundRole(QPalette::WindowText);
  ApplyFormFonts(this, false);
}

void TInfoBoxForm::LayoutLabel() {
  // isVisibleTo tells whether the icon would show once the form does, so the layout is right even
  // while the window is still hidden; isVisible would be false then.
  const QLabel* icon = InfoImage->isVisibleTo(this)      ? InfoImage
                       : WarningImage->isVisibleTo(this) ? WarningImage
                                                         : nullptr;
  if (!icon) {
    Label1->setGeometry(0, 0, width(), height());
    return;
  }
  // The icon's left margin is repeated to its right and at the window's right edge. With the icon
  // at x 8 and 32 wide, left is 48, and a window 300 wide gives the label 300 - 8 - 48 = 244.
  const int left = 2 * icon->x() + icon->width();
  Label1->setGeometry(left, icon->y(), width() - icon->x() - left, height() - 2 * icon->y());
}

// given_ keeps the corner that was asked for, which can differ from pos() once the user has moved
// the window.
void TInfoBoxForm::SetPlacement(const QRect& placement) {
  resize(placement.size());
  move(placement.topLeft());
  given_ = placement.topLeft();
}

void TInfoBoxForm::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  LayoutLabel();
}

void InstallInfoBoxWindows() {
  SetInfoBoxWindowFactory([]() -> std::unique_ptr<TInfoBoxWindow> {
    return std::make_unique<TInfoBoxFormLink>();
  });
}
