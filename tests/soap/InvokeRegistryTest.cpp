/*
 * Exercises the process-wide invokable registry reached through InvRegistry(), using one shared
 * interface, IPedidos, that RegisterPedidos declares under a TSoapLoad. Each registration is keyed
 * by its load. Tests read entries back through Find, compare the Sequence stamps the registry
 * hands out, repeat registrations to check they change nothing, and end a load to see its entries
 * dropped. The interface must be registered before any detail about it, its operations or its
 * parameters; otherwise the registry refuses the detail with ESoapRegistryError. The last test
 * covers InlineValue, which reads one named entry out of a bracketed inline string.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/soap/InlineInfo.h"
#include "platform/soap/InvokeRegistry.h"
#include "platform/soap/SoapErrors.h"
#include "platform/soap/SoapLoad.h"

namespace vcl {
namespace {

// Three operations in declaration order. The trailing false on Listar is read back as
// SignatureComplete being false. CancelarPedido and Listar have an empty return type.
const TInterfaceDecl kPedidos{"IPedidos",
                              "WSPedidos",
                              {{"BuscarPedido", {{"numero", "Integer"}, {"filial", "string"}}, "Pedido2"},
                               {"CancelarPedido", {{"numero", "Integer"}}, ""},
                               {"Listar", {{"Login", "string"}}, "", false}}};

// Keeps the order of entry.Operations, so comparing the result with a vector checks both the names
// and their order.
std::vector<std::string> OperationNames(const TRegisteredInterface& entry) {
  std::vector<std::string> names;
  for (const TRegisteredOperation& operation : entry.Operations) names.push_back(operation.Declaration.Name);
  return names;
}

// RegisterInterface comes first because every later call looks the interface up for this load and
// throws if it is absent. The call order also fixes the Sequence values: method info comes before
// the 'filial' parameter, and 'filial' before 'BuscarPedidoResult'. That last name is not a
// declared parameter, yet it is still accepted as parameter info.
void RegisterPedidos(const TSoapLoad& load) {
  TInvokableRegistry& registry = InvRegistry();
  registry.RegisterInterface(load, kPedidos, "http://pedidos.example/", "utf-8");
  registry.RegisterDefaultSOAPAction(load, "IPedidos", "http://pedidos.example/IPedidos/%operationName%");
  registry.RegisterInvokeOptions(load, "IPedidos", TInvokeStyle::Document);
  registry.RegisterServiceAddress(load, "IPedidos", "https://pedidos.example/Pedidos.svc");
  registry.RegisterMethodInfo(load, "IPedidos", "BuscarPedido", "", "[ReturnName=\"BuscarPedidoResult\"]",
                              IS_OPTN | IS_NLBL);
  registry.RegisterParamInfo(load, "IPedidos", "BuscarPedido", "filial", "", "", IS_NLBL);
  registry.RegisterParamInfo(load, "IPedidos", "BuscarPedido", "BuscarPedidoResult", "",
                             "[Namespace=\"http://pedidos.example/Resultados\"]", IS_NLBL);
}

TEST(InvokeRegistryTest, AnInterfaceIsReadBackAsRegisteredWithItsOperationsInTheirOrder) {
  TSoapLoad load("libpedidos.so");
  RegisterPedidos(load);
  const TRegisteredInterface* entry = InvRegistry().Find(load, "IPedidos");
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->Module, "libpedidos.so");
  EXPECT_EQ(entry->Unit, "WSPedidos");
  EXPECT_EQ(entry->Namespace, "http://pedidos.example/");
  EXPECT_EQ(entry->Encoding, "utf-8");
  EXPECT_EQ(entry->DefaultSOAPAction, "http://pedidos.example/IPedidos/%operationName%");
  EXPECT_EQ(entry->Style, TInvokeStyle::Document);
  EXPECT_EQ(entry->Address, "https://pedidos.example/Pedidos.svc");
  EXPECT_EQ(OperationNames(*entry), (std::vector<std::string>{"BuscarPedido", "CancelarPedido", "Listar"}));
  // Listar is the only operation declared with the trailing false.
  EXPECT_FALSE(entry->FindOperation("Listar")->Declaration.SignatureComplete);

  const TRegisteredOperation& buscar = *entry->FindOperation("BuscarPedido");
  ASSERT_TRUE(buscar.MethodInfo);
  // The two flags joined with | are stored as one combined value, which the test pins at 5.
  EXPECT_EQ(buscar.MethodInfo->Flags, 5);
  EXPECT_EQ(InlineValue(buscar.MethodInfo->InlineInfo, "ReturnName"), "BuscarPedidoResult");
  // Only the two parameters given RegisterParamInfo appear, in the order they were registered.
  ASSERT_EQ(buscar.ParameterInfo.size(), 2u);
  EXPECT_EQ(buscar.ParameterInfo[0].Name, "filial");
  EXPECT_EQ(buscar.ParameterInfo[1].Name, "BuscarPedidoResult");
  EXPECT_EQ(InlineValue(buscar.ParameterInfo[1].Info.InlineInfo, "Namespace"), "http://pedidos.example/Resultados");
  // 'numero' is a declared parameter but never got RegisterParamInfo, so no info entry exists for
  // it.
  EXPECT_EQ(buscar.FindParameterInfo("numero"), nullptr);
  // No RegisterMethodInfo call names CancelarPedido, so its MethodInfo stays empty.
  EXPECT_FALSE(entry->FindOperation("CancelarPedido")->MethodInfo);
}

TEST(InvokeRegistryTest, RegistrationsKeepTheOrderInWhichTheyHappened) {
  TSoapLoad load("libpedidos.so");
  RegisterPedidos(load);
  const TRegisteredInterface& entry = *InvRegistry().Find(load, "IPedidos");
  const TRegisteredOperation& buscar = *entry.FindOperation("BuscarPedido");
  // Sequence grows with each registration call. So interface < method info < first parameter <
  // second parameter mirrors the call order in RegisterPedidos.
  EXPECT_LT(entry.Sequence, buscar.MethodInfo->Sequence);
  EXPECT_LT(buscar.MethodInfo->Sequence, buscar.ParameterInfo[0].Info.Sequence);
  EXPECT_LT(buscar.ParameterInfo[0].Info.Sequence, buscar.ParameterInfo[1].Info.Sequence);
}

TEST(InvokeRegistryTest, RegisteringAgainInTheSameLoadChangesNothing) {
  TSoapLoad load("libpedidos.so");
  RegisterPedidos(load);
  const std::size_t interfaces = InvRegistry().Interfaces().size();
  // Copied by value so the comparison sees the state from before the second RegisterPedidos, even
  // if the registry updates the entry in place.
  const TRegisteredInterface before = *InvRegistry().Find(load, "IPedidos");
  RegisterPedidos(load);
  const TRegisteredInterface& after = *InvRegistry().Find(load, "IPedidos");
  // No interface is added and the Sequence stamps stay the same, so a repeated call within one
  // load is treated as already done.
  EXPECT_EQ(InvRegistry().Interfaces().size(), interfaces);
  EXPECT_EQ(after.Sequence, before.Sequence);
  const TRegisteredOperation& buscarBefore = *before.FindOperation("BuscarPedido");
  const TRegisteredOperation& buscarAfter = *after.FindOperation("BuscarPedido");
  EXPECT_EQ(buscarAfter.MethodInfo->Sequence, buscarBefore.MethodInfo->Sequence);
  ASSERT_EQ(buscarAfter.ParameterInfo.size(), buscarBefore.ParameterInfo.size());
  for (std::size_t i = 0; i < buscarAfter.ParameterInfo.size(); ++i) {
    EXPECT_EQ(buscarAfter.ParameterInfo[i].Name, buscarBefore.ParameterInfo[i].Name);
    EXPECT_EQ(buscarAfter.ParameterInfo[i].Info.Sequence, buscarBefore.ParameterInfo[i].Info.Sequence);
  }
}

TEST(InvokeRegistryTest, EachLoadKeepsItsOwnRegistrationsAndTheEndOfALoadDropsOnlyThem) {
  // Held in an optional so the load can be ended with reset() while the test goes on.
  std::optional<TSoapLoad> first(std::in_place, "libpedidos.so");
  RegisterPedidos(*first);
  const int firstId = first->Id();
  {
    TSoapLoad second("libpedidos.so");
    EXPECT_NE(second.Id(), firstId);
    // The first load's registration of the same name is not visible through the second load.
    EXPECT_EQ(InvRegistry().Find(second, "IPedidos"), nullptr);
    RegisterPedidos(second);
    EXPECT_NE(InvRegistry().Find(second, "IPedidos"), InvRegistry().Find(*first, "IPedidos"));
  }
  // Leaving the scope ended the second load, so the lookup by name alone now finds the first
  // load's entry.
  EXPECT_EQ(InvRegistry().Find("IPedidos")->Load, firstId);
  first.reset();
  // Ending the first load drops its registrations, leaving no IPedidos at all.
  EXPECT_EQ(InvRegistry().Find("IPedidos"), nullptr);
}

TEST(InvokeRegistryTest, InformationAboutWhatTheLoadNeverRegisteredIsRefused) {
  TSoapLoad load("libpedidos.so");
  // Before RegisterInterface there is no interface to attach a SOAP action to.
  EXPECT_THROW(InvRegistry().RegisterDefaultSOAPAction(load, "IPedidos", "x"), ESoapRegistryError);
  RegisterPedidos(load);
  TSoapLoad other("liboutro.so");
  // A different load cannot add options to an interface registered under another load.
  EXPECT_THROW(InvRegistry().RegisterInvokeOptions(other, "IPedidos", TInvokeStyle::Rpc), ESoapRegistryError);
  // Excluir is not an operation of IPedidos, so neither method info nor parameter info can be
  // attached to it.
  EXPECT_THROW(InvRegistry().RegisterMethodInfo(load, "IPedidos", "Excluir", "", "", 0), ESoapRegistryError);
  EXPECT_THROW(InvRegistry().RegisterParamInfo(load, "IPedidos", "Excluir", "numero", "", "", 0), ESoapRegistryError);
}

TEST(InlineInfoTest, ReadsOneEntryOfTheInlineInformation) {
  struct TCase {
    std::string info;
    std::string name;
    std::optional<std::string> value;
  };
  const TCase cases[] = {
      {"[ReturnName=\"AResult\"]", "ReturnName", "AResult"},
      {"[Namespace=\"urn:x\"][ArrayItemName=\"fields\"]", "ArrayItemName", "fields"},
      {"[Namespace=\"urn:x\"][ArrayItemName=\"fields\"]", "Namespace", "urn:x"},
      {"[ArrayItemName=\"\"]", "ArrayItemName", ""},
      {"[ReturnName=\"AResult\"]", "Namespace", std::nullopt},
      {"[ReturnName=\"AResult", "ReturnName", std::nullopt},
      {"", "ReturnName", std::nullopt},
  };
  // Each case is streamed on failure so the failing input is named. An empty value yields an empty
  // string. A missing name, an unclosed quote or an empty info string yields nullopt.
  for (const TCase& c : cases) EXPECT_EQ(InlineValue(c.info, c.name), c.value) << c.info << " " << c.name;
}

}  // namespace
}  // namespace vcl
