/*
 * Checks the script language's front end through its free functions. TokenizeLine splits one line
 * into bare words and quoted texts. ParseScript builds a tree of steps with nested blocks and
 * answer flags, and throws EScriptFailure carrying a line and a reason. ParseKey reads key chords
 * and ParseClockOffset reads clock offsets; each gives an empty result for text it does not
 * accept. Every case calls these functions directly on literal input, so the cases share no state
 * and can run in any order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/script/ScriptSyntax.h"

namespace kovra::host {
namespace {

TEST(ScriptSyntaxTest, WordsTextsAndCommentsOfALine) {
  EXPECT_EQ(TokenizeLine("  type E_Descricao \"Frete \\\"A\\\" \\\\ B\"  # a comment \"here\"", 1),
            (std::vector<TScriptToken>{{false, "type"}, {false, "E_Descricao"}, {true, "Frete \"A\" \\ B"}}));
  // \r, \n and \t inside a text become the control characters themselves.
  EXPECT_EQ(TokenizeLine("message \"Linha 1\\rLinha 2\\nfim\\t.\"", 1),
            (std::vector<TScriptToken>{{false, "message"}, {true, "Linha 1\rLinha 2\nfim\t."}}));
  // A # inside quotes belongs to the text rather than starting a comment, and = comes out as a
  // bare word of its own.
  EXPECT_EQ(TokenizeLine("check E1 text = \"# not a comment\"", 1),
            (std::vector<TScriptToken>{{false, "check"},
                                       {false, "E1"},
                                       {false, "text"},
                                       {false, "="},
                                       {true, "# not a comment"}}));
  // An empty quoted text still yields a token flagged as text, so it differs from having no
  // argument at all.
  EXPECT_EQ(TokenizeLine("message \"\"", 1), (std::vector<TScriptToken>{{false, "message"}, {true, ""}}));
  // A line holding only a comment yields no tokens, the same as a blank line.
  EXPECT_TRUE(TokenizeLine("   # only a comment", 1).empty());
}

TEST(ScriptSyntaxTest, BlocksNestAndAnswersBelongToTheActionBeforeThem) {
  const TScript script = ParseScript(
      "user VENDAS\n"
      "click M_Fretes_CTRC\n"
      "form F_Fretes_CTRC\n"
      "  click B_Imprime_Tolvesk\n"
      "  message \"Selecione.\" title \"Atenção\" icon information answer ok\n"
      "  click DBGrid1 row 2 ctrl\n"
      "end\n"
      "check F_Principal caption = \"Kovra\"\n"
      "window F_Fretes_CTRC\n"
      "  close\n"
      "end\n");
  // The five top-level steps are user, click, form, check and window. The steps nested inside form
  // and window count in their Body, not here.
  ASSERT_EQ(script.Steps.size(), 5u);
  EXPECT_EQ(script.Steps[0].Word, "user");
  const TScriptStep& list = script.Steps[2];
  EXPECT_EQ(list.Word, "form");
  // Answer marks a step that responds to what the step before it showed. Here form follows the
  // click on M_Fretes_CTRC, so it is the form that click opens.
  EXPECT_TRUE(list.Answer) << "the form the click opens";
  // Line and EndLine count from 1: form sits on the third line of the script and its end on the
  // seventh.
  EXPECT_EQ(list.Line, 3);
  EXPECT_EQ(list.EndLine, 7);
  ASSERT_EQ(list.Body.size(), 3u);
  // The message follows the click on B_Imprime_Tolvesk inside the block, so it answers that click.
  // The grid click after it is an action of its own and answers nothing.
  EXPECT_TRUE(list.Body[1].Answer);
  EXPECT_FALSE(list.Body[2].Answer);
  // This window block follows a check, which is no action, so it addresses a window that is
  // already open.
  EXPECT_FALSE(script.Steps[4].Answer) << "a window already open";
  EXPECT_EQ(script.Steps[4].Body.size(), 1u);
}

TEST(ScriptSyntaxTest, APreviewBlockTakesKeysAndTheMessagesTheyBring) {
  const TScript script = ParseScript(
      "click B_Alinha\n"
      "preview \"Alinhamento do formulário - Tolvesk\"\n"
      "  press Ctrl+Right\n"
      "  check status = \"Porta LPT1\"\n"
      "  press Enter\n"
      "  message \"Não foi possível gravar.\" icon error\n"
      "  press Esc\n"
      "end\n");
  ASSERT_EQ(script.Steps.size(), 2u);
  const TScriptStep& preview = script.Steps[1];
  // Inside a preview, press acts as an action: the message after press Enter answers it. Checks of
  // the preview may sit between presses.
  ASSERT_EQ(preview.Body.size(), 5u);
  EXPECT_EQ(preview.Body[1].Word, "check");
  EXPECT_TRUE(preview.Body[3].Answer) << "the message the Enter brings";
  // press Esc follows the message, not an action, so it answers nothing.
  EXPECT_FALSE(preview.Body[4].Answer);
}

TEST(ScriptSyntaxTest, AMalformedScriptFailsAtItsLineWithTheReason) {
  struct TCase {
    std::string script;
    int line;
    std::string reason;
  };
  // Each case gives the line where parsing must fail and the exact reason: the grammar that was
  // expected, then the offending tokens. Session settings must come before the first step. A
  // message or form needs an action right before it. A block left open reports the line of its
  // opening word. Preview bodies take only preview checks and press, and report bodies take only
  // page checks. An empty reason checks the line alone.
  const TCase cases[] = {
      {"click B_Grava\ntype E1 \"open", 2, "expected a closing \" of the text, found the end of the line"},
      {"type E1 \"a\\qb\"", 1, "expected \\\", \\\\, \\n, \\r or \\t in a text, found \\q"},
      {"check sql \"SELECT 1 FROM DUAL\" = 1\nfrobnicate B_Grava", 2, "expected a step, found frobnicate B_Grava"},
      {"click", 1, "expected click NAME [row INT [ctrl|shift]] or click NAME title INT|TEXT, found click"},
      {"click DBGrid1 row two", 1,
       "expected click NAME [row INT [ctrl|shift]] or click NAME title INT|TEXT, found click DBGrid1 row two"},
      {"press Ctrl+Hyper", 1, "expected press KEY, found press Ctrl+Hyper"},
      {"clock tomorrow", 1, "expected clock OFFSET, found clock tomorrow"},
      {"call ex_outra_coisa", 1,
       "expected call ex_tipo_comissao modal|modeless or call ex_impressao_frete_ctrc_tolvesk or call "
       "ex_Impressao_Frete_CTRC_Quindara, found call ex_outra_coisa"},
      {"click B_Novo\nuser VENDAS", 2,
       "expected session settings (user, company, language, locale) before the first step, found user after it"},
      {"check E1 text = \"a\"\nmessage \"Gravado.\"", 2,
       "expected message right after the action that shows it, found message after no action"},
      {"end", 1, "expected a step, found end without a form, window, preview or report to end"},
      {"check E1 text = \"a\"\nform F_Detalhe\nend", 2,
       "expected form right after the action that shows it, found form after no action"},
      {"click B_Novo\nform F_Detalhe\n  click B_Grava\n", 2, "expected end for form F_Detalhe, found the end of the script"},
      {"click B_Imprime\npreview \"Fretes\"\n  click B_Fecha\nend", 3,
       "expected a check of the preview (check pages, check page, check status) or press, found click B_Fecha"},
      {"click B_Alinha\npreview \"Fretes\"\n  check status = 3\nend", 3,
       "expected check pages = INT or check page INT line INT column INT = TEXT or check status = TEXT, found check "
       "status = 3"},
      {"click B_Alinha\npreview \"Fretes\"\n  message \"Gravado.\"\nend", 3,
       "expected message right after the action that shows it, found message after no action"},
      {"press Ctrl+P\nreport \"Listagem\"\n  press Enter\nend", 3,
       "expected a check of the pages (check pages, check page), found press Enter"},
      {"press Ctrl+P\nreport \"Listagem\"\n  check page 1 line 2 column 3 = \"x\"\nend", 3,
       "expected check pages = INT or check page INT text TEXT, found check page 1 line 2 column 3 = \"x\""},
      {"check DBGrid1 colour = window", 1, ""},
  };
  // A script that parses is reported as a failure. The try/catch lets the loop go on to the next
  // case either way.
  for (const TCase& c : cases) {
    try {
      ParseScript(c.script);
      ADD_FAILURE() << c.script << " was accepted";
    } catch (const EScriptFailure& e) {
      EXPECT_EQ(e.Line(), c.line) << c.script;
      if (!c.reason.empty()) {
        EXPECT_EQ(e.what(), c.reason) << c.script;
      }
    }
  }
}

TEST(ScriptSyntaxTest, KeysAreNamedAsMenusShowThem) {
  struct TCase {
    std::string text;
    vcl::Word key;
    vcl::TShiftState shift;
  };
  // Key names ignore case ("esc"). Modifiers chain with + and add up to a shift set. A letter
  // after a modifier is given as its character code.
  for (const TCase& c : {TCase{"Enter", vcl::VK_RETURN, vcl::ssNone}, TCase{"esc", vcl::VK_ESCAPE, vcl::ssNone},
                         TCase{"F3", vcl::VK_F3, vcl::ssNone}, TCase{"Ins", vcl::VK_INSERT, vcl::ssNone},
                         TCase{"Ctrl+S", 'S', vcl::ssCtrl}, TCase{"Alt+Enter", vcl::VK_RETURN, vcl::ssAlt},
                         TCase{"Ctrl+Del", vcl::VK_DELETE, vcl::ssCtrl},
                         TCase{"Shift+Ctrl+Tab", vcl::VK_TAB, vcl::ssShift | vcl::ssCtrl}}) {
    const auto key = ParseKey(c.text);
    ASSERT_TRUE(key) << c.text;
    EXPECT_EQ(key->first, c.key) << c.text;
    EXPECT_EQ(key->second, c.shift) << c.text;
  }
  // The empty text, a modifier with no key, an unknown modifier, a misspelt key and a bare plus
  // all give an empty optional.
  for (const char* wrong : {"", "Ctrl+", "Hyper+S", "Enterr", "+"}) EXPECT_FALSE(ParseKey(wrong)) << wrong;
}

TEST(ScriptSyntaxTest, ClockDifferencesCarryTheirUnit) {
  // A bare 0 needs no unit. Any other offset is an optional sign, a whole number and one of s, m,
  // h or d. A day counts as 24 hours, so -1d is -24h.
  EXPECT_EQ(ParseClockOffset("0"), std::chrono::seconds(0));
  EXPECT_EQ(ParseClockOffset("+2h"), std::chrono::hours(2));
  EXPECT_EQ(ParseClockOffset("-1d"), std::chrono::hours(-24));
  EXPECT_EQ(ParseClockOffset("90s"), std::chrono::seconds(90));
  EXPECT_EQ(ParseClockOffset("-30m"), std::chrono::minutes(-30));
  // Rejected are a nonzero number without a unit, a unit without a number, the unknown unit w, a
  // fraction and two signs.
  for (const char* wrong : {"", "2", "h", "+h", "2w", "1.5h", "+-2h"}) EXPECT_FALSE(ParseClockOffset(wrong)) << wrong;
}

}  // namespace
}  // namespace kovra::host
