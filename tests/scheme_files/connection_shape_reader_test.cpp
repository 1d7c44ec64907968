/*
 * Rebuilds connection points and segments from the bytes their own SaveBin wrote and checks that
 * nothing is lost or left over. The kind is not part of those bytes: the caller passes it to
 * ReadPoint or ReadSegment, which choose the class to make from it. Points are compared by saving
 * the rebuilt object again, segments by their text line. Input that is cut short, or a kind with
 * no class, must give null rather than a half-filled object.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "connections/conn_end_points.h"
#include "connections/conn_line.h"
#include "connections/conn_point.h"
#include "scheme_files/connection_shape_reader.h"
#include "tests/connections/conn_test_support.h"

TEST(ConnectionShapeReader, PointOfEveryKindReadsBackWhatItsWriterWrote) {
  std::vector<std::unique_ptr<TConnPoint>> points;
  points.push_back(std::make_unique<TConnInternalPoint>(-5, 6));
  auto block = BlockEnd("Блок", "x.y[2]", true);
  // Label fields are set so that a reader skipping them would change the second save; -300 does
  // not fit in one byte.
  block->LabelDX = -300;
  block->LabelDY = 12;
  block->Flags |= cpfLabelFixed;
  points.push_back(std::move(block));
  points.push_back(std::make_unique<TConnBusPoint>(1, 2, 42, "ch"));
  points.push_back(std::make_unique<TConnBusBlockPoint>(3, 4, "P", "port"));
  for (auto& p : points) {
    TTestSink sink;
    ASSERT_TRUE(p->SaveBin(&sink.io, false));
    std::string bytes = sink.Bytes();
    TTestSource source(bytes);
    std::unique_ptr<TConnPoint> back = TConnectionShapeReader(&source.io).ReadPoint(p->GetKind());
    ASSERT_TRUE(back) << p->GetKind();
    EXPECT_EQ(back->GetKind(), p->GetKind());
    // The reader must stop exactly at the end of the point, because in a stored connection the
    // next item follows directly.
    EXPECT_EQ(source.io.GetPosition(), static_cast<int32_t>(bytes.size()));
    TTestSink again;
    ASSERT_TRUE(back->SaveBin(&again.io, false));
    EXPECT_EQ(again.Bytes(), bytes) << p->GetKind();
    // Every shorter input fails.
    for (size_t n = 0; n < bytes.size(); ++n) {
      std::string cut = bytes.substr(0, n);
      TTestSource shorter(cut);
      EXPECT_FALSE(TConnectionShapeReader(&shorter.io).ReadPoint(p->GetKind())) << n;
    }
  }
  // With 32 bytes to read, the null answers below come from the unknown kinds 4 and -1, not from
  // an empty input.
  std::string zeros(32, '\0');
  TTestSource any(zeros);
  EXPECT_EQ(TConnectionShapeReader(&any.io).ReadPoint(4), nullptr);
  EXPECT_EQ(TConnectionShapeReader(&any.io).ReadPoint(-1), nullptr);
}

TEST(ConnectionShapeReader, SegmentReadsBackAndShortInputFails) {
  const TConnBezier curve(1, 2, -3, 4, INT32_MIN, INT32_MAX);
  TTestSink sink;
  ASSERT_TRUE(curve.SaveBin(&sink.io));
  std::string bytes = sink.Bytes();
  // Six 32-bit numbers make 24 bytes: the two ends, then the two control offsets. The first end,
  // 1, comes first with its low byte leading.
  EXPECT_EQ(bytes.size(), 24u);
  EXPECT_EQ(bytes.substr(0, 4), std::string("\x01\x00\x00\x00", 4));
  TTestSource source(bytes);
  auto back = TConnectionShapeReader(&source.io).ReadSegment(cskBezier);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->GetKind(), cskBezier);
  EXPECT_EQ(back->TextLine(), curve.TextLine());
  TTestSink straight;
  ASSERT_TRUE(TConnLine(7, 3).SaveBin(&straight.io));
  std::string line = straight.Bytes();
  TTestSource lineSource(line);
  auto lineBack = TConnectionShapeReader(&lineSource.io).ReadSegment(cskLine);
  ASSERT_TRUE(lineBack);
  EXPECT_EQ(lineBack->GetKind(), cskLine);
  EXPECT_EQ(lineBack->TextLine(), "line 7 3");
  // 20 bytes hold five of the six numbers, so the read fails at the last one.
  std::string cut = bytes.substr(0, 20);
  TTestSource shorter(cut);
  EXPECT_FALSE(TConnectionShapeReader(&shorter.io).ReadSegment(cskBezier));
  TTestSource any(bytes);
  EXPECT_EQ(TConnectionShapeReader(&any.io).ReadSegment(2), nullptr);
}
