// The three-colour indicator drawn through the program's drawing services
// onto an offscreen image, checked by the pixels at chosen spots: filled
// with the colour of its level, framed when a border is set, its header
// drawn only when it fits.

#include <QImage>
#include <QPainter>

#include "execution/block_call_stack.h"
#include "execution/fp_state.h"
#include "function_run_support.h"

namespace {

using namespace wv3test;
using Wv3RygDrawRun = FunctionRunTest;

const std::vector<TRunVar> kIndicatorVars = {{"S", "Start", 'i'}, {"S", "Ready", 'o'},
                                             {"D", "value", 'i'}, {"D", "low", 'i'},
                                             {"D", "high", 'i'},  {"I", "color", 'o'},
                                             {"L", "is_high", 'o'}, {"L", "is_medium", 'o'},
                                             {"L", "is_low", 'o'}};

// The block drawn at (10, 10) with the given size on a white image.
QImage DrawIndicator(TBlock* block, int32_t width, int32_t height) {
  QImage image(240, 80, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    TFPState fp;
    BFStack().Push(block, &painter, fp);
    ZPX_DRAWDATA draw{};
    draw.DoubleZoom = 1;
    draw.RectValid = 1;
    draw.Left = 10;
    draw.Top = 10;
    draw.Width = width;
    draw.Height = height;
    draw.FullDraw = 1;
    void* library = dlopen(kWv3Library.c_str(), RTLD_NOW | RTLD_NOLOAD);
    auto model = library ? reinterpret_cast<int32_t (*)(int32_t, ZPX_BLOCKDATA*, void*)>(
                               dlsym(library, "RYG"))
                         : nullptr;
    EXPECT_NE(model, nullptr);
    if (model) model(ZPX_BFM_DRAW, &block->BlockData, &draw);
    if (library) dlclose(library);
    BFStack().Pop(fp);
  }
  return image;
}

// Pixels of the colour (0x00BBGGRR as models give colours) within a rectangle.
int CountOf(const QImage& image, const QRect& area, uint32_t colorRef) {
  const QColor wanted(colorRef & 0xFF, (colorRef >> 8) & 0xFF, (colorRef >> 16) & 0xFF);
  int count = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (QColor(image.pixel(x, y)) == wanted) ++count;
  return count;
}

int DarkPixels(const QImage& image, const QRect& area) {
  int count = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) {
      const QColor c(image.pixel(x, y));
      if (c.red() < 0x60 && c.green() < 0x60 && c.blue() < 0x60) ++count;
    }
  return count;
}

TEST_F(Wv3RygDrawRun, TheIndicatorShowsItsLevelsColourFrameAndFittingHeader) {
  constexpr uint32_t kRed = 0x0000FF, kBlue = 0xFF0000;
  struct Case {
    const char* Name;
    bool Border;
    int32_t Width;
    const char* Header;
    bool HeaderShown;
  } const cases[] = {
      {"plain", false, 200, "", false},
      {"framed", true, 200, "", false},
      {"a header that fits", false, 200, "Бак", true},
      {"a header too wide for the block", false, 40, "Очень длинный заголовок блока", false},
  };
  for (const Case& c : cases) {
    NewScheme();
    LibraryBlock(Root(), "Ryg", kWv3Library, "RYG", kIndicatorVars);
    Attach(1);
    TBlock* block = Block("Ryg");
    LoadState("Ryg", std::string("zpxcppsetupparameters\r\nbegin\r\n") +
                         "var border_flag " + (c.Border ? "1" : "0") + "\r\n" +
                         "var border_color " + std::to_string(kBlue) + "\r\n" +
                         "var header_flag 1\r\nvar header_text \"" + c.Header + "\"\r\n" +
                         "var header_height 14\r\nvar header_color 0\r\n" +
                         "var value_flag 0\r\nend\r\n");
    SetVarValue<int32_t>(block, "color", static_cast<int32_t>(kRed));
    const QImage image = DrawIndicator(block, c.Width, 40);

    // Filled with the level's colour inside, nothing drawn outside.
    EXPECT_EQ(QColor(image.pixel(10 + c.Width / 2, 12)), QColor(Qt::red)) << c.Name;
    EXPECT_EQ(QColor(image.pixel(5, 30)), QColor(Qt::white)) << c.Name;
    EXPECT_EQ(QColor(image.pixel(10 + c.Width + 5, 30)), QColor(Qt::white)) << c.Name;
    // The left edge: the frame's colour, or the fill without a frame.
    EXPECT_EQ(QColor(image.pixel(10, 30)), c.Border ? QColor(Qt::blue) : QColor(Qt::red)) << c.Name;
    EXPECT_EQ(CountOf(image, QRect(10, 10, c.Width, 40), kBlue) > 0, c.Border) << c.Name;
    // The header's ink (dark, whatever the smoothing of the font).
    EXPECT_EQ(DarkPixels(image, QRect(10, 10, c.Width, 40)) > 0, c.HeaderShown) << c.Name;
  }
}

}  // namespace
