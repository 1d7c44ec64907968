// A new subsystem taking over another's editor settings, its layers only
// when asked.

#include <gtest/gtest.h>

#include "scheme/macro_block.h"
#include "scheme_files/subsystem_settings_copy.h"

namespace {

// Holds settings and layers a new subsystem does not have: two layers and two configurations
// against one of each, so the tests can tell copied from untouched.
struct TSettingsSource {
  TSettingsSource() {
    from.FieldWidth = 1234;
    from.GridY = 7;
    from.AddLayer("Extra", false, 0);
    from.AddLayerConfig("Night", -1);
  }
  TMacroBlock from{nullptr, "From", false};
};

TEST(SubsystemSettingsCopy, SettingsAlwaysLayersOnlyWhenAsked) {
  TSettingsSource source;
  TMacroBlock to(nullptr, "To", false);
  CopyEditorSettings(to, &source.from, false);
  EXPECT_EQ(to.FieldWidth, 1234);
  EXPECT_EQ(to.GridY, 7);
  // The target keeps the single layer and configuration it was made with.
  EXPECT_EQ(to.Layers.size(), 1u);
  EXPECT_EQ(to.LayerConfigs.size(), 1u);

  // Copying again into the same target must replace its layers, not append to them: 2 afterwards,
  // not 1 + 2 = 3.
  CopyEditorSettings(to, &source.from, true);
  ASSERT_EQ(to.Layers.size(), 2u);
  EXPECT_EQ(to.Layers[1]->Name.GetUtf8(), "Extra");
  EXPECT_EQ(to.Layers[1]->Id, source.from.Layers[1]->Id);
  ASSERT_EQ(to.LayerConfigs.size(), 2u);
  EXPECT_EQ(to.CurrentLayerConfig()->Name.GetUtf8(), "Night");
}

TEST(SubsystemSettingsCopy, NoSourceOrItselfChangesNothing) {
  TSettingsSource source;
  source.from.FieldWidth = 999;
  // Layers are asked for here because clearing the target's list before reading the source would
  // empty both when they are one object.
  CopyEditorSettings(source.from, &source.from, true);
  CopyEditorSettings(source.from, nullptr, true);
  EXPECT_EQ(source.from.FieldWidth, 999);
  EXPECT_EQ(source.from.Layers.size(), 2u);
  EXPECT_EQ(source.from.LayerConfigs.size(), 2u);
}

}  // namespace
