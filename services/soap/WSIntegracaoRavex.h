#pragma once

#include <string>

#include "platform/soap/Remotable.h"

// Data classes of Ravex's trip planning and tracking service that tell how the others are built.
namespace kovra::services::ravex {

// The outcome of an import: Id, and the optional Mensagem and Identificador, written only once given.
class Retorno2 : public vcl::TRemotable {
 public:
  Retorno2();

  int Id() const { return id_; }
  void SetId(int value) { id_ = value; }
  const std::string& Mensagem() const { return mensagem_; }
  void SetMensagem(std::string value);
  bool Mensagem_Specified() const { return IsSpecified("Mensagem"); }
  const std::string& Identificador() const { return identificador_; }
  void SetIdentificador(std::string value);
  bool Identificador_Specified() const { return IsSpecified("Identificador"); }

  static const vcl::TRemotableTypeDecl& Declaracao();

 private:
  int id_ = 0;
  std::string mensagem_;
  std::string identificador_;
};

// The service's element Retorno, of the type Retorno.
class Retorno : public Retorno2 {
 public:
  static const vcl::TRemotableTypeDecl& Declaracao();
};

}  // namespace kovra::services::ravex
