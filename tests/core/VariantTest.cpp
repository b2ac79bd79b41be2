#include "platform/core/Variant.h"

#include <gtest/gtest.h>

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
  EXPECT_EQ(Variant(2.5).AsInteger(), 3);
  EXPECT_EQ(Variant(-2.5).AsInteger(), -3);
  EXPECT_EQ(Variant(15.0).AsString(), "15");
  EXPECT_EQ(Variant(0.1).AsString(), "0.1");
  EXPECT_THROW(Variant("abc").AsFloat(), EVariantError);
  EXPECT_THROW(Variant("").AsFloat(), EVariantError);
}

}  // namespace
}  // namespace vcl
