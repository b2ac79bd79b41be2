/*
 * Implements the PamCard field and request classes and registers the service's one operation,
 * execute, with the XML shape of its request and response. Each setter stores its value and marks
 * the property as specified, so the Specified queries report only what was set. Registration runs
 * in a single pass: the interface, its document style and address, the method and parameter
 * options, then the response array, the request class with its array item name, and the field
 * class. Every one of these goes into the namespace taken from the configuration.
 */
#include "services/soap/WS_PamCard.h"

#include <utility>

#include "platform/soap/InvokeRegistry.h"
#include "platform/soap/RemotableRegistry.h"
#include "services/soap/UnidadesServicos.h"

// PamCard's freight payment: one generic transaction, execute, whose request and response are lists of named fields.
namespace kovra::services {

namespace pamcard {

namespace {

// The response has no class of its own. It is declared as an array of fieldTO, matching the
// responseTO alias, and is registered only through this declaration.
const vcl::TRemotableTypeDecl& DeclaracaoResponseTO() {
  static const vcl::TRemotableTypeDecl declaracao{
      vcl::TRemotableKind::Array, "responseTO", "WS_PamCard", "", {}, "fieldTO", {}};
  return declaracao;
}

}  // namespace

fieldTO::fieldTO() : vcl::TRemotable(Declaracao()) {}

void fieldTO::setKey(std::string value) {
  key_ = std::move(value);
  // Marking the property is what makes key_Specified return true. A key set to an empty string
  // still counts as specified.
  SetSpecified("key");
}

void fieldTO::setValue(std::string value) {
  value_ = std::move(value);
  SetSpecified("value");
}

const vcl::TRemotableTypeDecl& fieldTO::Declaracao() {
  // The service leaves out what has no value: every property may be missing from the XML.
  static const vcl::TRemotableTypeDecl declaracao{vcl::TRemotableKind::Class,
                                                  "fieldTO",
                                                  "WS_PamCard",
                                                  "TRemotable",
                                                  {{"key", "string", true}, {"value", "string", true}},
                                                  "",
                                                  {}};
  return declaracao;
}

requestTO::requestTO() : vcl::TRemotable(Declaracao()) {}

void requestTO::setContext(std::string value) {
  context_ = std::move(value);
  SetSpecified("context");
}

// Takes over ownership of the whole list. The fields held before are freed when the vector is
// replaced.
void requestTO::setFields(std::vector<std::unique_ptr<fieldTO>> value) {
  fields_ = std::move(value);
  SetSpecified("fields");
}

const vcl::TRemotableTypeDecl& requestTO::Declaracao() {
  static const vcl::TRemotableTypeDecl declaracao{vcl::TRemotableKind::Class,
                                                  "requestTO",
                                                  "WS_PamCard",
                                                  "TRemotable",
                                                  {{"context", "string", true}, {"fields", "Array of fieldTO", true}},
                                                  "",
                                                  {}};
  return declaracao;
}

}  // namespace pamcard

void RegistraWS_PamCard(const vcl::TSoapLoad& load, const TConfiguracaoServicos& configuracao) {
  const std::string& nameSpace = configuracao.NamespacePamCard;
  vcl::TInvokableRegistry& invokable = vcl::InvRegistry();
  // The service's description gives no encoding.
  invokable.RegisterInterface(
      load, {"WSTransacional", "WS_PamCard", {{"execute", {{"arg0", "requestTO"}}, "responseTO"}}}, nameSpace, "");
  invokable.RegisterInvokeOptions(load, "WSTransacional", vcl::TInvokeStyle::Document);
  invokable.RegisterServiceAddress(load, "WSTransacional", configuracao.Endereco("WSTransacional"));
  // The result element is named return, is marked optional and is unqualified.
  invokable.RegisterMethodInfo(load, "WSTransacional", "execute", "", "[ReturnName=\"return\"]",
                               vcl::IS_OPTN | vcl::IS_UNQL);
  invokable.RegisterParamInfo(load, "WSTransacional", "execute", "arg0", "", "", vcl::IS_UNQL);
  // Items of the returned array are named fields, the same item name the request's array gets
  // below.
  invokable.RegisterParamInfo(load, "WSTransacional", "execute", "return", "", "[ArrayItemName=\"fields\"]",
                              vcl::IS_UNQL);

  vcl::TRemotableClassRegistry& remotable = vcl::RemClassRegistry();
  remotable.RegisterXSInfo(load, pamcard::DeclaracaoResponseTO(), nameSpace, "responseTO");
  remotable.RegisterXSClass(load, pamcard::requestTO::Declaracao(), nameSpace, "requestTO");
  // Gives each item of requestTO's fields property the element name fields.
  remotable.RegisterExternalPropName(load, "WS_PamCard", "requestTO", "fields", "[ArrayItemName=\"fields\"]");
  remotable.RegisterXSClass(load, pamcard::fieldTO::Declaracao(), nameSpace, "fieldTO");
}

}  // namespace kovra::services
