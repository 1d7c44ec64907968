// The records the library hands the program, as sized by the library: the
// sizes it passes as servSize and the places of the fields it reads. (The
// header pins every offset at compile time; these catch a record that a
// change of the header would move under the library.)

#include <gtest/gtest.h>

#include "service_api/zpx_model_api.h"

TEST(Wv3RecordLayout, SizesTheLibraryPasses) {
  struct Case {
    const char* Name;
    size_t Size, Expected;
  } const cases[] = {
      {"ZPX_BLOCKDATA", sizeof(ZPX_BLOCKDATA), 88},
      {"ZPX_TOOLEXTCALLDATA", sizeof(ZPX_TOOLEXTCALLDATA), 96},
      {"ZPX_SERVFONTPARAMS", sizeof(ZPX_SERVFONTPARAMS), 864},
      {"ZPX_VARDESCRIPTION", sizeof(ZPX_VARDESCRIPTION), 104},
      {"ZPX_POINTDESCRIPTION", sizeof(ZPX_POINTDESCRIPTION), 152},
      {"ZPX_CONNDESCRIPTION", sizeof(ZPX_CONNDESCRIPTION), 184},
      {"ZPX_BLOCKDESCRIPTION", sizeof(ZPX_BLOCKDESCRIPTION), 208},
      {"ZPX_EDITORPARAMETERS", sizeof(ZPX_EDITORPARAMETERS), 344},
      {"ZPX_BLOCKTEXTRECTDATA", sizeof(ZPX_BLOCKTEXTRECTDATA), 104},
      {"ZPX_BLOCKDIMENSIONS", sizeof(ZPX_BLOCKDIMENSIONS), 56},
      {"ZPX_CONNAPPEARANCE", sizeof(ZPX_CONNAPPEARANCE), 56},
      {"ZPX_INITIALCALCDATA", sizeof(ZPX_INITIALCALCDATA), 8},
      {"ZPX_NGSCDATA", sizeof(ZPX_NGSCDATA), 80},
  };
  for (const Case& c : cases) EXPECT_EQ(c.Size, c.Expected) << c.Name;
}

TEST(Wv3RecordLayout, FieldPlaces) {
  EXPECT_EQ(offsetof(ZPX_BLOCKDATA, ExceptionTag), 80u);
  EXPECT_EQ(offsetof(ZPX_TOOLEXTCALLDATA, Result), 80u);
  EXPECT_EQ(offsetof(ZPX_TOOLEXTCALLDATA, Block), 88u);
  EXPECT_EQ(offsetof(ZPX_SERVFONTPARAMS, NameA), 8u);
  EXPECT_EQ(offsetof(ZPX_SERVFONTPARAMS, NameW), 272u);
  EXPECT_EQ(offsetof(ZPX_SERVFONTPARAMS, CharSet), 792u);
  EXPECT_EQ(offsetof(ZPX_SERVFONTPARAMS, StrikeOut), 856u);
  EXPECT_EQ(offsetof(ZPX_BLOCKDESCRIPTION, ExtId), 168u);
  EXPECT_EQ(offsetof(ZPX_NGSCDATA, ClientAddressA), 32u);
  EXPECT_EQ(offsetof(ZPX_NGSCDATA, Active), 72u);
  // The W form of a text pair lies one slot after its A form.
  EXPECT_EQ(offsetof(ZPX_BLOCKDATA, BlockNameW) - offsetof(ZPX_BLOCKDATA, BlockNameA), 8u);
}
