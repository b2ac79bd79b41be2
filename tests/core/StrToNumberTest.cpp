/*
 * Checks the text-to-number readers with tables that pair input text with the expected optional
 * result. Floats are read by the decimal separator of a TFormatSettings, integers in decimal or
 * with a $ or 0x hex prefix. The throwing and defaulting forms are also covered.
 */
#include "platform/core/StrToNumber.h"

#include <gtest/gtest.h>

#include "platform/core/Exceptions.h"

namespace vcl {
namespace {

TFormatSettings WithDecimal(const char* separator) {
  TFormatSettings settings;
  settings.DecimalSeparator = separator;
  return settings;
}

TEST(StrToFloat, ReadsByTheDecimalSeparator) {
  struct Case {
    const char* text;
    const char* separator;
    std::optional<double> value;
  };
  // Blanks around the number pass, but a blank after the sign fails. A separator other than the
  // configured one is refused rather than read as a grouping mark, and "1e999" overflows a double
  // and gives no value.
  const Case cases[] = {
      {"12.5", ".", 12.5},
      {"  12.5  ", ".", 12.5},
      {"-1", ".", -1},
      {"+3", ".", 3},
      {".5", ".", 0.5},
      {"5.", ".", 5},
      {"1e3", ".", 1000},
      {"1.5E-2", ".", 0.015},
      {"1,5", ",", 1.5},
      {"-0,25", ",", -0.25},
      {"1,5", ".", std::nullopt},
      {"1.5", ",", std::nullopt},
      {"1.000,00", ",", std::nullopt},
      {"", ".", std::nullopt},
      {"   ", ".", std::nullopt},
      {"abc", ".", std::nullopt},
      {"1.2.3", ".", std::nullopt},
      {"1e", ".", std::nullopt},
      {"e5", ".", std::nullopt},
      {".", ".", std::nullopt},
      {"- 1", ".", std::nullopt},
      {"12abc", ".", std::nullopt},
      {"1e999", ".", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TryStrToFloat(c.text, WithDecimal(c.separator)), c.value) << c.text;
  }
}

TEST(StrToFloat, BadTextFailsWithClearMessage) {
  try {
    StrToFloat("abc", TFormatSettings{});
    FAIL() << "no error";
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), "'abc' não é um número válido");
  }
  EXPECT_DOUBLE_EQ(StrToFloat("2,5", WithDecimal(",")), 2.5);
  EXPECT_DOUBLE_EQ(StrToFloatDef("x", -1, TFormatSettings{}), -1);
  EXPECT_DOUBLE_EQ(StrToFloatDef("7", -1, TFormatSettings{}), 7);
}

TEST(StrToInt, ReadsDecimalAndHexadecimal) {
  struct Case {
    const char* text;
    std::optional<int> value;
  };
  // Leading blanks pass and trailing ones fail; 2147483648 is one past the int range. The lowest
  // value is written as -2147483647 - 1 because 2147483648 does not fit an int before it is
  // negated.
  const Case cases[] = {
      {"42", 42},
      {"  42", 42},
      {"-42", -42},
      {"+7", 7},
      {"$1F", 31},
      {"0x10", 16},
      {"-$10", -16},
      {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1},
      {"2147483648", std::nullopt},
      {"42 ", std::nullopt},
      {"1.5", std::nullopt},
      {"", std::nullopt},
      {"--1", std::nullopt},
      {"$", std::nullopt},
      {"abc", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TryStrToInt(c.text), c.value) << c.text;
  }
}

TEST(StrToInt, BadTextFailsWithClearMessage) {
  try {
    StrToInt("12a");
    FAIL() << "no error";
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), "'12a' não é um número inteiro válido");
  }
  // StrToIntDef gives its fallback only when the text does not read as an integer.
  EXPECT_EQ(StrToIntDef("x", 5), 5);
  EXPECT_EQ(StrToIntDef("9", 5), 9);
}

}  // namespace
}  // namespace vcl
