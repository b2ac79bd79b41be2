#pragma once

#include <string>
#include <vector>

#include "commission/PesquisaCodigo.h"
#include "platform/data/DataSource.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Form.h"
#include "platform/ui/StdCtrls.h"

// The code fields of the commission type editor: the user types the visible code of a reference or picks it from a
// search, and the name of what the code stands for is shown beside it. Every field is declared with its column,
// its name column, its search and its name lookup, and gets the same behaviour.
namespace kovra::commission {

// How a code field names its code when it is left: column Campo of the row of Tabela whose Chave is the code and
// that meets the Condicao (none when empty); no such row empties the name.
struct TNomeCodigo {
  std::string Tabela;
  std::string Campo;
  std::string Chave;
  std::string Condicao;
  bool VazioApagaNome = true;  // an empty code empties the name; otherwise the name stays as it was
};

struct TDeclaracaoCampo {
  std::string Nome;  // the components are Label_<Nome>, DBEdit_<Nome>, SB_<Nome> and DBText_<Nome>
  std::string Rotulo;
  std::string Coluna;      // of the code
  std::string ColunaNome;  // of the name
  std::string Hint;        // of the search button; empty: none shown
  TPesquisaCodigo Pesquisa;
  TNomeCodigo Busca;
};

// The controls of one code field: its label, the code edit, the search button and the name.
struct TCampoCodigo {
  vcl::TLabel* Rotulo = nullptr;
  vcl::TDBEdit* Codigo = nullptr;
  vcl::TSpeedButton* Pesquisa = nullptr;
  vcl::TDBText* Nome = nullptr;
};

// Creates the field's controls on the row `top` of `parent`, bound to `fonte`, with the family's behaviour. The
// search button moves the focus to the code edit and searches; a code chosen is written into the code column and
// the field is left at once, so its name shows; a search given up changes nothing. F3 in the code edit clicks the
// search button while the button is enabled. Leaving the code edit names the code; nothing is refused there.
TCampoCodigo NovoCampoCodigo(vcl::TForm* form, vcl::TWinControl* parent, vcl::TDataSource* fonte,
                             const TDeclaracaoCampo& declaracao, int top);

// From now on, each time `origem` is left (after its name is set), `destino` takes its code, an empty one too, and
// is left as well: whatever was typed in `destino` before is overwritten.
void SegueCodigo(const TCampoCodigo& origem, const TCampoCodigo& destino);

}  // namespace kovra::commission
