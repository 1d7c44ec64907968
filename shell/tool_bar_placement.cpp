/*
 * Carries a tool bar's placement between its settings section and its geometry. LoadSettings fills
 * the Saved fields, RestoredGeometry builds a geometry from them, and SaveSettings writes the
 * geometry it is given. Saving does not touch the Saved fields, so RestoredGeometry still gives
 * what was loaded.
 */
#include "shell/tool_bar_placement.h"

#include "foundation/app_ini_file.h"

void TToolBarPlacement::LoadSettings(TAppIniFile& ini, const QString& section,
                                     int32_t defaultLeft, int32_t defaultTop,
                                     int32_t currentWidth) {
  PlacementRestored = false;
  DefaultLeft = defaultLeft;
  DefaultTop = defaultTop;
  SavedLeft = ini.ReadInteger(section, QStringLiteral("Left"), defaultLeft);
  SavedTop = ini.ReadInteger(section, QStringLiteral("Top"), defaultTop);
  SavedWidth = ini.ReadInteger(section, QStringLiteral("Width"), currentWidth);
  SavedVisible = ini.ReadBool(section, QStringLiteral("Visible"), true);
  SavedDocked = ini.ReadBool(section, QStringLiteral("Docked"), true);
}

void TToolBarPlacement::SaveSettings(TAppIniFile& ini, const QString& section,
                                     const TToolBarGeometry& now) const {
  // The file keeps "Docked" while the geometry has Floating, hence the negation here and in
  // RestoredGeometry.
  ini.WriteBool(section, QStringLiteral("Docked"), !now.Floating);
  ini.WriteInteger(section, QStringLiteral("Left"), now.Left);
  ini.WriteInteger(section, QStringLiteral("Top"), now.Top);
  ini.WriteInteger(section, QStringLiteral("Visible"), now.Visible ? 1 : 0);
  // Skipped for a docked bar, so the key keeps its last floating width.
  if (now.Floating && !FixedWidth) ini.WriteInteger(section, QStringLiteral("Width"), now.Width);
}

TToolBarGeometry TToolBarPlacement::RestoredGeometry(int32_t currentWidth) const {
  TToolBarGeometry g;
  g.Left = SavedLeft;
  g.Top = SavedTop;
  g.Width = FixedWidth ? currentWidth : SavedWidth;
  g.Visible = SavedVisible;
  g.Floating = !SavedDocked;
  return g;
}
