/*
 * Declares ATM's averbação port type, building each operation from a name and a list of parameter
 * names separated by ', '. It registers the port type under the fixed namespace urn:ATMWebSvr with
 * ISO-8859-1 encoding, its default SOAP action and the configured address. No invoke style and no
 * data types are registered.
 */
#include <string>

#include "platform/soap/InvokeRegistry.h"
#include "services/soap/UnidadesServicos.h"

// ATM's cargo-insurance registration (averbação). Every operation starts with the caller's usuario, senha and
// codatm; every parameter and every result is a string.
namespace kovra::services {

namespace {

// The operation with the three leading parameters and then those listed, separated by ", ".
vcl::TOperationDecl Operacao(const std::string& name, const std::string& listed) {
  vcl::TOperationDecl operation{name, {{"usuario", "string"}, {"senha", "string"}, {"codatm", "string"}}, "string"};
  // Splits on ', ' exactly: 'aplicacao, assunto' gives aplicacao (characters 0 to 9), then start
  // moves past the separator to 11 and assunto runs to the end. An empty list skips the loop and
  // leaves only the three leading parameters, as listaErros does.
  for (std::size_t start = 0; start < listed.size();) {
    const std::size_t comma = listed.find(", ", start);
    const std::size_t end = comma == std::string::npos ? listed.size() : comma;
    operation.Parameters.push_back({listed.substr(start, end - start), "string"});
    // When no separator remains, start jumps to the end, so the loop stops after the last name.
    start = comma == std::string::npos ? listed.size() : comma + 2;
  }
  return operation;
}

vcl::TInterfaceDecl ATMWebSvrPortType() {
  // The listed names follow the three leading ones in the order written, and that is the order the
  // registry receives them in.
  return {"ATMWebSvrPortType",
          "U_AverbacaoSeguroATM",
          {Operacao("averbaCTe", "xmlCTe"), Operacao("averbaCTe20", "xmlCTe"), Operacao("averbaNFe", "xmlNFe"),
           Operacao("averbaNFe20", "xmlNFe"), Operacao("listaErros", ""),
           Operacao("AddBackMail", "aplicacao, assunto, remetentes, destinatarios, corpo, chave, chaveresp"),
           Operacao("averbaATM",
                    "Serie, Numero, UFOrigem, UFDestino, Urbano, TipoMercadoria, ValorMercadoria, Placa, "
                    "CodigoLiberacao, CPFMotorista, CNPJEmissor, OCD, IC, RI, TranspProprio, DataEmissao, "
                    "TipoDocto, TipoTransporte, TipoMovimento, TaxaRCFDC, PercursoComplementar, "
                    "PercursoComplementarTransporte, PercursoComplementarUFOrigem, "
                    "PercursoComplementarUFDestino, RGMotorista, Ramo, Filial, Rastreado, Escolta, "
                    "Observacoes, ValorContainner, ValorAcessorios, MeiosProprios, DataEmbarque, ValorFrete, "
                    "ValorDespesas, ValorImpostos, ValorLucrosEsperados, ValorAvarias, CodigoDaMercadoria, "
                    "HoraEmbarque, CEPOrigem, CEPDestino, CNPJDDR, MercadoriaNova, TipoDeViagem")}};
}

}  // namespace

void RegistraU_AverbacaoSeguroATM(const vcl::TSoapLoad& load, const TConfiguracaoServicos& configuracao) {
  vcl::TInvokableRegistry& invokable = vcl::InvRegistry();
  invokable.RegisterInterface(load, ATMWebSvrPortType(), "urn:ATMWebSvr", "ISO-8859-1");
  invokable.RegisterDefaultSOAPAction(load, "ATMWebSvrPortType", "urn:ATMWebSvr#%operationName%");
  invokable.RegisterServiceAddress(load, "ATMWebSvrPortType", configuracao.Endereco("ATMWebSvrPortType"));
}

}  // namespace kovra::services
