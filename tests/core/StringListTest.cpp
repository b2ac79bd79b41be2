/*
 * Checks TStringList: indexed editing with bounds checks, text split on line breaks, name=value
 * lookup and update, comma- and delimiter-separated text with quoting, and the sorted mode that
 * keeps case-insensitive order. Lines() copies a list through its iterators, so each check
 * compares the whole contents at once.
 */
#include "platform/core/StringList.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Exceptions.h"

namespace vcl {
namespace {

std::vector<std::string> Lines(const TStringList& list) { return {list.begin(), list.end()}; }

TStringList ListOf(const std::vector<std::string>& lines) {
  TStringList list;
  for (const auto& line : lines) list.Add(line);
  return list;
}

TEST(StringList, AddInsertDeleteAndIndexOf) {
  TStringList list;
  // Add returns the new line's index. Insert takes an index up to Count, where it appends, and
  // IndexOf ignores case, so "C" finds "c".
  EXPECT_EQ(list.Add("b"), 0);
  EXPECT_EQ(list.Add("c"), 1);
  list.Insert(0, "a");
  list.Insert(3, "d");
  EXPECT_EQ(Lines(list), (std::vector<std::string>{"a", "b", "c", "d"}));
  list.Delete(1);
  EXPECT_EQ(Lines(list), (std::vector<std::string>{"a", "c", "d"}));
  EXPECT_EQ(list.IndexOf("C"), 1);
  EXPECT_EQ(list.IndexOf("x"), -1);
  list[1] = "changed";
  EXPECT_EQ(list.Strings(1), "changed");
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
}

TEST(StringList, IndexOutOfBoundsIsRefused) {
  TStringList list = ListOf({"a"});
  // Each out-of-range index throws EListError and leaves the list unchanged.
  EXPECT_THROW(list[1], EListError);
  EXPECT_THROW(list.Delete(-1), EListError);
  EXPECT_THROW(list.Insert(2, "x"), EListError);
  EXPECT_THROW(list.Names(3), EListError);
  EXPECT_EQ(list.Count(), 1);
}

TEST(StringList, TextEndsEachLineWithCrLf) {
  EXPECT_EQ(ListOf({}).Text(), "");
  EXPECT_EQ(ListOf({"a", "", "b"}).Text(), "a\r\n\r\nb\r\n");
}

TEST(StringList, SettingTextSplitsOnEveryLineBreakKind) {
  struct Case {
    std::string text;
    std::vector<std::string> lines;
  };
  // CR, LF and CR LF each end a line, and a final break adds no empty line, so "a\r\n" gives one
  // line. "\n\r" counts as two breaks because only CR followed by LF pairs up.
  const Case cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\r\n", {"a"}},
      {"a\r\nb", {"a", "b"}},
      {"a\nb\rc\r\nd", {"a", "b", "c", "d"}},
      {"a\r\n\r\n", {"a", ""}},
      {"\n\n", {"", ""}},
      {"a\n\rb", {"a", "", "b"}},
      {"SELECT *\r\n  FROM DUAL\r\n", {"SELECT *", "  FROM DUAL"}},
  };
  for (const auto& c : cases) {
    TStringList list;
    list.SetText(c.text);
    EXPECT_EQ(Lines(list), c.lines) << c.text;
  }
}

TEST(StringList, ValuesByNameIgnoreCase) {
  // Name and value split at the first '=', so "A=b=c" has the value "b=c". A line without '=' has
  // an empty name and is not found by IndexOfName.
  TStringList list = ListOf({"SERVER NAME=orcl", "USER NAME=kovra", "novalue", "EMPTY=", "A=b=c"});
  EXPECT_EQ(list.Values("server name"), "orcl");
  EXPECT_EQ(list.Values("User Name"), "kovra");
  EXPECT_EQ(list.Values("novalue"), "");
  EXPECT_EQ(list.Values("missing"), "");
  EXPECT_EQ(list.Values("A"), "b=c");
  EXPECT_EQ(list.IndexOfName("empty"), 3);
  EXPECT_EQ(list.IndexOfName("novalue"), -1);
  EXPECT_EQ(list.Names(0), "SERVER NAME");
  EXPECT_EQ(list.Names(2), "");
  EXPECT_EQ(list.ValueFromIndex(4), "b=c");
  EXPECT_EQ(list.ValueFromIndex(2), "");
}

TEST(StringList, SetValueReplacesAddsAndRemoves) {
  TStringList list = ListOf({"LANGUAGE=1", "DEFAULT COMPANY=1"});
  // SetValue keeps an existing entry's place but writes the name as given, and appends an entry
  // that is missing. With an empty value it removes the entry, or does nothing when the entry is
  // absent.
  list.SetValue("language", "2");
  list.SetValue("PATH", "/tmp");
  EXPECT_EQ(Lines(list), (std::vector<std::string>{"language=2", "DEFAULT COMPANY=1", "PATH=/tmp"}));
  list.SetValue("Default Company", "");
  list.SetValue("never there", "");
  EXPECT_EQ(Lines(list), (std::vector<std::string>{"language=2", "PATH=/tmp"}));
}

TEST(StringList, CommaTextQuotesEntriesThatNeedIt) {
  struct Case {
    std::vector<std::string> lines;
    std::string comma;
  };
  // An entry is quoted when it is empty or holds a blank, comma, quote or tab, and inner quotes
  // are doubled. Each CommaText must read back to the same lines.
  const Case cases[] = {
      {{}, ""},
      {{"a"}, "a"},
      {{"a", "b"}, "a,b"},
      {{"NOME desc", "CODIGO"}, "\"NOME desc\",CODIGO"},
      {{"a,b"}, "\"a,b\""},
      {{"say \"hi\""}, "\"say \"\"hi\"\"\""},
      {{"tab\there"}, "\"tab\there\""},
      {{""}, "\"\""},
      {{"a", "", "b"}, "a,\"\",b"},
      {{"ação", "preço médio"}, "ação,\"preço médio\""},
      {{"x=1", "y=2"}, "x=1,y=2"},
  };
  for (const auto& c : cases) {
    TStringList list = ListOf(c.lines);
    EXPECT_EQ(list.CommaText(), c.comma);
    TStringList back;
    back.SetCommaText(c.comma);
    EXPECT_EQ(Lines(back), c.lines) << c.comma;
  }
}

TEST(StringList, ReadingCommaTextSplitsAtBlanksOutsideQuotes) {
  struct Case {
    std::string comma;
    std::vector<std::string> lines;
  };
  // Reading also splits at blanks outside quotes and trims them around commas. Text right after a
  // closing quote starts a new entry, and an unterminated quote runs to the end.
  const Case cases[] = {
      {"a b", {"a", "b"}},
      {"  a ,  b  ", {"a", "b"}},
      {"a,,b", {"a", "", "b"}},
      {"a,", {"a", ""}},
      {",a", {"", "a"}},
      {"\"a\"b,c", {"a", "b", "c"}},
      {"\"unterminated", {"unterminated"}},
      {"\"NOME\" desc", {"NOME", "desc"}},
  };
  for (const auto& c : cases) {
    TStringList list;
    list.SetCommaText(c.comma);
    EXPECT_EQ(Lines(list), c.lines) << c.comma;
  }
}

TEST(StringList, DelimitedTextUsesTheGivenDelimiter) {
  TStringList list = ListOf({"a", "b;c", "d e"});
  EXPECT_EQ(list.DelimitedText(';'), "a;\"b;c\";\"d e\"");
  TStringList back;
  back.SetDelimitedText("x;y,z", ';');
  EXPECT_EQ(Lines(back), (std::vector<std::string>{"x", "y,z"}));
}

TEST(StringList, SortedListKeepsCaseInsensitiveOrderAndIgnoresDuplicates) {
  TStringList list = ListOf({"banana", "Cherry", "apple"});
  list.SetSorted(true);
  EXPECT_EQ(Lines(list), (std::vector<std::string>{"apple", "banana", "Cherry"}));
  // Adding text equal to an existing entry apart from case returns that entry's index and adds
  // nothing. Insert at a fixed index is refused, while Put moves the changed line to its sorted
  // place.
  EXPECT_EQ(list.Add("BANANA"), 1);
  EXPECT_EQ(list.Add("blueberry"), 2);
  EXPECT_EQ(Lines(list), (std::vector<std::string>{"apple", "banana", "blueberry", "Cherry"}));
  EXPECT_EQ(list.IndexOf("CHERRY"), 3);
  EXPECT_EQ(list.IndexOf("date"), -1);
  EXPECT_THROW(list.Insert(0, "zzz"), EListError);
  list.Put(0, "zebra");
  EXPECT_EQ(Lines(list), (std::vector<std::string>{"banana", "blueberry", "Cherry", "zebra"}));
}

TEST(StringList, SortedNameValueListStaysSortedWhenAValueChanges) {
  TStringList list;
  list.SetSorted(true);
  list.SetValue("b", "1");
  list.SetValue("a", "2");
  list.SetValue("B", "3");
  // "B" finds the entry "b" regardless of case and replaces the whole line, so the list keeps one
  // entry per name.
  EXPECT_EQ(Lines(list), (std::vector<std::string>{"a=2", "B=3"}));
}

TEST(StringList, SettingTextOnSortedListSortsTheLines) {
  TStringList list;
  list.SetSorted(true);
  list.SetText("c\r\na\r\nb\r\n");
  EXPECT_EQ(Lines(list), (std::vector<std::string>{"a", "b", "c"}));
}

}  // namespace
}  // namespace vcl
