/*
 * Checks that the global custom colour table and Qt's colour dialog hand values to each other in
 * both directions, and that a printer snapshot holds usable numbers with or without a printer.
 */
#include <gtest/gtest.h>

#include <QColorDialog>

#include <algorithm>
#include <iterator>

#include "foundation/custom_colors.h"
#include "foundation/printer_parameters.h"
#include "foundation/ui/color_dialog_colors.h"
#include "foundation/ui/printer_query.h"

TEST(ColorDialogColors, RoundTripThroughQtsDialog) {
  QColorDialog dialog;
  CustomColors[0] = 0x0000FF;  // red
  CustomColors[5] = 0x123456;
  FillColorDialogCustomColors(&dialog);
  EXPECT_EQ(QColorDialog::customColor(0), QColor(255, 0, 0));
  // The table keeps red in the lowest byte, so 0x123456 comes out as red 0x56, green 0x34, blue
  // 0x12.
  EXPECT_EQ(QColorDialog::customColor(5), QColor(0x56, 0x34, 0x12));
  QColorDialog::setCustomColor(1, QColor(0, 0, 255));
  TakeColorDialogCustomColors(&dialog);
  EXPECT_EQ(CustomColors[1], 0xFF0000u);
  EXPECT_EQ(CustomColors[5], 0x123456u);
  // Overwriting the table makes the null call observable: slot 1 would return to 0xFF0000 if
  // anything were still copied.
  std::fill(std::begin(CustomColors), std::end(CustomColors), 0xFFFFFFu);
  TakeColorDialogCustomColors(static_cast<QColorDialog*>(nullptr));  // nothing without a dialog
  EXPECT_EQ(CustomColors[1], 0xFFFFFFu);
}

TEST(PrinterQuery, QtPrinterSupport) {
  InstallQtPrinterQuery();
  TPrinterParameters printer;
  if (printer.PrinterName.isEmpty()) {
    // No printer here: the snapshot keeps its numbers.
    EXPECT_EQ(printer.ResolutionX, 600);
    EXPECT_EQ(printer.PageWidth, 4960);
  } else {
    EXPECT_GT(printer.ResolutionX, 0);
    EXPECT_GE(printer.PhysicalWidth, printer.PageWidth);
  }
  // The query is installed process-wide, so it is taken out again before later tests run.
  InstallPrinterQuery(nullptr);
}
