/*
 * Checks Variant: the separate unassigned, null and empty-text states, numeric reads and their
 * failures, and VarToStr writing by a TFormatSettings.
 */
#include "platform/core/Variant.h"

#include <gtest/gtest.h>

#include "platform/core/DateUtils.h"
#include "platform/core/Exceptions.h"

namespace vcl {
namespace {

TEST(Variant, NullIsDistinctFromUnassignedAndFromEmptyText) {
  EXPECT_TRUE(Variant().IsEmpty());
  EXPECT_FALSE(Variant().IsNull());
  EXPECT_TRUE(Variant::Null().IsNull());
  EXPECT_FALSE(Variant(std::string()).IsNull());
  EXPECT_NE(Variant::Null(), Variant());
  EXPECT_NE(Variant::Null(), Variant(""));
}

TEST(Variant, NullReadAsNumberFailsButReadsAsEmptyText) {
  EXPECT_THROW(Variant::Null().AsFloat(), EVariantError);
  EXPECT_THROW(Variant::Null().AsInteger(), EVariantError);
  EXPECT_EQ(Variant::Null().AsString(), "");
  EXPECT_EQ(Variant().AsString(), "");
}

TEST(Variant, NumbersConvert) {
  EXPECT_DOUBLE_EQ(Variant("  12.5 ").AsFloat(), 12.5);
  // Halves round away from zero when read as integers, so 2.5 gives 3 and -2.5 gives -3.
  EXPECT_EQ(Variant(2.5).AsInteger(), 3);
  EXPECT_EQ(Variant(-2.5).AsInteger(), -3);
  EXPECT_EQ(Variant(15.0).AsString(), "15");
  EXPECT_EQ(Variant(0.1).AsString(), "0.1");
  EXPECT_THROW(Variant("abc").AsFloat(), EVariantError);
  EXPECT_THROW(Variant("").AsFloat(), EVariantError);
}

TEST(Variant, VarToStrWritesNumbersAndDatesByTheSettings) {
  TFormatSettings brazilian;
  brazilian.DecimalSeparator = ",";
  struct Case {
    Variant value;
    const char* text;
  };
  // Null and unassigned both write as empty text, and the decimal separator comes from the
  // settings. 0.1 + 0.2 is written "0,3" without float noise. Dates are written day first, and a
  // date without a time part is written without one.
  const Case cases[] = {
      {Variant::Null(), ""},
      {Variant(), ""},
      {Variant(42), "42"},
      {Variant(1.5), "1,5"},
      {Variant(0.1 + 0.2), "0,3"},
      {Variant("texto"), "texto"},
      {Variant(true), "True"},
      {Variant(EncodeDate(2024, 3, 5)), "05/03/2024"},
      {Variant(TDateTime{EncodeDate(2024, 3, 5).value + EncodeTime(7, 8, 9, 0).value}), "05/03/2024 07:08:09"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(VarToStr(c.value, brazilian), c.text);
  }
}

}  // namespace
}  // namespace vcl
