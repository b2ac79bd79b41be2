/*
 * Tests the TDateTime calendar, where a value counts days from 1899-12-30 and its fraction is the
 * time of day. Encoding, decoding and the refusal of invalid parts are checked first, then
 * FormatDateTime's tokens, quoting and separators, then TryStrToDate, StrToDate and StrToDateTime
 * reading text by the settings' ShortDateFormat and DateSeparator. The last test joins both sides
 * by writing dates and reading them back. Every failure is expected as EConvertError, or as an
 * empty optional from the Try forms.
 */
#include "platform/core/DateUtils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <tuple>

#include "platform/core/Exceptions.h"

namespace vcl {
namespace {

// Adds the day count of the date to the day fraction of the time, so At(2024, 3, 5, 18, 30) is
// 45356 + 0.7708333.
TDateTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
  return TDateTime{EncodeDate(y, mo, d).value + EncodeTime(h, mi, s, ms).value};
}

// The year of the clock's today, which a date typed without a year is expected to take.
int CurrentYear() {
  int y = 0, m = 0, d = 0;
  DecodeDate(Now(), y, m, d);
  return y;
}

// Each case is checked both ways, encoded to its day count and decoded back. 1900-01-01 is 2
// because 1899-12-31 is 1, and the first and last cases are the ends of the range that
// FormatDateTime accepts.
TEST(DateUtils, EncodeDateCountsDaysFromTheEpoch) {
  struct Case {
    int y, m, d;
    double value;
  };
  const Case cases[] = {
      {1899, 12, 30, 0},      {1900, 1, 1, 2},     {2000, 1, 1, 36526},
      {2024, 2, 29, 45351},   {1899, 12, 29, -1},  {1, 1, 1, -693593},
      {9999, 12, 31, 2958465},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(EncodeDate(c.y, c.m, c.d).value, c.value) << c.y << "-" << c.m << "-" << c.d;
    int y = 0, m = 0, d = 0;
    DecodeDate(TDateTime{c.value}, y, m, d);
    EXPECT_EQ(std::tie(y, m, d), std::tie(c.y, c.m, c.d));
  }
}

// 1900 is refused because a century is a leap year only when it divides by 400, which 2000 does.
// Year 0, hour 24, minute 60 and 1000 ms are each one past their range.
TEST(DateUtils, InvalidPartsAreRefused) {
  EXPECT_THROW(EncodeDate(2023, 2, 29), EConvertError);
  EXPECT_THROW(EncodeDate(2024, 13, 1), EConvertError);
  EXPECT_THROW(EncodeDate(0, 1, 1), EConvertError);
  EXPECT_THROW(EncodeDate(1900, 2, 29), EConvertError);
  EXPECT_NO_THROW(EncodeDate(2000, 2, 29));
  EXPECT_THROW(EncodeTime(24, 0, 0, 0), EConvertError);
  EXPECT_THROW(EncodeTime(0, 60, 0, 0), EConvertError);
  EXPECT_THROW(EncodeTime(0, 0, 0, 1000), EConvertError);
}

// 23:59:59.999 decodes without rounding up to the next second, and DateOf drops the fraction.
TEST(DateUtils, DecodeTimeAndDateOf) {
  int h = 0, mi = 0, s = 0, ms = 0;
  DecodeTime(At(2024, 3, 5, 23, 59, 59, 999), h, mi, s, ms);
  EXPECT_EQ(std::tie(h, mi, s, ms), std::make_tuple(23, 59, 59, 999));
  EXPECT_EQ(DateOf(At(2024, 3, 5, 18, 30)), EncodeDate(2024, 3, 5));

  // Before the epoch the fraction still counts forward from midnight.
  int y = 0, m = 0, d = 0;
  // -1.25 has the day -1 (1899-12-29) and the fraction 0.25, which is 0.25 × 24 = 6 hours.
  DecodeDate(TDateTime{-1.25}, y, m, d);
  DecodeTime(TDateTime{-1.25}, h, mi, s, ms);
  EXPECT_EQ(std::tie(y, m, d, h), std::make_tuple(1899, 12, 29, 6));

  // A time that rounds up to midnight belongs to the next day.
  const TDateTime almostMidnight{EncodeDate(2024, 3, 5).value + 0.99999999999};
  // 1e-11 of a day is 0.000000864 s, under half a millisecond, so the time rounds to 86400000 ms
  // and becomes 00:00:00.000 of the 6th.
  DecodeDate(almostMidnight, y, m, d);
  DecodeTime(almostMidnight, h, mi, s, ms);
  EXPECT_EQ(std::tie(y, m, d, h, mi, s, ms), std::make_tuple(2024, 3, 6, 0, 0, 0, 0));
}

TEST(DateUtils, NowIsACalendarDateTime) {
  const TDateTime now = Now();
  EXPECT_GT(now.value, EncodeDate(2020, 1, 1).value);
  // Date() must give the same day as the date part of Now().
  EXPECT_EQ(Date(), DateOf(now));
}

// Every format is applied to 2024-03-05 07:08:09.010. "mm" right after an hour means minutes, and
// means the month elsewhere. "zzz" pads the milliseconds to three digits, and single or double
// quotes keep their text literal. "c" writes the date and the long time, "t" the short time and
// "tt" the long time. In the format, "/" and ":" are written as the settings' DateSeparator and
// TimeSeparator, which the dashes case changes.
TEST(FormatDateTime, FormatTable) {
  TFormatSettings dashes;
  dashes.DateSeparator = "-";
  dashes.TimeSeparator = ".";
  struct Case {
    const char* format;
    TFormatSettings settings;
    const char* expected;
  };
  const Case cases[] = {
      {"dd/mm/yyyy", {}, "05/03/2024"},
      {"DD/MM/YYYY", {}, "05/03/2024"},
      {"d/m/yy", {}, "5/3/24"},
      {"yyyy-mm-dd", {}, "2024-03-05"},
      {"hh:nn:ss", {}, "07:08:09"},
      {"h:n:s.zzz", {}, "7:8:9.010"},
      {"hh:mm", {}, "07:08"},
      {"dd/mm hh:mm", {}, "05/03 07:08"},
      {"'Data:' dd/mm", {}, "Data: 05/03"},
      {"\"dd\" d", {}, "dd 5"},
      {"dd/mm/yyyy", dashes, "05-03-2024"},
      {"hh:nn", dashes, "07.08"},
      {"c", {}, "05/03/2024 07:08:09"},
      {"t", {}, "07:08"},
      {"tt", {}, "07:08:09"},
  };
  const TDateTime value = At(2024, 3, 5, 7, 8, 9, 10);
  for (const auto& c : cases) {
    EXPECT_EQ(FormatDateTime(c.format, value, c.settings), c.expected) << c.format;
  }
}

// Names of days and months are refused outright instead of being written in some language.
TEST(FormatDateTime, NamesOfDaysAndMonthsAreRefused) {
  EXPECT_THROW(FormatDateTime("dd mmm yyyy", At(2024, 3, 5), {}), EConvertError);
  EXPECT_THROW(FormatDateTime("dddd", At(2024, 3, 5), {}), EConvertError);
}

TEST(FormatDateTime, ValuesOutsideTheCalendarAreRefused) {
  // 2958466 is one day past 9999-12-31 and -693594 one day before 0001-01-01. NaN, the infinities
  // and huge values fail the same range check.
  for (const double value : {std::nan(""), HUGE_VAL, -HUGE_VAL, 1e300, -1e18, 2'958'466.0, -693'594.0}) {
    EXPECT_THROW(FormatDateTime("dd/mm/yyyy", TDateTime{value}, {}), EConvertError) << value;
  }
  // 2958465.5 is noon of the last day, so the top edge includes the whole day.
  EXPECT_EQ(FormatDateTime("dd/mm/yyyy hh:nn", TDateTime{2'958'465.5}, {}), "31/12/9999 12:00");
  EXPECT_EQ(FormatDateTime("dd/mm/yyyy", TDateTime{-693'593.0}, {}), "01/01/0001");
}

TEST(FormatDateTime, DateToStrAndDateTimeToStr) {
  const TFormatSettings settings;
  EXPECT_EQ(DateToStr(At(2024, 12, 31, 10), settings), "31/12/2024");
  EXPECT_EQ(TimeToStr(At(2024, 12, 31, 10), settings), "10:00:00");
  EXPECT_EQ(DateTimeToStr(At(2024, 12, 31), settings), "31/12/2024");
  // DateTimeToStr leaves the time out when it is exactly midnight and writes it with seconds
  // otherwise.
  EXPECT_EQ(DateTimeToStr(At(2024, 12, 31, 10, 5), settings), "31/12/2024 10:05:00");
}

// The part order comes from ShortDateFormat and the separator from DateSeparator. Surrounding
// spaces are trimmed and single-digit parts are accepted. Two-digit years 24 and 99 become 2024
// and 1999, while "0024" stays year 24. A missing year takes the current one. A wrong separator, a
// five-digit year or any trailing text is refused, including a time.
TEST(StrToDate, ReadsByTheShortDateFormat) {
  TFormatSettings monthFirst;
  monthFirst.ShortDateFormat = "mm/dd/yyyy";
  TFormatSettings yearFirst;
  yearFirst.ShortDateFormat = "yyyy-mm-dd";
  yearFirst.DateSeparator = "-";
  struct Case {
    const char* text;
    TFormatSettings settings;
    std::optional<TDateTime> expected;
  };
  const Case cases[] = {
      {"05/03/2024", {}, EncodeDate(2024, 3, 5)},
      {" 5/3/2024 ", {}, EncodeDate(2024, 3, 5)},
      {"29/02/2024", {}, EncodeDate(2024, 2, 29)},
      {"05/03/24", {}, EncodeDate(2024, 3, 5)},
      {"05/03/99", {}, EncodeDate(1999, 3, 5)},
      {"05/03/0024", {}, EncodeDate(24, 3, 5)},
      {"05/03", {}, EncodeDate(CurrentYear(), 3, 5)},
      {"03/05/2024", monthFirst, EncodeDate(2024, 3, 5)},
      {"2024-03-05", yearFirst, EncodeDate(2024, 3, 5)},
      {"31/02/2024", {}, std::nullopt},
      {"2024-03-05", {}, std::nullopt},
      {"05-03-2024", {}, std::nullopt},
      {"05/03/12345", {}, std::nullopt},
      {"05/03/2024 x", {}, std::nullopt},
      {"05/03/2024 10:00", {}, std::nullopt},
      {"abc", {}, std::nullopt},
      {"", {}, std::nullopt},
      {"05/", {}, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TryStrToDate(c.text, c.settings), c.expected) << c.text;
  }
}

TEST(StrToDate, BadTextFailsWithClearMessage) {
  try {
    StrToDate("32/01/2024", {});
    FAIL() << "no error";
  } catch (const EConvertError& e) {
    // The message quotes the text it could not read.
    EXPECT_EQ(e.Message(), "'32/01/2024' não é uma data válida");
  }
  EXPECT_THROW(StrToDateTime("05/03/2024 25:00", {}), EConvertError);
}

// A time may follow the date after one or more spaces, as hh:nn with optional seconds and
// milliseconds. A lone hour, a dangling colon or 24:00 makes the whole text invalid.
TEST(StrToDateTime, ReadsAnOptionalTime) {
  struct Case {
    const char* text;
    std::optional<TDateTime> expected;
  };
  const Case cases[] = {
      {"05/03/2024", At(2024, 3, 5)},
      {"05/03/2024 07:08", At(2024, 3, 5, 7, 8)},
      {"05/03/2024  07:08:09 ", At(2024, 3, 5, 7, 8, 9)},
      {"05/03/2024 07:08:09.250", At(2024, 3, 5, 7, 8, 9, 250)},
      {"05/03/2024 24:00", std::nullopt},
      {"05/03/2024 07", std::nullopt},
      {"05/03/2024 07:08:", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TryStrToDateTime(c.text, {}), c.expected) << c.text;
  }
  const TDateTime beforeEpoch = StrToDateTime("29/12/1899 06:00", {});
  // 06:00 on 1899-12-29 reads as -1.25, which matches what DecodeDate and DecodeTime take apart
  // above.
  EXPECT_DOUBLE_EQ(beforeEpoch.value, -1.25);
}

TEST(StrToDate, WrittenDatesReadBack) {
  const TFormatSettings settings;
  // Includes both range ends, a day before the epoch and a leap day, in the settings' default
  // short date format.
  for (const TDateTime date : {EncodeDate(1, 1, 1), EncodeDate(1899, 12, 29), EncodeDate(2024, 2, 29),
                               EncodeDate(9999, 12, 31)}) {
    EXPECT_EQ(StrToDate(DateToStr(date, settings), settings), date);
  }
  const TDateTime moment = At(2024, 3, 5, 7, 8, 9);
  EXPECT_EQ(StrToDateTime(DateTimeToStr(moment, settings), settings), moment);
}

}  // namespace
}  // namespace vcl
