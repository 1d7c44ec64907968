/*
 * Checks the helpers that fill a combo box with subsystem layers, keep its companion button in
 * step and paint its items. A fake layer source with three layers feeds them all, so the expected
 * rows follow from its positions. The button is enabled only while the selected layer differs from
 * the current one, apart from the case without a selection. Painting is checked by reading single
 * pixels, with marker images whose colour tells their index.
 */
#include "interface_texts/ui/layer_choosers.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QImage>
#include <QPainter>
#include <QPushButton>

#include <map>
#include <string>
#include <vector>

namespace {

// ids and states run in parallel by position, while names are looked up by id. The getters do not
// check the position, so a test that shortens ids shortens states as well.
class TFakeLayers : public TSubsystemLayers {
 public:
  int32_t LayerCount() const override { return static_cast<int32_t>(ids.size()); }
  bool HasCurrentConfiguration() const override { return hasConfig; }
  int32_t ConfigLayerId(int32_t position) const override { return ids[position]; }
  char ConfigLayerState(int32_t position) const override { return states[position]; }
  int32_t ConfigCurrentLayerId() const override { return current; }
  bool FindLayerName(int32_t id, QString* name) const override {
    auto it = names.find(id);
    // An unknown id leaves the caller's string untouched.
    if (it == names.end()) return false;
    *name = it->second;
    return true;
  }
  std::vector<int32_t> ids;
  std::string states;
  int32_t current = 0;
  bool hasConfig = true;
  std::map<int32_t, QString> names;
};

TFakeLayers ThreeLayers() {
  TFakeLayers layers;
  layers.ids = {10, 20, 30};
  // As the drawing test shows, "*" is selectable and visible, "~" visible only and "-" hidden.
  layers.states = "*~-";
  layers.current = 10;
  // Short names: the text is drawn last and would cover markers it reaches.
  layers.names = {{10, QStringLiteral("О")}, {20, QStringLiteral("В")}, {30, QStringLiteral("С")}};
  return layers;
}

QPixmap MarkerImage(int32_t index) {
  QPixmap pixmap(16, 16);
  // Each index gets its own red value, so a pixel names its image: 170 can only be image 17.
  pixmap.fill(QColor(index * 10, 0, 0));
  return pixmap;
}

}  // namespace

TEST(LayerChoosers, FillLayerCombo) {
  QComboBox combo;
  QPushButton button;
  const TFakeLayers layers = ThreeLayers();
  // The last argument is a layer id, not a row: 20 sits at position 1.
  FillLayerCombo(&combo, &button, &layers, 20);
  ASSERT_EQ(combo.count(), 3);
  EXPECT_EQ(combo.itemText(1), QStringLiteral("В"));
  EXPECT_EQ(combo.currentIndex(), 1);
  EXPECT_TRUE(combo.isEnabled());
  EXPECT_TRUE(button.isEnabled());

  FillLayerCombo(&combo, &button, &layers, 10);  // already the current layer
  EXPECT_EQ(combo.currentIndex(), 0);
  EXPECT_FALSE(button.isEnabled());

  // A single layer leaves nothing to choose, so the combo still shows it but is disabled. The
  // button may be null.
  TFakeLayers one = ThreeLayers();
  one.ids = {10};
  one.states = "*";
  FillLayerCombo(&combo, nullptr, &one, 10);
  EXPECT_EQ(combo.count(), 1);
  EXPECT_FALSE(combo.isEnabled());

  // Without a layer source the rows of the previous fill have to go, and both controls are
  // disabled.
  FillLayerCombo(&combo, &button, nullptr, 10);
  EXPECT_EQ(combo.count(), 0);
  EXPECT_FALSE(combo.isEnabled());
  EXPECT_FALSE(button.isEnabled());
}

TEST(LayerChoosers, CurrentLayerAndButton) {
  QComboBox combo;
  QPushButton button;
  const TFakeLayers layers = ThreeLayers();
  FillLayerCombo(&combo, &button, &layers, 30);
  EXPECT_TRUE(button.isEnabled());
  SelectCurrentLayerInCombo(&combo, &button, &layers);
  EXPECT_EQ(combo.currentIndex(), 0);
  EXPECT_FALSE(button.isEnabled());
  combo.setCurrentIndex(2);
  // Nothing connects the two widgets here, so after each change of row the button has to be
  // updated by this call.
  UpdateLayerComboButton(&combo, &button, &layers);
  EXPECT_TRUE(button.isEnabled());
  combo.setCurrentIndex(0);
  UpdateLayerComboButton(&combo, &button, &layers);
  EXPECT_FALSE(button.isEnabled());
  combo.setCurrentIndex(-1);
  UpdateLayerComboButton(&combo, &button, &layers);
  // With no row selected there is no layer to compare, and the button follows the combo's enabled
  // state.
  EXPECT_EQ(button.isEnabled(), combo.isEnabled());
}

TEST(LayerChoosers, DrawnItemsCarryTheirMarkers) {
  QComboBox combo;
  const TFakeLayers layers = ThreeLayers();
  FillLayerCombo(&combo, nullptr, &layers, 10);
  // The source is shared by later tests too, hence the reset to null at the end.
  SetVarTreeImageSource(MarkerImage);
  const QRect rect(0, 0, 100, 20);
  auto draw = [&](int index, bool selected, bool enabled) {
    QImage canvas(100, 20, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    DrawLayerComboItem(painter, &combo, &layers, index, rect, selected, enabled);
    // Painting has to finish before the image is handed back and read.
    painter.end();
    return canvas;
  };
  const int middle = 10;  // images centred vertically: rows 2..17
  // Item 0: current layer, selectable, visible.
  QImage item = draw(0, false, true);
  // Markers are 16 wide in steps of 20 from the right edge, at x 80, 60 and 40; adding 8 hits the
  // middle of each.
  EXPECT_EQ(item.pixelColor(80 + 8, middle), QColor(170, 0, 0));
  EXPECT_EQ(item.pixelColor(60 + 8, middle), QColor(160, 0, 0));
  EXPECT_EQ(item.pixelColor(40 + 8, middle), QColor(150, 0, 0));
  // Row 1 lies just above the images, (20 - 16) / 2 = 2, so it shows the bare background.
  EXPECT_EQ(item.pixelColor(80 + 8, 1), combo.palette().color(QPalette::Base));
  item = draw(0, true, true);
  // A selected row takes image 18 for the current mark where an unselected one takes 17.
  EXPECT_EQ(item.pixelColor(80 + 8, middle), QColor(180, 0, 0));
  EXPECT_EQ(item.pixelColor(80 + 8, 1), combo.palette().color(QPalette::Highlight));
  // Item 1: visible only. Item 2: hidden, no markers. Disabled: no markers.
  item = draw(1, false, true);
  EXPECT_EQ(item.pixelColor(40 + 8, middle), QColor(150, 0, 0));
  EXPECT_NE(item.pixelColor(60 + 8, middle), QColor(160, 0, 0));
  EXPECT_NE(item.pixelColor(80 + 8, middle), QColor(170, 0, 0));
  item = draw(2, false, true);
  EXPECT_NE(item.pixelColor(40 + 8, middle), QColor(150, 0, 0));
  item = draw(0, false, false);
  EXPECT_NE(item.pixelColor(80 + 8, middle), QColor(170, 0, 0));
  SetVarTreeImageSource(nullptr);
}
