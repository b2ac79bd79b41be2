#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/ui/Component.h"

namespace vcl {

// Translates the texts this layer shows on its own (BuiltInTexts.h) from an INI file of translations.
//
// The file is UTF-8 text with one section per language, in the order the languages are numbered (index 0 is the
// first section), and in each section one line per translated text, its identifier = its text:
//
//   ; comment lines start with ';' or '#'
//   [Português (Brasil)]
//   SMsgDlgWarning=Aviso
//   SMsgDlgConfirm=Confirmação
//   scxGridNoDataInfoText=<Nenhum dado para exibir>
//
// Blanks around identifiers and texts are dropped; an identifier the layer does not know is kept and ignored; a
// text missing from the language keeps the layer's own text.
class TcxLocalizer : public TComponent {
 public:
  explicit TcxLocalizer(TComponent* AOwner) : TComponent(AOwner) {}
  ~TcxLocalizer() override;
  std::string ClassName() const override { return "TcxLocalizer"; }

  // Reads the file; raises an Exception naming it when it cannot be read or a line is not understood.
  void LoadFromFile(const std::string& fileName);
  void LoadFromText(const std::string& text);
  const std::string& FileName() const { return file_name_; }

  // Section names, in file order.
  const std::vector<std::string>& Languages() const { return languages_; }
  int LanguageIndex() const { return language_index_; }
  void SetLanguageIndex(int index);
  // While active, the chosen language's texts replace the layer's own ones; deactivating (or freeing the
  // localizer) puts the layer's texts back.
  bool Active() const { return active_; }
  void SetActive(bool active);

 private:
  void Install();

  std::string file_name_;
  std::vector<std::string> languages_;
  std::vector<std::map<std::string, std::string, std::less<>>> texts_;
  int language_index_ = 0;
  bool active_ = false;
};

}  // namespace vcl
