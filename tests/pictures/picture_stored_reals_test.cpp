// Reals of the picture text form: every finite value a picture keeps goes
// through its text and back unchanged, whatever its exponent; a value that
// is not finite is refused with a load error and leaves the default.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "pictures/graph_container.h"
#include "pictures/graph_ellipse.h"
#include "tests/pictures/picture_form_support.h"

namespace {

// Picks the one field under test: the first two are fields of the container, the other two of the
// arc inside it.
enum class TPictureRealForm { kAngle, kScale, kArcStart, kArcEnd };

// Names the form in failure messages. The default branch serves kArcEnd, so a form added to the
// enum needs its own case or it is reported as an arc end.
const char* PictureRealFormName(TPictureRealForm form) {
  switch (form) {
    case TPictureRealForm::kAngle: return "picture angle";
    case TPictureRealForm::kScale: return "picture scale";
    case TPictureRealForm::kArcStart: return "arc start";
    default: return "arc end";
  }
}

// A picture holding one arc, with the value in the field of that form.
void PutPictureReal(TGraphContainer& picture, TPictureRealForm form, double value) {
  // The constructor links the arc into the picture, where PictureReal later finds it as the first
  // item.
  auto* arc = new TGraphEllipse(&picture);
  arc->Rect = TERect(0, 0, 20, 10);
  arc->Shape = 2;
  switch (form) {
    case TPictureRealForm::kAngle: picture.RotAngle = value; break;
    case TPictureRealForm::kScale: picture.ScaleFactor = value; break;
    case TPictureRealForm::kArcStart: arc->StartAngle = value; break;
    case TPictureRealForm::kArcEnd: arc->EndAngle = value; break;
  }
}

// Gives -1 when the first item is not an ellipse. That is neither a tested value nor a default, so
// a lost arc cannot pass for a good reading.
double PictureReal(const TGraphContainer& picture, TPictureRealForm form) {
  const auto* arc = dynamic_cast<const TGraphEllipse*>(picture.First);
  switch (form) {
    case TPictureRealForm::kAngle: return picture.RotAngle;
    case TPictureRealForm::kScale: return picture.ScaleFactor;
    case TPictureRealForm::kArcStart: return arc ? arc->StartAngle : -1;
    default: return arc ? arc->EndAngle : -1;
  }
}

// Compares the bytes, which is stricter than ==: 0.0 and -0.0 are equal to == but differ here.
bool SamePictureRealBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST(PictureStoredReals, EveryFiniteRealReadsBackAndOthersAreRefused) {
  const double inf = std::numeric_limits<double>::infinity();
  // Covers very large and very small exponents, fractions with no exact binary form such as 0.1
  // and 1/3, and whole numbers. Writing with a fixed number of decimals would turn -1.5e-300 into
  // zero, and the largest double has 309 digits before its point.
  const double finite[] = {9.99e32, 1e44, -1.5e-300, 6.9e42, 0.1, 1.0 / 3, -7, 12345,
                           std::numeric_limits<double>::max()};
  const double refused[] = {inf, -inf, std::nan("")};
  const TPictureRealForm forms[] = {TPictureRealForm::kAngle, TPictureRealForm::kScale,
                                    TPictureRealForm::kArcStart, TPictureRealForm::kArcEnd};
  for (const TPictureRealForm form : forms) {
    // What a freshly made picture holds in that field: scale 1, angles 0. A refused value must
    // leave exactly this.
    const double fallback = form == TPictureRealForm::kScale ? 1.0 : 0.0;
    auto roundTrip = [&](double value, bool accepted) {
      TGraphContainer picture;
      PutPictureReal(picture, form, value);
      const std::string text = PictureTextOf(picture);
      TGraphContainer back;
      TTextFileStack reader;
      // The read succeeds even for a refused value; the refusal shows only as an error counted in
      // the reader.
      EXPECT_TRUE(ReadPictureText(text, back, reader));
      const double read = PictureReal(back, form);
      if (accepted) {
        EXPECT_EQ(ErrorCount(reader), 0) << PictureRealFormName(form) << "\n" << text;
        EXPECT_TRUE(SamePictureRealBits(read, value))
            << PictureRealFormName(form) << ": " << value << " read as " << read << "\n" << text;
      } else {
        EXPECT_EQ(ErrorCount(reader), 1) << PictureRealFormName(form) << "\n" << text;
        // NaN equals nothing, so a NaN that slipped through would fail here as well.
        EXPECT_EQ(read, fallback) << PictureRealFormName(form) << "\n" << text;
      }
      // The rest of the picture still reads.
      const auto* arc = dynamic_cast<const TGraphEllipse*>(back.First);
      // Inside a lambda this leaves only the lambda, so the remaining values are still tried.
      ASSERT_NE(arc, nullptr) << text;
      EXPECT_TRUE(arc->Rect.Equals(TERect(0, 0, 20, 10))) << text;
    };
    for (const double v : finite) roundTrip(v, true);
    for (const double v : refused) roundTrip(v, false);
  }
}

}  // namespace
