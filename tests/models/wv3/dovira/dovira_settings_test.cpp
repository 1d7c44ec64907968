// The DovIra block's settings text.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "dovira/dovira_settings.h"

namespace wv3test {
namespace {

// Sections of keys in memory, as the program's ini holder keeps them.
class TMapIni : public wv3::TDovIraIni {
 public:
  std::map<std::string, std::map<std::string, double>> Sections;
  std::string Current;
  void BeginSection(const char* name) override { Current = name, Sections[Current]; }
  bool OpenSection(const char* name) override {
    if (!Sections.count(name)) return false;
    Current = name;
    return true;
  }
  void WriteInt(const char* key, int32_t value) override { Sections[Current][key] = value; }
  void WriteDouble(const char* key, double value) override { Sections[Current][key] = value; }
  int32_t ReadInt(const char* key, int32_t d) override {
    auto& s = Sections[Current];
    return s.count(key) ? static_cast<int32_t>(s[key]) : d;
  }
  double ReadDouble(const char* key, double d) override {
    auto& s = Sections[Current];
    return s.count(key) ? s[key] : d;
  }
};

TEST(DovIraSettings, SaveThenLoadKeepsEverySetting) {
  wv3::TDovIraSettings a;
  a.ChunkMb = 7;
  a.Func1d = false;
  a.RecalcFunc = false;
  a.EqualMaxDelta = 0.25;
  a.DeepSearch = true;
  a.Prec_Size = 1;
  a.EndStepsOn = a.DfOn = true;
  a.Df = 1e-6;
  a.CyclesInDf = 4;
  a.CritReadyCycles = 3;
  a.CritReadyAuto = a.ByCommandOnly = true;
  a.NoPlateau = a.LastPassWithOpt = a.SurfaceSendEveryRow = false;
  a.SurfaceSendDelay = true;
  a.SurfaceSendTime = 0.5;
  a.SetupParams.Add(-1, 2, 0.5, 0.01, true);
  a.SetupParams.Add(3, 4, 0.25, 0.125, false);
  TMapIni ini;
  a.Save(ini);
  wv3::TDovIraSettings b;
  b.Load(ini);
  EXPECT_EQ(b.ChunkMb, 7);
  EXPECT_FALSE(b.Func1d);
  EXPECT_TRUE(b.Func2d);
  EXPECT_FALSE(b.RecalcFunc);
  EXPECT_EQ(b.EqualMaxDelta, 0.25);
  EXPECT_TRUE(b.DeepSearch);
  EXPECT_EQ(b.Prec_Size, 1);
  EXPECT_TRUE(b.EndStepsOn && b.DfOn && b.CritReadyAuto && b.ByCommandOnly && b.SurfaceSendDelay);
  EXPECT_EQ(b.Df, 1e-6);
  EXPECT_EQ(b.CyclesInDf, 4);
  EXPECT_EQ(b.CritReadyCycles, 3);
  EXPECT_FALSE(b.NoPlateau || b.LastPassWithOpt || b.SurfaceSendEveryRow);
  EXPECT_EQ(b.SurfaceSendTime, 0.5);
  EXPECT_TRUE(b.SetupParams == a.SetupParams);
  EXPECT_EQ(ini.Sections["Main"]["Params"], 2);
}

TEST(DovIraSettings, LoadRules) {
  struct TCase {
    const char* What;
    std::map<std::string, double> Main;
    double ChunkMb;
    int32_t Cycles;
  } cases[] = {
      {"small memory", {{"ChunkMb", 0.5}}, 1, 10},
      {"older key holds the count less 5", {{"CritReadyCycles", 5}}, 4, 10},
      {"newer key wins", {{"CritReadyCycles", 5}, {"CritReadyCycles1", 7}}, 4, 7},
      {"newer key 0", {{"CritReadyCycles", 20}, {"CritReadyCycles1", 0}}, 4, 0},
  };
  for (const TCase& c : cases) {
    TMapIni ini;
    ini.Sections["Main"] = c.Main;
    wv3::TDovIraSettings s;
    s.Load(ini);
    EXPECT_EQ(s.ChunkMb, c.ChunkMb) << c.What;
    EXPECT_EQ(s.CritReadyCycles, c.Cycles) << c.What;
  }
}

TEST(DovIraSettings, MissingParamSectionsArePassedOver) {
  TMapIni ini;
  ini.Sections["Main"] = {{"Params", 3}};
  ini.Sections["Param0"] = {{"min", 1}, {"max", 2}};
  ini.Sections["Param2"] = {{"arg", 1}};
  wv3::TDovIraSettings s;
  s.SetupParams.Add(9, 9, 9, 9, false);
  s.Load(ini);
  ASSERT_EQ(s.SetupParams.Count(), 2);
  EXPECT_EQ(s.SetupParams[0].min, 1);
  EXPECT_EQ(s.SetupParams[0].startstep, 10);  // a new parameter's default
  EXPECT_TRUE(s.SetupParams[1].arg);
  EXPECT_EQ(s.SetupParams[1].max, 100);
}

TEST(DovIraSettings, AHugeParameterCountEndsTheLoad) {
  TMapIni ini;
  ini.Sections["Main"] = {{"Params", 2147483647.0}};
  ini.Sections["Param1"] = {{"min", 5}};
  wv3::TDovIraSettings s;
  s.Load(ini);
  ASSERT_EQ(s.SetupParams.Count(), 1);
  EXPECT_EQ(s.SetupParams[0].min, 5);
}

}  // namespace
}  // namespace wv3test
