/*
 * Walks the control tree of a small dialog and checks which fonts are replaced, remembered,
 * restored or given another quality. The label and button stand for text controls, the scroll bar
 * for a control that the walk passes over, and a flag decides whether the form's own font is left
 * out. Replacement and quality settings are globals read by the apply functions, so the fixture
 * switches them off after each test. Remembered fonts live in a TFontTempStorage that the caller
 * passes to every walk.
 */
#include "foundation/ui/form_fonts.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QToolTip>
#include <QVBoxLayout>
#include <QWidget>

#include "foundation/font_faces.h"
#include "foundation/font_heights.h"
#include "foundation/font_options.h"
#include "foundation/font_replacement.h"

namespace {

QFont FormTestFont(const QString& face, int32_t height) {
  QFont font;
  SetFontFace(font, face);
  SetFontHeight(font, height);
  return font;
}

// A small form: a label and a button inside a panel, a scroll bar, and the
// form's own font.
class TSmallForm : public QDialog {
 public:
  TSmallForm() {
    setFont(FormTestFont(QStringLiteral("Tahoma"), -11));
    // The label and button sit inside this panel, so a walk that stopped at the form's direct
    // children would miss them.
    panel = new QWidget(this);
    label = new QLabel(QStringLiteral("Имя"), panel);
    button = new QPushButton(QStringLiteral("OK"), panel);
    scroll = new QScrollBar(this);
    // Each control gets a font of its own; otherwise it would inherit the form's, and a change to
    // the form would look like a change to the control.
    for (QWidget* w : {static_cast<QWidget*>(label), static_cast<QWidget*>(button),
                       static_cast<QWidget*>(scroll)})
      w->setFont(FormTestFont(QStringLiteral("Tahoma"), -11));
  }
  QWidget* panel;
  QLabel* label;
  QPushButton* button;
  QScrollBar* scroll;
};

class FormFonts : public ::testing::Test {
 protected:
  void TearDown() override {
    // Settings left on would change the fonts in whichever test runs next.
    WindowFontReplacement.Set(false, QString(), -1);
    HintFontReplacement.Set(false, QString(), -1);
    GlobalFontQualityOn = false;
    GlobalFontQuality = fqDefault;
  }
};

}  // namespace

TEST_F(FormFonts, WindowReplacementChangesFacesOfTextControls) {
  TSmallForm form;
  WindowFontReplacement.Set(true, QStringLiteral("Liberation Serif"), -1);
  ApplyFormFonts(&form, true);
  EXPECT_EQ(FontFaceOf(form.label->font()), QStringLiteral("Liberation Serif"));
  EXPECT_EQ(FontFaceOf(form.button->font()), QStringLiteral("Liberation Serif"));
  EXPECT_EQ(FontHeightOf(form.button->font()), -11);  // faces only
  EXPECT_EQ(FontFaceOf(form.scroll->font()), QStringLiteral("Tahoma"));  // not a text control
  EXPECT_EQ(FontFaceOf(form.font()), QStringLiteral("Tahoma"));  // skipped

  // With false the form itself is treated too, which the call above left out.
  ApplyFormFonts(&form, false);
  EXPECT_EQ(FontFaceOf(form.font()), QStringLiteral("Liberation Serif"));

  // A size percent of the window replacement never changes sizes in a walk.
  TSmallForm other;
  TFontTempStorageParams sized(true);
  sized.Set(true, QStringLiteral("Liberation Sans"), 200);
  TFontTempStorage storage;
  ApplyToControlTree(storage, &other, TFontTempStorage::ModeReplace, &sized, false);
  // Applied, 200 percent would have turned -11 into -22; only the face is taken over.
  EXPECT_EQ(FontHeightOf(other.label->font()), -11);
  EXPECT_EQ(FontFaceOf(other.label->font()), QStringLiteral("Liberation Sans"));
}

TEST_F(FormFonts, RememberReplaceRestore) {
  TSmallForm form;
  TFontTempStorage storage;
  ApplyToControlTree(storage, &form, TFontTempStorage::ModeRemember, nullptr, false);
  // The form tree has five widgets, but the panel and the scroll bar get no entry.
  EXPECT_EQ(storage.Count(), 3);  // label, button, form
  TFontTempStorageParams choice(false);
  choice.Set(true, QStringLiteral("Liberation Mono"), -1);
  ApplyToControlTree(storage, &form, TFontTempStorage::ModeReplace, &choice, false);
  EXPECT_EQ(FontFaceOf(form.label->font()), QStringLiteral("Liberation Mono"));
  // Restoring reads what the remembering walk put into this same storage object, so both calls
  // must share it.
  ApplyToControlTree(storage, &form, TFontTempStorage::ModeRestore, nullptr, false);
  EXPECT_EQ(FontFaceOf(form.label->font()), QStringLiteral("Tahoma"));
  EXPECT_EQ(FontFaceOf(form.font()), QStringLiteral("Tahoma"));

  // Not allowed or without a face: nothing.
  choice.Allowed = false;
  ApplyToControlTree(storage, &form, TFontTempStorage::ModeReplace, &choice, false);
  choice.Allowed = true;
  choice.FaceName = TDualString();
  ApplyToControlTree(storage, &form, TFontTempStorage::ModeReplace, &choice, false);
  // A null root is accepted and leaves everything as it is.
  ApplyToControlTree(storage, nullptr, TFontTempStorage::ModeReplace, &choice, false);
  EXPECT_EQ(FontFaceOf(form.label->font()), QStringLiteral("Tahoma"));
}

TEST_F(FormFonts, HintFontTakesFaceAndSize) {
  // The tooltip font belongs to the whole application, so it is saved here and put back at the
  // end.
  const QFont before = QToolTip::font();
  QToolTip::setFont(FormTestFont(QStringLiteral("Tahoma"), -12));
  ApplyHintFontReplacement(TFontTempStorage::ModeReplace);  // not allowed: nothing
  EXPECT_EQ(FontHeightOf(QToolTip::font()), -12);
  HintFontReplacement.Set(true, QStringLiteral("Liberation Sans"), 150);
  ApplyHintFontReplacement(TFontTempStorage::ModeReplace);
  // 150 percent of -12 is -18: the percentage scales the size and keeps the sign. Unlike the
  // window walk, the hint font does follow it.
  EXPECT_EQ(FontHeightOf(QToolTip::font()), -18);
  EXPECT_EQ(FontFaceOf(QToolTip::font()), QStringLiteral("Liberation Sans"));
  QToolTip::setFont(before);
}

TEST_F(FormFonts, QualityOptionReachesEveryTextControl) {
  TSmallForm form;
  ApplyFormFonts(&form, false);
  // While the option is off, the walk leaves the style strategy at Qt's default.
  EXPECT_EQ(form.label->font().styleStrategy(), QFont::PreferDefault);
  GlobalFontQualityOn = true;
  GlobalFontQuality = fqNonAntialiased;
  // The flag that leaves the form out holds for quality as well as for faces, so the form keeps
  // PreferDefault below.
  ApplyFormFonts(&form, true);
  EXPECT_EQ(form.label->font().styleStrategy(), QFont::NoAntialias);
  EXPECT_EQ(form.button->font().styleStrategy(), QFont::NoAntialias);
  EXPECT_EQ(form.scroll->font().styleStrategy(), QFont::PreferDefault);
  EXPECT_EQ(form.font().styleStrategy(), QFont::PreferDefault);
}

