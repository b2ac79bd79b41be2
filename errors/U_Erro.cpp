/*
 * Builds the error form in code and routes an exception to one of two displays. Translate sends
 * texts containing CTB_ONLINE to the accounting path, which calls a server procedure, lists the
 * rows in their own form and then clears them. Any other text is translated by a server function
 * and shown modally, with the raw text kept in sMensagemTecnica. The popup's copy item puts the
 * shown and technical texts together on the clipboard.
 */
#include "errors/U_Erro.h"

#include <initializer_list>
#include <memory>
#include <vector>

#include "errors/U_ProcessarContabilizacaoInconsistencia.h"
#include "platform/core/StringList.h"
#include "platform/data/Query.h"
#include "platform/ui/WindowSystem.h"

namespace kovra {

namespace {

// A positional bind :1, set through ParamByName("1") in ShowTranslation; the alias mensagem is the
// field that FieldByName reads.
constexpr const char* kTranslationStatement = "select kovra.pkg_erro.mensagem_erro(:1) mensagem from dual";
constexpr const char* kAccountingMarker = "CTB_ONLINE";

// Runs one anonymous block, made of the texts joined as they are, on a query of its own.
void ExecutaBloco(std::initializer_list<const char*> texts) {
  std::string block;
  // The texts are joined with no separator, so each must carry its own spacing: the callers'
  // middle texts begin with blanks and end with a semicolon.
  for (const char* text : texts) block += text;
  auto query = std::make_unique<vcl::TQuery>();
  query->SetDatabaseName("Data_Base");
  query->SQL().Add(block);
  query->ExecSQL();
}

// The text split into lines as a memo shows it: at CR LF, LF or CR.
std::vector<std::string> LinesOf(const std::string& text) {
  vcl::TStringList lines;
  lines.SetText(text);
  return {lines.begin(), lines.end()};
}

// The memo's lines each followed by CR LF, as the memo holds its text.
std::string MemoText(const vcl::TMemo& memo) {
  vcl::TStringList lines;
  for (const std::string& line : memo.Lines()) lines.Add(line);
  return lines.Text();
}

vcl::TFont NavyFont(vcl::TFontStyles style) {
  vcl::TFont font;
  font.Color = vcl::clNavy;
  font.Style = style;
  return font;
}

}  // namespace

TF_Erro::TF_Erro(vcl::TComponent* AOwner) : vcl::TForm(AOwner) {
  SetName("F_Erro");
  SetBorderStyle(vcl::TBorderStyle::bsNone);
  SetCaption("Mensagem");
  SetClientWidth(479);
  SetClientHeight(208);
  SetColor(vcl::clWhite);
  SetPosition(vcl::TPosition::poScreenCenter);

  Image1 = new vcl::TImage(this);
  Image1->SetName("Image1");
  Image1->SetParent(this);
  Image1->SetAlign(vcl::TAlign::alClient);
  Image1->SetTransparent(true);

  SpeedButton1 = new vcl::TSpeedButton(this);
  SpeedButton1->SetName("SpeedButton1");
  SpeedButton1->SetParent(this);
  SpeedButton1->SetBounds(270, 169, 100, 25);
  SpeedButton1->SetCaption("&OK");
  SpeedButton1->SetFlat(true);
  SpeedButton1->SetFont(NavyFont(vcl::fsBold));
  SpeedButton1->SetCursor(vcl::crHandPoint);

  Image2 = new vcl::TImage(this);
  Image2->SetName("Image2");
  Image2->SetParent(this);
  Image2->SetBounds(164, 14, 53, 57);
  Image2->SetTransparent(true);

  PopupMenu1 = new vcl::TPopupMenu(this);
  PopupMenu1->SetName("PopupMenu1");
  Copiarinformaestcnicas1 = new vcl::TMenuItem(this);
  Copiarinformaestcnicas1->SetName("Copiarinformaestcnicas1");
  Copiarinformaestcnicas1->SetCaption("Copiar informações técnicas");
  PopupMenu1->Items().Add(Copiarinformaestcnicas1);
  Fechar1 = new vcl::TMenuItem(this);
  Fechar1->SetName("Fechar1");
  Fechar1->SetCaption("Fechar");
  Fechar1->SetShortCut(vcl::ShortCut(vcl::VK_RETURN, vcl::ssNone));
  PopupMenu1->Items().Add(Fechar1);

  Memo1 = new vcl::TMemo(this);
  Memo1->SetName("Memo1");
  Memo1->SetParent(this);
  Memo1->SetBounds(159, 71, 305, 90);
  Memo1->SetReadOnly(true);
  Memo1->SetBorderStyle(vcl::TBorderStyle::bsNone);
  Memo1->SetFont(NavyFont(0));
  Memo1->SetPopupMenu(PopupMenu1);

  // The OK button and the Fechar menu item (Enter) share one handler that sets the modal result,
  // which ends ShowModal.
  SpeedButton1->OnClick = [this](vcl::TComponent* Sender) { SpeedButton1Click(Sender); };
  Fechar1->OnClick = [this](vcl::TComponent* Sender) { SpeedButton1Click(Sender); };
  Copiarinformaestcnicas1->OnClick = [this](vcl::TComponent* Sender) { Copiarinformaestcnicas1Click(Sender); };
  // DoCreate runs last, after every control exists.
  DoCreate();
}

void TF_Erro::Translate(vcl::TComponent* Sender, const vcl::Exception& E) {
  const std::string rawText = E.Message();
  // The accounting path returns without ShowModal and without touching sMensagemTecnica, so this
  // form itself never appears for it.
  if (rawText.find(kAccountingMarker) != std::string::npos) return ShowAccountingInconsistencies();
  sMensagemTecnica = rawText;
  try {
    ShowTranslation(rawText);
  } catch (const vcl::Exception& failure) {
    // Without its translation the user still gets the error: the raw text as the message, and both texts for
    // whoever looks into it.
    Memo1->SetLines(LinesOf(rawText));
    // Both texts go into the technical information, joined by CR LF.
    sMensagemTecnica = rawText + "\r\n" + failure.Message();
  }
  ShowModal();
}

void TF_Erro::ShowAccountingInconsistencies() {
  // The server procedure runs before the list form is created, so that form's query sees what the
  // procedure left in the table.
  ExecutaBloco({"BEGIN", "  KOVRA_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;", "END;"});
  // The table is cleared whatever happens while the list is on screen, so the next failure lists only its own rows.
  auto limpa = [] {
    ExecutaBloco({"BEGIN", "  KOVRA_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;",
                  "  DELETE KOVRA_FIS.INCONSISTENCIA_CONTABILIZACAO;", "END;"});
  };
  try {
    auto form = std::make_unique<TF_ProcessarContabilizacaoInconsistencia>(Owner());
    // The form's constructor already opened the query; closing and reopening reads the table
    // again.
    form->Q_Inconsistencia.Close();
    form->Q_Inconsistencia.Open();
    // With no rows, no list is shown at all.
    if (!form->Q_Inconsistencia.IsEmpty()) form->ShowModal();
  } catch (...) {
    // Cleared on failure too, and then the original exception goes on to the caller.
    limpa();
    throw;
  }
  limpa();
}

void TF_Erro::ShowTranslation(const std::string& rawText) {
  auto query = std::make_unique<vcl::TQuery>();
  query->SetDatabaseName("Data_Base");
  query->SQL().Add(kTranslationStatement);
  // The whole raw text, line breaks included, is the single argument of the translation function.
  query->ParamByName("1").SetAsString(rawText);
  query->Open();
  // Any vcl::Exception raised by the query or the field lookup reaches Translate, which falls back
  // to the raw text.
  Memo1->SetLines(LinesOf(query->FieldByName("mensagem").AsString()));
}

void TF_Erro::SpeedButton1Click(vcl::TComponent* Sender) { SetModalResult(vcl::mrOk); }

void TF_Erro::Copiarinformaestcnicas1Click(vcl::TComponent* Sender) {
  vcl::TStringList lista;
  lista.Add("****** Mensagem Exibida ******");
  lista.Add(MemoText(*Memo1));
  lista.Add("");
  lista.Add("****** Mensagem Técnica ******");
  lista.Add(sMensagemTecnica);
  vcl::CurrentWindowSystem().SetClipboardText(lista.Text());
}

}  // namespace kovra
