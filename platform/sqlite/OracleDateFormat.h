#pragma once

#include <string>
#include <string_view>

#include "platform/sqlite/OracleDates.h"

namespace vcl::sqlite {

// The language of month and day names (NLS_DATE_LANGUAGE, which follows the session's
// NLS_LANGUAGE): English unless the session's NLS procedure made it Portuguese.
enum class DateLanguage { English, Portuguese };

// TO_CHAR of a date by an Oracle format model: YYYY YYY YY Y RRRR RR SYYYY IYYY IY CC Q MM RM
// MONTH MON WW IW W DDD DD D DAY DY J HH HH12 HH24 MI SS SSSSS AM PM A.M. P.M., FM, punctuation and
// "quoted text". Names follow the case of the element ('Mon' is "Jan", 'MON' "JAN", 'mon' "jan");
// MONTH and DAY are padded to the longest name unless FM; D counts from Sunday. Another element Oracle
// knows is ORA-03001 naming it; text that is no element is ORA-01821.
std::string FormatDate(const DateParts& date, std::string_view mask, DateLanguage language);

// TO_DATE: reads text by a format model (YYYY, YY, RR, RRRR, MM, MON, MONTH, DD, DY, DAY, HH, HH12,
// HH24, MI, SS, AM/PM/A.M./P.M., "text"). Punctuation of the text matches any punctuation of the mask,
// or none; a text that ends early leaves the remaining fields at their start (the year at the
// current one). Fails with the Oracle error of the field that is wrong; another element Oracle reads is
// ORA-03001 naming it, one Oracle only writes ORA-01820, text that is no element ORA-01821.
std::string ParseDate(std::string_view text, std::string_view mask, DateLanguage language = DateLanguage::English);

// The day of the week (1 for Sunday) a name or abbreviation of the language stands for; ORA-01846.
int WeekdayNamed(std::string_view name, DateLanguage language);

}  // namespace vcl::sqlite
