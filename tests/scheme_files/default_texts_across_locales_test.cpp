// Default texts of the number kinds read the same whatever the locale: a
// scheme written under a ',' decimal locale opens with the same defaults
// under a '.' locale, and the other way round.
#include <gtest/gtest.h>

#include <QLocale>

#include <cctype>
#include <memory>
#include <optional>
#include <string>

#include "scheme_files/var_text_reader.h"
#include "tests/variables/comma_locale.h"
#include "tests/variables/form_test_streams.h"
#include "variables/huge_double.h"
#include "variables/plain_vars.h"
#include "variables/type_letters.h"
#include "variables/var_factory.h"

namespace {

// The program's locale for the life of the object: one with ',' as the
// decimal separator, or the C locale.
class TLocaleUnder {
 public:
  explicit TLocaleUnder(bool comma) : old_(QLocale()) {
    if (comma)
      comma_.emplace();
    else
      QLocale::setDefault(QLocale::c());
  }
  ~TLocaleUnder() {
    comma_.reset();
    QLocale::setDefault(old_);
  }

 private:
  QLocale old_;
  std::optional<TScopedCommaLocale> comma_;
};

std::string DefaultVarTextLine(TVar& v) {
  return WrittenBytes([&](TBaseIO* io) { EXPECT_TRUE(v.SaveText(io, 0, 0)); });
}

// The variable a scheme text line describes, as the structure reader makes it.
std::unique_ptr<TVar> ReadLine(const std::string& line) {
  TTextOfLines text(line);
  const char* cursor = nullptr;
  std::string word = text.reader.ReadWord(cursor);
  for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  std::unique_ptr<TVar> v(NewVarOfType(TypeLetterFromKeyword(word), "", nullptr, false));
  EXPECT_NE(v, nullptr);
  if (v) {
    EXPECT_TRUE(TVarTextReader(text.reader).ReadLine(*v, cursor, "P"));
  }
  EXPECT_EQ(text.Errors(), "");
  return v;
}

template <class TKind>
void ExpectSameDefaultsAcrossLocales() {
  const struct {
    const char* typed;
    double value;
  } cases[] = {
      {"1,5", 1.5},   {"1.5", 1.5},        {"-2,25e3", -2250.0}, {",5", 0.5},
      {"3ю14", 3.14}, {"1 000,5", 1000.5}, {"0,0", 0.0},         {"?", HugeDouble},
  };
  for (bool writtenUnderComma : {true, false}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.typed) +
                   (writtenUnderComma ? " written under ','" : " written under '.'"));
      const auto expected = static_cast<decltype(TKind::DefValue)>(c.value);
      std::string line, text;
      {
        TLocaleUnder locale(writtenUnderComma);
        TKind v("v");
        v.ParseDefaultText(c.typed);
        EXPECT_EQ(v.DefValue, expected);
        text = v.DefaultText();
        line = DefaultVarTextLine(v);
      }
      TLocaleUnder locale(!writtenUnderComma);
      std::unique_ptr<TVar> back = ReadLine(line);
      ASSERT_NE(back, nullptr);
      auto* read = dynamic_cast<TKind*>(back.get());
      ASSERT_NE(read, nullptr);
      EXPECT_EQ(read->DefValue, expected);
      EXPECT_EQ(read->DefaultText(), text);
    }
  }
}

TEST(DefaultTextsAcrossLocales, DoubleDefaultsOpenWithTheSameValues) {
  ExpectSameDefaultsAcrossLocales<TDoubleVar>();
}

TEST(DefaultTextsAcrossLocales, FloatDefaultsFollowTheDoubleRule) {
  ExpectSameDefaultsAcrossLocales<TFloatVar>();
}

}  // namespace
