// The class-filter panel's check list: which filters and options it shows,
// and how checks switch filters and choose options in the states.

#include <gtest/gtest.h>

#include <vector>

#include "editor/class_filter_panel.h"
#include "scheme/class_filters_list.h"

namespace {

TClassFilterOption FilterOption(int32_t id, const char* name, bool offered = true) {
  TClassFilterOption o;
  o.Id = id;
  o.Name.SetUtf8(name);
  o.Offered = offered;
  return o;
}

TClassFilter Filter(int32_t id, const char* name, int32_t kind,
                    std::vector<TClassFilterOption> options) {
  TClassFilter f;
  f.Id = id;
  f.Name.SetUtf8(name);
  f.Kind = kind;
  f.Options = std::move(options);
  return f;
}

std::vector<QString> Captions(const TTwoLevelCheckList& list) {
  std::vector<QString> out;
  for (const TFilterCheckRow& r : list.Rows) out.push_back(r.Caption);
  return out;
}

class ClassFilterPanel : public ::testing::Test {
 protected:
  void SetUp() override {
    filters_.Filters.push_back(
        Filter(1, "Вид", 0, {FilterOption(11, "Насосы"), FilterOption(12, "Клапаны")}));
    filters_.Filters.push_back(
        Filter(2, "Этап", 2, {FilterOption(21, "Первый"), FilterOption(22, "Второй"),
                              FilterOption(23, "Третий")}));
    // Nothing to offer: options without names or not offered.
    filters_.Filters.push_back(
        Filter(3, "Пустой", 1, {FilterOption(31, ""), FilterOption(32, "Скрытая", false)}));
    auto hidden = Filter(4, "Скрытый", 0, {FilterOption(41, "Да")});
    hidden.Hidden = true;
    filters_.Filters.push_back(hidden);
    filters_.Filters.push_back(Filter(5, "", 0, {FilterOption(51, "Без имени фильтра")}));
  }
  void Fill() { FillClassFilterList(list_, filters_, states_, true); }
  // Clicks the row with the caption (its check toggles) and reports it.
  void Click(const QString& caption) {
    for (size_t i = 0; i < list_.Rows.size(); ++i)
      if (list_.Rows[i].Caption == caption) {
        ASSERT_TRUE(list_.ToggleRow(int32_t(i)));
        ClassFilterCheckChanged(list_, int32_t(i), filters_, states_);
        return;
      }
    FAIL() << caption.toStdString();
  }
  bool Checked(const QString& caption) {
    for (const TFilterCheckRow& r : list_.Rows)
      if (r.Caption == caption) return r.Checked;
    return false;
  }

  // The options chosen in the first active state, in the order chosen.
  std::vector<int32_t> ActiveOptions() const {
    std::vector<int32_t> ids;
    for (const TClassFilterStateOption& e : states_.Active.States.at(0).Entries)
      ids.push_back(e.OptionId);
    return ids;
  }

  TClassFiltersList filters_;
  TClassFilterStates states_;
  TTwoLevelCheckList list_;
};

}  // namespace

TEST_F(ClassFilterPanel, OnlyNamedShownFiltersWithOfferedOptionsAppear) {
  Fill();
  // Groups start collapsed: their options wait inside them.
  EXPECT_EQ(Captions(list_), (std::vector<QString>{QStringLiteral("Вид"), QStringLiteral("Этап")}));
  ASSERT_EQ(list_.Rows[1].Children.size(), 3u);
  EXPECT_EQ(list_.Rows[1].Children[0].Style, 2);
  EXPECT_EQ(list_.Rows[0].Children[0].Style, 0);
  FillClassFilterList(list_, filters_, states_, false);
  EXPECT_TRUE(list_.Rows.empty());
}

TEST_F(ClassFilterPanel, FirstSwitchOnChoosesTheFirstOptionAndOffOnRestoresTheChoice) {
  Fill();
  Click(QStringLiteral("Вид"));
  ASSERT_EQ(states_.Active.Count(), 1);
  EXPECT_EQ(ActiveOptions(), (std::vector<int32_t>{11}));
  EXPECT_TRUE(Checked(QStringLiteral("Насосы")));
  EXPECT_FALSE(Checked(QStringLiteral("Клапаны")));
  // Kind 0 collects every marked option.
  Click(QStringLiteral("Клапаны"));
  EXPECT_EQ(ActiveOptions(), (std::vector<int32_t>{11, 12}));
  Click(QStringLiteral("Насосы"));
  EXPECT_EQ(ActiveOptions(), (std::vector<int32_t>{12}));
  // Off: the state waits in the inactive array with its choice.
  Click(QStringLiteral("Вид"));
  EXPECT_TRUE(states_.Active.Empty());
  ASSERT_EQ(states_.Inactive.Count(), 1);
  EXPECT_EQ(Captions(list_), (std::vector<QString>{QStringLiteral("Вид"), QStringLiteral("Этап")}));
  Click(QStringLiteral("Вид"));
  EXPECT_TRUE(states_.Inactive.Empty());
  ASSERT_EQ(states_.Active.Count(), 1);
  EXPECT_EQ(ActiveOptions(), (std::vector<int32_t>{12}));
  EXPECT_FALSE(Checked(QStringLiteral("Насосы")));
  EXPECT_TRUE(Checked(QStringLiteral("Клапаны")));
  // A new fill shows the active filter expanded with its choice.
  Fill();
  EXPECT_EQ(Captions(list_),
            (std::vector<QString>{QStringLiteral("Вид"), QStringLiteral("Насосы"),
                                  QStringLiteral("Клапаны"), QStringLiteral("Этап")}));
  EXPECT_TRUE(Checked(QStringLiteral("Вид")));
  EXPECT_TRUE(Checked(QStringLiteral("Клапаны")));
}

TEST_F(ClassFilterPanel, OptionsOfOtherKindsAreChosenAlone) {
  Fill();
  Click(QStringLiteral("Этап"));
  Click(QStringLiteral("Третий"));
  ASSERT_EQ(states_.Active.Count(), 1);
  EXPECT_EQ(ActiveOptions(), (std::vector<int32_t>{23}));
  EXPECT_FALSE(Checked(QStringLiteral("Первый")));
  EXPECT_TRUE(Checked(QStringLiteral("Третий")));
  Click(QStringLiteral("Второй"));
  EXPECT_EQ(ActiveOptions(), (std::vector<int32_t>{22}));
}
